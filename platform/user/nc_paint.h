// WM_NCPAINT's default: the frame, caption, buttons, menu bar and scroll
// bars in the Windows 3.0 look, drawn active or inactive as WM_NCACTIVATE
// last said.
#pragma once

#include "platform/api/user.h"

namespace user {

void draw_frame(HWND hwnd);

// Redraws one caption button pressed or released (while it is tracked).
void draw_caption_button(HWND hwnd, int16_t hit_code, bool pressed);

}  // namespace user
