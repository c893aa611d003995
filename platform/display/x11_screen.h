// The X server's side of an x11 display opened with Store::Server, for the
// X11 display driver: the connection, the pixmap that holds the screen and
// that the window is copied from (so that the window can always repaint
// what it shows, whatever covered it), and their visual.
//
// The connection is the display's: its presenter thread copies the changed
// part of the pixmap into the window about 60 times a second and reads the
// input, and the driver sends its drawing on the program's thread (Xlib was
// made thread-safe before the connection opened). One connection keeps
// every copy into the window after the drawing it shows.
#pragma once

#include <X11/Xlib.h>

namespace display {

struct X11Screen {
    Display* display = nullptr;
    Window window = 0;
    Pixmap pixmap = 0;  // width x height, depth 24, white when opened
    Visual* visual = nullptr;
    int width = 0;
    int height = 0;
};

// The open display's, or nullptr (not open, headless, or the framebuffer in
// memory).
const X11Screen* x11_screen();

}  // namespace display
