// A core X cursor has two colours and a mask: shown pixels are light or dark
// by their colour, and inverting pixels (which X cannot do) are dark, as they
// look over the white a window mostly is.
#include "platform/display/x11_cursor.h"

#include <algorithm>
#include <vector>

namespace display::detail {

Cursor make_x11_cursor(Display* display, Window window, const CursorImage& cursor) {
    const int row_bytes = (cursor.width + 7) / 8;
    std::vector<char> light(static_cast<size_t>(row_bytes * cursor.height), 0);
    std::vector<char> mask(light.size(), 0);
    for (int y = 0; y < cursor.height; ++y) {
        for (int x = 0; x < cursor.width; ++x) {
            const size_t i = static_cast<size_t>(y * cursor.width + x);
            const size_t byte = static_cast<size_t>(y * row_bytes + x / 8);
            const char bit = static_cast<char>(1 << (x % 8));
            const uint32_t p = cursor.xrgb[i];
            const int luminance = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
            if (cursor.invert[i]) {
                mask[byte] |= bit;
            } else if (cursor.shown[i]) {
                mask[byte] |= bit;
                if (luminance >= 128) light[byte] |= bit;
            }
        }
    }
    const auto w = static_cast<unsigned>(cursor.width);
    const auto h = static_cast<unsigned>(cursor.height);
    Pixmap source = XCreateBitmapFromData(display, window, light.data(), w, h);
    Pixmap shape = XCreateBitmapFromData(display, window, mask.data(), w, h);
    XColor white{};
    white.red = white.green = white.blue = 0xFFFF;
    XColor black{};
    const Cursor made = XCreatePixmapCursor(display, source, shape, &white, &black,
                                            static_cast<unsigned>(std::clamp(cursor.hot_x, 0, cursor.width - 1)),
                                            static_cast<unsigned>(std::clamp(cursor.hot_y, 0, cursor.height - 1)));
    XFreePixmap(display, source);
    XFreePixmap(display, shape);
    return made;
}

}  // namespace display::detail
