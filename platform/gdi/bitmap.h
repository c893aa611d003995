// Bitmap: a device bitmap behind an HBITMAP. Its pixels are an XRGB surface
// of the display driver's whatever its depth, so every drawing call can
// target it; a monochrome bitmap holds only black and white where GDI's
// copies put them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/objects.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/surface.h"

namespace gdi {

class Bitmap : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Bitmap;
    static constexpr int kMaxPixels = 1 << 26;  // 256 MB of pixels at most

    // A bitmap of black pixels on the driver's surface; nullptr for a bad
    // size (width and height 1 or more, their product at most kMaxPixels)
    // or when the driver has no room for it.
    static std::unique_ptr<Bitmap> create(int width, int height, bool monochrome);
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    const Surface& surface() const { return m_surface; }
    int width() const { return m_surface.width; }
    int height() const { return m_surface.height; }
    bool is_monochrome() const { return m_monochrome; }
    int bits_per_pixel() const { return m_monochrome ? 1 : 32; }
    // Bytes per row of the bitmap's own bits (GetObject, CreateBitmap): rows
    // of 16-bit words for monochrome, 4 bytes a pixel otherwise.
    int width_bytes() const { return m_monochrome ? ((width() + 15) / 16) * 2 : width() * 4; }

private:
    Bitmap(const Surface& surface, bool monochrome) : m_surface(surface), m_monochrome(monochrome) {}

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

// n pixels made black or white as a monochrome bitmap holds them.
inline void to_monochrome(uint32_t* pixels, int n) {
    for (int i = 0; i < n; ++i) pixels[i] = is_white_in_mono(pixels[i]) ? kColourBits : 0;
}

}  // namespace gdi
