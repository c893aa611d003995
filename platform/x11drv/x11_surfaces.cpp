// Device bitmaps as pixmaps of the screen's depth: device-dependent bitmaps
// in the X server, drawn on and copied there like the screen.
#include "platform/x11drv/x11_output.h"

#include "platform/display/x11_error_trap.h"

namespace x11drv {

Pixmap create_pixmap(int width, int height) {
    Device& d = device();
    // A pixmap the server has no room for fails later: wait for its answer.
    display::X11ErrorTrap trap(d.waiting());
    const Pixmap pixmap = XCreatePixmap(d.waiting(), d.screen().pixmap, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 24);
    return trap.failed() ? 0 : pixmap;
}

bool create_surface(int width, int height, gdi::Surface& out) {
    Device& d = device();
    if (!d.is_open()) return false;
    const Pixmap pixmap = create_pixmap(width, height);
    if (pixmap == 0) return false;
    d.use_no_clip();
    d.use_function(GXcopy, 0, kAllPlanes);  // black, as a new bitmap is
    XFillRectangle(d.sending(), pixmap, d.gc(), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    out = gdi::Surface{nullptr, width, height, 0, gdi::PixelFormat::Xrgb32, pixmap};
    return true;
}

void destroy_surface(gdi::Surface& surface) {
    Device& d = device();
    // After the driver closed, the server has freed the pixmaps with the connection.
    if (d.is_open() && surface.device != 0) {
        d.forget_picture(Device::drawable(surface));
        XFreePixmap(d.sending(), Device::drawable(surface));
    }
    surface = gdi::Surface{};
}

}  // namespace x11drv
