// Bitmap: a device bitmap behind an HBITMAP. Its pixels are kept as an XRGB
// surface whatever its depth, so every drawing call can target it; a
// monochrome bitmap holds only black and white where GDI's copies put them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

namespace gdi {

class Bitmap : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Bitmap;
    static constexpr int kMaxPixels = 1 << 26;  // 256 MB of pixels at most

    // Pixels start black. Width and height must be 1 or more and their
    // product at most kMaxPixels (create_bitmap checks).
    Bitmap(int width, int height, bool monochrome);

    const Surface& surface() const { return m_surface; }
    int width() const { return m_surface.width; }
    int height() const { return m_surface.height; }
    bool is_monochrome() const { return m_monochrome; }
    int bits_per_pixel() const { return m_monochrome ? 1 : 32; }
    // Bytes per row of the bitmap's own bits (GetObject, CreateBitmap): rows
    // of 16-bit words for monochrome, 4 bytes a pixel otherwise.
    int width_bytes() const { return m_monochrome ? ((width() + 15) / 16) * 2 : width() * 4; }

private:
    std::vector<uint32_t> m_pixels;
    Surface m_surface;
    bool m_monochrome;
};

// A new bitmap as a handle; 0 for a bad size, no memory or a full table.
HBITMAP create_bitmap(int width, int height, bool monochrome);

// The 1x1 monochrome bitmap every memory DC starts with (permanent).
HBITMAP default_bitmap();

// Whether a pixel counts as white in monochrome: colours map to the nearer
// of black and white by their brightness.
inline bool is_white_in_mono(uint32_t xrgb) {
    return ((xrgb >> 16) & 0xFF) + ((xrgb >> 8) & 0xFF) + (xrgb & 0xFF) >= 384;
}

}  // namespace gdi
