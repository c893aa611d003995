// The inside of the display: what a backend does for display.cpp, which owns
// the framebuffer. All X11 code sits behind make_x11_backend().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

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
    virtual void poll_input(std::vector<user::InputEvent>& out, int timeout_ms, bool& closed) = 0;
    virtual void set_cursor(const CursorImage& cursor) = 0;
};

// Memory only: no window, no input.
std::unique_ptr<Backend> make_headless_backend();

// A window showing `pixels` (width x height XRGB, read by the presenter
// thread only). nullptr with a one-line reason when no window can be made.
std::unique_ptr<Backend> make_x11_backend(const uint32_t* pixels, int width, int height,
                                          DirtySource dirty, std::string& error);

}  // namespace display::detail
