// The logical-to-device transform of a DC: window origin and extent against
// viewport origin and extent, with the rounding of LPtoDP.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/api/gdi.h"
#include "platform/gdi/geometry.h"

namespace gdi {

struct Mapping {
    int mode = MM_TEXT;
    Point window_org{0, 0};
    Point window_ext{1, 1};
    Point viewport_org{0, 0};
    Point viewport_ext{1, 1};

    bool is_identity_scale() const {
        return window_ext.x == viewport_ext.x && window_ext.y == viewport_ext.y;
    }
    // DC device coordinates (not yet the screen's).
    Point to_device(int x, int y) const {
        if (is_identity_scale()) return {x - window_org.x + viewport_org.x, y - window_org.y + viewport_org.y};
        return to_device_scaled(x, y);
    }
    Point to_logical(int x, int y) const;
    // A length along x (pen widths), in pixels, never below 1 nor above 0x7FFF.
    int width_to_device(int width) const {
        if (window_ext.x != viewport_ext.x) return width_to_device_scaled(width);
        return clamp_width(std::llabs(int64_t{width}));
    }
    // A device length back to logical units (text extents), never negative.
    int length_to_logical_x(int pixels) const;
    int length_to_logical_y(int pixels) const;
    // MM_ISOTROPIC keeps one unit the same size on both axes by shrinking
    // the larger viewport extent.
    void fit_isotropic();

private:
    Point to_device_scaled(int x, int y) const;
    int width_to_device_scaled(int width) const;
    static int clamp_width(int64_t w) { return w < 1 ? 1 : static_cast<int>(w > 0x7FFF ? 0x7FFF : w); }
};

// a * b / c rounded to the nearest integer, halves away from zero, in 64 bits.
int64_t mul_div_round(int64_t a, int64_t b, int64_t c);

}  // namespace gdi
