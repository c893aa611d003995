// The seam between USER and whatever produces input: the host's automation
// script and the X11 display feed raw keyboard and mouse input here, as the
// keyboard and mouse drivers do in Windows; USER turns it into messages
// (WM_KEYDOWN/WM_SYSKEYDOWN with the Windows lParam bits, WM_CHAR through
// TranslateMessage, mouse and non-client mouse messages after hit-testing),
// keeps the key state for GetKeyState, and moves the cursor.
#pragma once

#include <functional>

#include "platform/api/types.h"

namespace user {

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, DoubleClick };
    enum class Button { Left, Right, Middle };
    Kind kind = Kind::MouseMove;
    WORD virtual_key = 0;     // VK_ code for key events
    Button button = Button::Left;
    int16_t x = 0;            // screen position for mouse events
    int16_t y = 0;
};

// Queues one raw input event. Called on the program's thread only.
void inject_input(const InputEvent& event);

// The host's side of waiting. USER calls the waiter whenever the program would
// block for input: its queue is empty, nothing needs painting and no modal loop
// has work. The waiter injects input (the next script action, or events the
// display read) and returns true; false means no input will ever come again.
using InputWaiter = std::function<bool()>;
void set_input_waiter(InputWaiter waiter);

// Sends WM_ENDSESSION (TRUE) to every top-level window, as Windows does when
// the session ends (host: SIGTERM, or the X11 window closed).
void end_session();

}  // namespace user
