// Where windows are and how big: the one routine every move, size and show
// goes through (set_window_rect), the show states (normal, minimised as an
// icon at the bottom-left slots of the parent, maximised as WM_GETMINMAXINFO
// allows), the CW_USEDEFAULT cascade, and the tracking limits.
#pragma once

#include "platform/user/window.h"

namespace user {

// The defaults for the window, then whatever its WM_GETMINMAXINFO sets.
MINMAXINFO minmax_info(HWND hwnd);
MINMAXINFO default_minmax_info(DWORD style, DWORD ex_style, const gdi::Rect& parent_client);

// The next CW_USEDEFAULT position (screen) and the default size: cascaded
// by a caption and a frame, three quarters of the screen.
gdi::Point next_cascade_position();
gdi::Point default_window_size();

// Moves, sizes, shows or hides a window (SWP_ flags; a rectangle in parent
// client coordinates) and sends what follows: WM_NCCALCSIZE, WM_MOVE,
// WM_SIZE, the repainting of what changed. `force_frame` recomputes the
// client area and repaints the frame even when the rectangle is unchanged.
bool set_window_rect(HWND hwnd, const gdi::Rect& rect, UINT flags, bool force_frame = false);

// Minimises, maximises or restores (no activation change).
void set_show_state(HWND hwnd, ShowState state);

// The label under a minimised window's icon, on the screen.
gdi::Rect icon_title_rect(const Window& window);

// The client rectangle (parent coordinates) for a window rectangle, as the
// window's WM_NCCALCSIZE answers.
gdi::Rect calc_client_rect(HWND hwnd, const gdi::Rect& rect);

void reset_placement();

}  // namespace user
