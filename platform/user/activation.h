// Activation, focus and mouse capture.
//
// The active window is a top-level window; activating one brings it (and
// the windows it owns) to the front and sends WM_NCACTIVATE and WM_ACTIVATE
// to the old and new one, and WM_ACTIVATEAPP when the program as a whole
// gains or loses activation. DefWindowProc's WM_ACTIVATE gives the focus to
// the newly active window unless it is minimised.
#pragma once

#include "platform/user/window.h"

namespace user {

HWND active_window();
HWND focus_window();
HWND capture_window();

// Activates a top-level window (the top-level window of a child). `how` is
// WA_ACTIVE or WA_CLICKACTIVE. False when it cannot be activated.
bool activate_window(HWND hwnd, WORD how);

// The window is going away or is hidden: another window becomes active
// (its owner if it can, else the frontmost that can), or none.
void activate_other_than(HWND hwnd);

// Brings a window to the front of its siblings; for a top-level window its
// owned windows come in front of it.
void bring_to_front(HWND hwnd);

// Focus and capture may not stay in a window that is destroyed or disabled.
void move_focus_out_of(HWND hwnd);
void forget_window(HWND hwnd);

bool can_activate(const Window& window);

void reset_activation();

}  // namespace user
