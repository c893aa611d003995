// The screen's pixels for USER and the host, and the driver's name and
// finish, all through the session's display driver.
#include "platform/gdi/dc_seam.h"
#include "platform/gdi/driver.h"

namespace gdi {

// Refuses a rect that is empty or partly off the screen, leaving `out` untouched; the writers
// below clip instead.
bool read_screen_pixels(const Rect& rect, uint32_t* out, std::ptrdiff_t stride) {
    const Surface& screen = screen_surface();
    if (!screen.is_valid() || rect.is_empty() || !screen.bounds().contains(rect)) return false;
    display_driver().read_pixels(screen, rect, out, stride);
    return true;
}

void write_screen_pixels(const Region& where, const uint32_t* pixels, const Rect& from) {
    const Surface& screen = screen_surface();
    if (!screen.is_valid()) return;
    // Clipping to `from` keeps the index below inside the caller's buffer.
    const Region put = where.intersected(screen.bounds()).intersected(from);
    if (put.is_empty()) return;
    const std::ptrdiff_t stride = from.width();
    display_driver().put_rows(screen, put, [&](int y, int x, int n, uint32_t* out) {
        // The buffer's rows are packed at `from`'s width: with `from` at (10, 20) and 5 wide,
        // pixel (12, 21) is pixels[1 * 5 + 2].
        const uint32_t* row = pixels + (y - from.top) * stride + (x - from.left);
        std::copy_n(row, n, out);
    });
    // Noted after the pixels are stored, so a presenter that takes the box finds them.
    note_screen_changed(put.bounds());
}

void fill_screen_rect(const Rect& rect, uint32_t pixel) {
    const Surface& screen = screen_surface();
    if (!screen.is_valid()) return;
    const Rect fill = rect.intersected(screen.bounds());
    if (fill.is_empty()) return;
    const Region clip(fill);
    display_driver().fill_rect(DrawTarget{screen, clip}, fill, Ink(R2_COPYPEN, pixel));
    note_screen_changed(fill);
}

void copy_screen_pixels(const Region& destination, Point delta) {
    const Surface& screen = screen_surface();
    if (!screen.is_valid() || destination.is_empty()) return;
    // Only pixels whose source lies on the screen.
    const Rect bounds = screen.bounds();
    // A pixel at d comes from d - delta: with delta.x = 10, columns 0 to 9 have no source and stay
    // as they are.
    const Region moved = destination.intersected(bounds).intersected(bounds.translated(delta.x, delta.y));
    if (moved.is_empty()) return;
    // The offsets lead from destination back to source, hence the negated delta.
    display_driver().blit(screen, moved, screen, -delta.x, -delta.y, BlitOp{});
    note_screen_changed(moved.bounds());
}

const char* display_driver_name() { return display_driver().name; }

void finish_drawing() {
    // A driver may leave `finish` null.
    if (display_driver().finish != nullptr) display_driver().finish();
}

}  // namespace gdi
