// The windows that show popup menus while the menu loop runs: borderless
// popups with a one-pixel frame that never take activation, placed below
// (or beside) what opened them and kept on the screen.
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/user/menu_layout.h"

namespace user {

// Opens the popup for `hmenu` with its top-left near `anchor`: below it
// (`beside` false) or to its right; the popup flips above or to the left
// when the screen has no room. 0 when no window could be made.
HWND open_popup_window(HMENU hmenu, HWND owner, const gdi::Rect& anchor, bool beside);

void redraw_popup_window(HWND popup);

// The entry of the popup's menu under a screen point, or -1.
int popup_item_at(HWND popup, gdi::Point screen_point);

}  // namespace user
