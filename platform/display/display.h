// The screen: one 32-bit XRGB framebuffer the size of the virtual screen, shown
// by a display backend. `headless` keeps it in memory only; `x11` shows it live
// in a real window (a presenter thread that only reads the framebuffer, as a
// display's scan-out does) and reads keyboard and mouse input from it.
//
// Everything here is called on the program's thread; only the x11 presenter
// runs beside it, and it only reads the pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/input.h"

namespace display {

enum class Kind { Headless, X11 };

// Pixels changed since the presenter last asked (half-open; empty when
// left >= right or top >= bottom). GDI keeps this box; the presenter asks for
// it once a frame from its own thread, so the source must be thread-safe.
struct DirtyRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
using DirtySource = std::function<DirtyRect()>;

// How the x11 window gets the framebuffer: the X server reads it from a
// shared memory segment (MIT-SHM, when the server offers it and can attach
// ours), or it is sent over the connection as images (XPutImage). Setting
// VISTRUM_X11_SHM=0 before open() forces the second. With the screen kept
// by the server (Store::Server) the window is copied from a pixmap.
enum class Transport { Headless, SharedMemory, Connection, ServerPixmap };

// Where the screen's pixels are: in our memory (the framebuffer that GDI's
// software driver draws into), or in the X server (x11 only: a pixmap of the
// screen that the X11 display driver draws into and the window shows, see
// x11_screen.h).
enum class Store { Memory, Server };

// Creates the screen (white) and the backend. Without a dirty source the
// x11 presenter shows the whole screen every frame. False with a one-line
// reason (no X display, ...) in `error`; nothing stays open then.
bool open(Kind kind, int width, int height, DirtySource dirty, std::string& error, Store store = Store::Memory);
void close();
bool is_open();

int width();
int height();
// Row-major XRGB (0x00RRGGBB), rows stride() pixels apart, starting on a
// cache line; GDI draws here. nullptr when the server keeps the screen.
uint32_t* pixels();
// Pixels from one row of pixels() to the next: framebuffer_stride(width()).
int stride();
Transport transport();

// Writes the whole framebuffer as an 8-bit RGB PNG file. False with a
// reason (also when the server keeps the screen: read it through GDI).
bool write_png(const char* path, std::string& error);

// Input the backend has read since the last call, appended to `out`. Waits at
// most timeout_ms for the first event (headless: the whole timeout, since no
// input ever comes). Sets `closed` once the user has closed the X11 window.
void poll_input(std::vector<user::InputEvent>& out, int timeout_ms, bool& closed);

// The mouse cursor's image: width x height pixels, one byte a pixel in each
// mask (nonzero: shown, nonzero: inverts the screen), with its hot spot. The
// x11 backend makes it the window's cursor (a two-colour cursor: shown pixels
// dark or light by their colour, inverting ones dark); headless ignores it.
void set_cursor(const uint32_t* xrgb, const uint8_t* shown_mask, const uint8_t* invert_mask,
                int width, int height, int hot_x, int hot_y);

}  // namespace display
