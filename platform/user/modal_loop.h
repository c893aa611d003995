// The modal loops' shared message loop: the menu loop, the message box and
// the dialog manager run their own GetMessage loop through it.
//
// Whenever the queue is empty it sends WM_ENTERIDLE (wParam `msgf`, lParam
// the modal window) to the owner before it waits, so the owner keeps working
// while the modal window is up; everything it does not filter out is
// translated and dispatched, to any window. WM_QUIT ends the loop and is
// posted again for the loop outside. The caller disables the owner where
// Windows does (message boxes and dialogs, not menus).
#pragma once

#include <functional>

#include "platform/api/user.h"

namespace user {

// Returns true when it took the message (it is then not dispatched).
using ModalFilter = std::function<bool(MSG&)>;

// Runs until `done` is set, the modal window is destroyed, or WM_QUIT comes.
// Returns false when it ended on WM_QUIT.
bool run_modal_loop(HWND owner, HWND modal, WORD msgf, const bool& done, const ModalFilter& filter = {});

// One message for a loop that only wants keyboard and mouse input (the
// move, size and caption-button loops); sends WM_ENTERIDLE to `idle_owner`
// with `msgf` while waiting. False on WM_QUIT, which is posted again.
bool next_input_message(MSG& msg, HWND idle_owner, WORD msgf);

}  // namespace user
