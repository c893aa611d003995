// The keyboard: key state tables, the lParam bits of key messages, and the
// characters TranslateMessage makes.
//
// Three states are kept per virtual key: the physical one (as injected,
// for GetAsyncKeyState), the one at the key event being turned into a
// message (for the lParam bits), and the one as of the last input message
// the program took from the queue (GetKeyState, as on Windows).
#pragma once

#include <optional>

#include "platform/api/user.h"
#include "platform/user/input.h"

namespace user {

// Raw key and button events change the physical state when injected.
void note_physical_input(const InputEvent& event);

// A mouse button event is being turned into a message: the MK_ flags and
// the button state follow it.
void note_cooked_button(const InputEvent& event);

// Turns a key event into WM_KEYDOWN/UP or WM_SYSKEYDOWN/UP for `target`
// (0: the message is dropped). `no_focus`: the message goes to the active
// window because no window has the focus, so it is a system key message.
std::optional<MSG> cook_key_event(const InputEvent& event, HWND target, bool no_focus);

// The program took an input message from the keyboard or mouse (not a
// posted one): GetKeyState now reflects it.
void note_input_removed(const MSG& msg);

// The character a key makes with the given shift, caps lock and control
// state; 0 for keys that make none.
char key_character(WORD virtual_key, bool shift, bool caps_lock, bool control);

// Alt or F10 went down and reached DefWindowProc with no other key since:
// its release enters menu mode.
void set_menu_key_pending(bool pending);
bool menu_key_pending();

// Mouse buttons held, as the MK_ bits of mouse messages.
WORD mouse_key_flags();

void reset_keyboard();

}  // namespace user
