// The X11 display driver: GDI's drawing done by the X server, into the live
// window's screen pixmap (display/x11_screen.h), so that a run measures the
// server (and the graphics card behind it) rather than our rasterizer. The
// host opens it after the x11 display with the screen kept in the server,
// before anything is drawn, and closes it before the display.
#pragma once

#include <string>

namespace x11drv {

// Makes the X11 driver GDI's display driver and the screen pixmap GDI's
// screen. False with a one-line reason when the display is not an x11
// display keeping the screen, or the server lacks what the driver needs.
bool open(std::string& error);

// Gives GDI back the software driver and no screen, and frees what the
// driver made in the server. Does nothing when it is not open.
void close();

bool is_open();

}  // namespace x11drv
