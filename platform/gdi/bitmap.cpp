// Bitmap storage and creation.
#include "platform/gdi/bitmap.h"

#include <new>

#include "platform/gdi/driver.h"

namespace gdi {

// The Bitmap owns its surface from construction until its destructor returns it to the driver.
std::unique_ptr<Bitmap> Bitmap::create(int width, int height, bool monochrome) {
    // The product is taken in 64 bits: 65536 x 65536 would overflow an int. 8192 x 8192 is exactly
    // the limit and passes.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) return nullptr;
    Surface surface;
    if (!display_driver().create_surface(width, height, surface)) return nullptr;
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap(surface, monochrome));
    // No Bitmap exists to release the surface here, so it is destroyed by hand.
    if (bitmap == nullptr) display_driver().destroy_surface(surface);
    return bitmap;
}

Bitmap::~Bitmap() { display_driver().destroy_surface(m_surface); }

HBITMAP create_bitmap(int width, int height, bool monochrome) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::create(width, height, monochrome);
    return bitmap != nullptr ? register_object(std::move(bitmap)) : 0;
}

HBITMAP default_bitmap() {
    // Created on the first call; later calls return the same handle.
    static const HBITMAP bitmap = [] {
        // Black, as a fresh monochrome bitmap in Windows.
        return kernel::handle_create(Bitmap::kKind, Bitmap::create(1, 1, true), true);
    }();
    return bitmap;
}

}  // namespace gdi
