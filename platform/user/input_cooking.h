// Turning raw input into messages, as the queue reaches it.
//
// Keys go to the focus window (or, with no focus, to the active window as
// system keys). The mouse goes to the capture window, or to the window under
// it: WM_NCHITTEST says which part was hit, a click activates an inactive
// window (WM_MOUSEACTIVATE), WM_SETCURSOR lets the window choose the cursor,
// and the message is a client or a non-client one by the hit-test code. A
// disabled window gets WM_SETCURSOR with HTERROR and nothing else.
#pragma once

#include <optional>

#include "platform/api/user.h"
#include "platform/user/input.h"

namespace user {

std::optional<MSG> cook_input(const InputEvent& event);

// Whether the last button press turned into a message was a double click
// (the menu loop closes the window on one on the system-menu box).
bool last_press_was_double_click();

// The deepest visible window under a screen point, not looking into
// disabled child windows; 0 over the bare desktop.
HWND window_from_point(int x, int y);

}  // namespace user
