// The parts of a window's non-client area in the Windows 3.0 look, and the
// hit-test codes they answer with. One layout serves WM_NCCALCSIZE,
// AdjustWindowRect, WM_NCHITTEST and the frame drawing, so the four agree.
//
// A sizing frame is SM_CXFRAME wide (black line, border colour, black line);
// a dialog frame is as wide, in the caption colour; WS_BORDER alone is one
// black line. The caption bar is SM_CYCAPTION - 2 high with a black line
// under it, so a framed caption takes SM_CYCAPTION - 1 below the frame; the
// menu bar takes SM_CYMENU per row, its last pixel row a black line.
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/user/window.h"

namespace user {

enum class FrameKind : uint8_t { None, Border, Sizing, Dialog };

inline constexpr int kScrollBarSize = 16;

// All rectangles in window coordinates (0, 0 = the window's top-left);
// parts the window does not have are empty.
struct FrameLayout {
    FrameKind kind = FrameKind::None;
    int frame_x = 0;
    int frame_y = 0;
    gdi::Rect caption;        // the caption bar, without the line under it
    gdi::Rect system_box;
    gdi::Rect minimize_box;
    gdi::Rect maximize_box;
    gdi::Rect title;          // where the title is centred
    gdi::Rect menu_bar;       // all rows, without the line under them
    int menu_rows = 0;
    gdi::Rect vertical_scroll;
    gdi::Rect horizontal_scroll;
    gdi::Rect grow_box;
    gdi::Rect client;
};

FrameLayout frame_layout(DWORD style, DWORD ex_style, HMENU menu, bool iconic, int width, int height);
FrameLayout frame_layout(const Window& window);

// WM_NCHITTEST's answer for a screen point.
int16_t hit_test(const Window& window, gdi::Point screen_point);

// The width and height of the frame band of a style (for the maximised size).
gdi::Point frame_size(DWORD style, DWORD ex_style);

}  // namespace user
