// The screen: one 32-bit XRGB framebuffer the size of the virtual screen, shown
// by a display backend. `headless` keeps it in memory only; `x11` shows it live
// in a real window (a presenter thread that only reads the framebuffer, as a
// display's scan-out does) and reads keyboard and mouse input from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/input.h"

namespace display {

enum class Kind { Headless, X11 };

// Creates the framebuffer and the backend and hands the surface to GDI.
// False with a one-line reason (no X display, ...) in `error`.
bool open(Kind kind, int width, int height, std::string& error);
void close();

int width();
int height();
const uint32_t* pixels();  // row-major XRGB, stride == width

// Writes the whole screen as a PNG file. False with a reason in `error`.
bool write_png(const char* path, std::string& error);

// Input the backend has read since the last call (x11); never blocks longer
// than timeout_ms. Sets `closed` when the user closed the X11 window.
void poll_input(std::vector<user::InputEvent>& out, int timeout_ms, bool& closed);

// The mouse cursor's image (32 x 32 XRGB with a mask of shown pixels, and the
// hot spot); the x11 backend shows it as the window's cursor.
void set_cursor(const uint32_t* xrgb, const uint8_t* shown_mask, const uint8_t* invert_mask,
                int width, int height, int hot_x, int hot_y);

}  // namespace display
