// The screen's one framebuffer and the backend that shows it.
#include "platform/display/display.h"

#include <memory>

#include "platform/display/backend.h"
#include "platform/display/framebuffer_stride.h"
#include "platform/display/png_file.h"
#include "platform/display/x11_screen.h"

namespace display {
namespace {

// The largest screen a framebuffer is made for: coordinates stay within
// signed 16 bits with room for windows hanging over the edge.
constexpr int kMaxSide = 8192;

// The backend pointer alone says whether a screen is open; while it is null, both sizes are 0.
struct Screen {
    int width = 0;
    int height = 0;
    std::unique_ptr<detail::Backend> backend;
};

Screen g_screen;

}  // namespace

bool open(Kind kind, int width, int height, DirtySource dirty, std::string& error, Store store) {
    // Closing comes before the checks, so even a rejected size or store ends the screen that was
    // open, and two backends never exist at once.
    close();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "screen size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range";
        return false;
    }
    // The headless factory takes no store, so without this check the request would be dropped
    // silently.
    if (store == Store::Server && kind != Kind::X11) {
        error = "only the x11 display keeps the screen in the X server";
        return false;
    }
    g_screen.backend = kind == Kind::X11 ? detail::make_x11_backend(width, height, std::move(dirty), store, error)
                                         : detail::make_headless_backend(width, height, error);
    if (!g_screen.backend) return false;
    // Set only once the backend exists: a failed open leaves the zeros from close().
    g_screen.width = width;
    g_screen.height = height;
    return true;
}

// Does no harm when nothing is open, which open() relies on.
void close() {
    // The pixels go with the backend (after its presenter thread).
    g_screen.backend.reset();
    g_screen.width = 0;
    g_screen.height = 0;
}

bool is_open() { return g_screen.backend != nullptr; }
int width() { return g_screen.width; }
int height() { return g_screen.height; }
// A 640-pixel screen needs 40 cache lines, made odd as 41, so this gives 656. With no screen open
// it gives 16, not 0.
int stride() { return framebuffer_stride(g_screen.width); }
uint32_t* pixels() { return g_screen.backend ? g_screen.backend->pixels() : nullptr; }
Transport transport() { return g_screen.backend ? g_screen.backend->transport() : Transport::Headless; }
const X11Screen* x11_screen() { return g_screen.backend ? g_screen.backend->x11_screen() : nullptr; }

bool write_png(const char* path, std::string& error) {
    if (!is_open()) {
        error = "the display is not open";
        return false;
    }
    // The screen is known to be open here, so null can only mean Store::Server.
    if (pixels() == nullptr) {
        error = "the X server keeps the screen";
        return false;
    }
    return write_png_file(path, pixels(), g_screen.width, g_screen.height, stride(), error);
}

// With no screen open this returns at once, without waiting out the timeout, and leaves `out` and
// `closed` untouched.
void poll_input(std::vector<user::InputEvent>& out, int timeout_ms, bool& closed) {
    if (g_screen.backend) g_screen.backend->poll_input(out, timeout_ms, closed);
}

void set_cursor(const uint32_t* xrgb, const uint8_t* shown_mask, const uint8_t* invert_mask,
                int width, int height, int hot_x, int hot_y) {
    // A refused image leaves the previous cursor in place.
    if (!g_screen.backend || xrgb == nullptr || shown_mask == nullptr || invert_mask == nullptr ||
        width <= 0 || height <= 0 || width > 64 || height > 64) {
        return;
    }
    // Rows are packed without padding: a 32x32 cursor reads 1024 entries from each array.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    detail::CursorImage cursor;
    cursor.width = width;
    cursor.height = height;
    cursor.hot_x = hot_x;
    cursor.hot_y = hot_y;
    // Copied because the x11 backend builds its cursor later, on the presenter thread, when the
    // caller's arrays may be gone.
    cursor.xrgb.assign(xrgb, xrgb + count);
    cursor.shown.assign(shown_mask, shown_mask + count);
    cursor.invert.assign(invert_mask, invert_mask + count);
    g_screen.backend->set_cursor(cursor);
}

}  // namespace display
