// The pieces of DefWindowProc that are more than a line: the non-client
// mouse, WM_SETCURSOR, WM_SYSCOMMAND and the frame's tracking loops.
#pragma once

#include "platform/api/user.h"
#include "platform/gdi/geometry.h"

namespace user {

LRESULT default_nc_button_down(HWND hwnd, WPARAM hit, LPARAM lparam);
LRESULT default_nc_double_click(HWND hwnd, WPARAM hit, LPARAM lparam);
LRESULT default_set_cursor(HWND hwnd, WPARAM wparam, LPARAM lparam);
LRESULT default_sys_command(HWND hwnd, WPARAM wparam, LPARAM lparam);

// The move and size loops. `edge` is the sizing edge (1 left ... 8 bottom
// right, as SC_SIZE's low bits), 0 when the keyboard chooses it.
void track_move_size(HWND hwnd, WORD command, int edge, gdi::Point start, bool with_mouse);

// Presses a caption button while the mouse is held; true when it was
// released over the button.
bool track_caption_button(HWND hwnd, int16_t hit);

gdi::Point point_from_lparam(LPARAM lparam);

}  // namespace user
