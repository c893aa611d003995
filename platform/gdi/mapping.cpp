// The mapping-mode transform.
#include "platform/gdi/mapping.h"

#include <cstdlib>

namespace gdi {

// Converts points and lengths between logical and device units, each axis on its own. A point
// loses the source origin, is scaled by the ratio of extents, then gains the target origin;
// lengths ignore origins and sign. Scaling goes through mul_div_round, which adds half the divisor
// to magnitudes and restores the sign last, so -5 * 1 / 2 gives -3; a zero divisor gives 0.
int64_t mul_div_round(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return 0;
    int64_t n = a * b;
    const bool negative = (n < 0) != (c < 0);
    const int64_t an = n < 0 ? -n : n, ac = c < 0 ? -c : c;
    const int64_t q = (an + ac / 2) / ac;
    return negative ? -q : q;
}

Point Mapping::to_device_scaled(int x, int y) const {
    return {static_cast<int>(mul_div_round(x - window_org.x, viewport_ext.x, window_ext.x)) + viewport_org.x,
            static_cast<int>(mul_div_round(y - window_org.y, viewport_ext.y, window_ext.y)) + viewport_org.y};
}

Point Mapping::to_logical(int x, int y) const {
    if (is_identity_scale()) {
        return {x - viewport_org.x + window_org.x, y - viewport_org.y + window_org.y};
    }
    return {static_cast<int>(mul_div_round(x - viewport_org.x, window_ext.x, viewport_ext.x)) + window_org.x,
            static_cast<int>(mul_div_round(y - viewport_org.y, window_ext.y, viewport_ext.y)) + window_org.y};
}

int Mapping::width_to_device_scaled(int width) const {
    // Extents of opposite sign make the quotient negative, so the magnitude is taken before
    // clamping.
    return clamp_width(std::llabs(mul_div_round(width, viewport_ext.x, window_ext.x)));
}

int Mapping::length_to_logical_x(int pixels) const {
    return static_cast<int>(std::llabs(mul_div_round(pixels, window_ext.x, viewport_ext.x)));
}

int Mapping::length_to_logical_y(int pixels) const {
    return static_cast<int>(std::llabs(mul_div_round(pixels, window_ext.y, viewport_ext.y)));
}

void Mapping::fit_isotropic() {
    // Units per pixel on each axis must agree: |vx/wx| == |vy/wy|.
    const int64_t sx = std::llabs(static_cast<int64_t>(viewport_ext.x) * window_ext.y);
    const int64_t sy = std::llabs(static_cast<int64_t>(viewport_ext.y) * window_ext.x);
    // Window 100 by 100 with viewport 200 by 100 compares 20000 to 10000, so viewport x becomes
    // 100 * 100 / 100 = 100.
    if (sx > sy) {
        // The new extent is computed from magnitudes, so a mirrored axis needs its sign put back.
        const int sign = (viewport_ext.x < 0) ? -1 : 1;
        viewport_ext.x = sign * static_cast<int>(
            mul_div_round(std::abs(window_ext.x), std::abs(viewport_ext.y), std::abs(window_ext.y)));
    } else if (sy > sx) {
        const int sign = (viewport_ext.y < 0) ? -1 : 1;
        viewport_ext.y = sign * static_cast<int>(
            mul_div_round(std::abs(window_ext.y), std::abs(viewport_ext.x), std::abs(window_ext.x)));
    }
}

}  // namespace gdi
