// Drawing the menu bar (in a window's frame) and popup menus.
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/user/menu_layout.h"
#include "platform/user/window.h"

namespace user {

// `bar` in the DC's coordinates: the rows without the line under them.
void draw_menu_bar(HDC hdc, HMENU hmenu, const gdi::Rect& bar);
void draw_popup_menu(HDC hdc, HMENU hmenu, const PopupLayout& layout);

// Redraws a window's menu bar at once (highlight changes in the menu loop).
void redraw_menu_bar(HWND hwnd);

}  // namespace user
