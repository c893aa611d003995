// Bitmap storage and creation.
#include "platform/gdi/bitmap.h"

#include <new>

namespace gdi {

// m_surface points into m_pixels, so the vector has to be declared first and must not be resized
// afterwards. Rows are packed: the stride equals the width.
Bitmap::Bitmap(int width, int height, bool monochrome)
    : m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      m_surface{m_pixels.data(), width, height, width, PixelFormat::Xrgb32},
      m_monochrome(monochrome) {}

HBITMAP create_bitmap(int width, int height, bool monochrome) {
    // The product is taken in 64 bits because 65536 x 65536 would overflow int. 8192 x 8192 equals
    // kMaxPixels exactly and passes.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > Bitmap::kMaxPixels) return 0;
    try {
        return register_object(std::make_unique<Bitmap>(width, height, monochrome));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

HBITMAP default_bitmap() {
    static const HBITMAP bitmap = [] {
        // Black, as a fresh monochrome bitmap in Windows.
        return kernel::handle_create(Bitmap::kKind, std::make_unique<Bitmap>(1, 1, true), true);
    }();
    return bitmap;
}

}  // namespace gdi
