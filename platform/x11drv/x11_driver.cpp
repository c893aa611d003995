// The X11 driver's table, and opening and closing it.
#include "platform/x11drv/x11drv.h"

#include "platform/gdi/dc_seam.h"
#include "platform/x11drv/x11_images.h"
#include "platform/x11drv/x11_output.h"

namespace x11drv {
namespace {

// Fills GDI's driver table with this driver's functions and switches GDI to it and back. open()
// checks the display, opens the device, then the shared images, and only then hands the table and
// the screen pixmap to GDI; close() withdraws both from GDI before it releases anything.
void finish() { device().finish(); }

constexpr gdi::DisplayDriver kX11Driver = {
    .name = "x11",
    .fill_rect = fill_rect,
    .fill_clip = fill_clip,
    .plot = plot,
    .line = line,
    .rectangle = rectangle,
    .ellipse = ellipse,
    .text_line = text_line,
    .blit = blit,
    .stretch = stretch,
    .put_rows = put_rows,
    .read_pixels = read_pixels,
    .create_surface = create_surface,
    .destroy_surface = destroy_surface,
    .finish = finish,
};

// Whether the server keeps depth-24 images at 32 bits a pixel, as GDI's XRGB pixels are.
bool has_32_bit_pixels(Display* display) {
    // On failure the list is null and count stays 0, so the loop is skipped and the answer is
    // false.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32);
    if (formats != nullptr) XFree(formats);
    return found;
}

}  // namespace

bool open(std::string& error) {
    close();
    const display::X11Screen* screen = display::x11_screen();
    if (screen == nullptr) {
        error = "the x11 driver needs the x11 display with the screen in the X server";
        return false;
    }
    // put_rows() lays out its rows at four bytes a pixel, which a packed 24-bit format would not
    // match.
    if (!has_32_bit_pixels(screen->display)) {
        error = "the X display must keep 24-bit pixels in 32 bits";
        return false;
    }
    if (!device().open(*screen, error)) return false;
    // Reads the screen's size and connection from the device, so it has to follow device().open().
    open_shared_images();
    gdi::set_display_driver(&kX11Driver);
    gdi::set_screen_device(screen->pixmap, screen->width, screen->height);
    return true;
}

void close() {
    if (!device().is_open()) return;
    gdi::set_screen_device(0, 0, 0);
    gdi::set_display_driver(nullptr);
    close_shared_images();
    release_stretch_scratch();
    release_glyph_sets();
    // Last, because it drops the connection and makes is_open() false.
    device().close();
}

bool is_open() { return device().is_open(); }

}  // namespace x11drv
