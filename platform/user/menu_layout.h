// Where the entries of the menu bar and of popup menus go, measured with the
// System font: the bar wraps into rows; a popup stacks its entries with a
// column for the key names (after '\t') or right-aligns them (after 0x08).
#pragma once

#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/user/menu.h"

namespace user {

// Rows the bar needs at this width (at least 1).
int menu_bar_rows(HMENU hmenu, int width);

// Entry rectangles relative to the bar's top-left corner.
std::vector<gdi::Rect> menu_bar_item_rects(HMENU hmenu, int width);

struct PopupLayout {
    int width = 0;   // the client size of the popup window
    int height = 0;
    std::vector<gdi::Rect> items;
    int label_x = 0;   // where labels start
    int key_x = 0;     // where '\t' key names start
    int key_right = 0; // where 0x08 key names end
};

PopupLayout popup_layout(HMENU hmenu);

// The entry under a point (relative to the layout), or -1.
int item_at(const std::vector<gdi::Rect>& rects, gdi::Point point);

}  // namespace user
