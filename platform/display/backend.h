// The inside of the display: what a backend does for display.cpp. A backend
// owns the framebuffer's memory, since the x11 one may place it where the X
// server can read it. All X11 code sits behind make_x11_backend().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace display {
struct X11Screen;
}  // namespace display

namespace display::detail {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<uint32_t> xrgb;
    std::vector<uint8_t> shown;
    std::vector<uint8_t> invert;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The white framebuffer made at creation: height rows of width XRGB
    // pixels, framebuffer_stride(width) pixels apart, valid as long as the
    // backend lives.
    virtual uint32_t* pixels() = 0;
    virtual Transport transport() const { return Transport::Headless; }
    virtual const X11Screen* x11_screen() const { return nullptr; }
    virtual void poll_input(std::vector<user::InputEvent>& out, int timeout_ms, bool& closed) = 0;
    virtual void set_cursor(const CursorImage& cursor) = 0;
};

// Memory only: no window, no input. nullptr with a reason when the memory
// cannot be had.
std::unique_ptr<Backend> make_headless_backend(int width, int height, std::string& error);

// A window showing the framebuffer (read by the presenter thread only), or
// with Store::Server the screen pixmap in the server. nullptr with a
// one-line reason when no window can be made.
std::unique_ptr<Backend> make_x11_backend(int width, int height, DirtySource dirty, Store store,
                                          std::string& error);

}  // namespace display::detail
