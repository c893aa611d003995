// The modal loop helper.
#include "platform/user/modal_loop.h"

#include "platform/user/queue.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Pumps messages for modal states: run_modal_loop dispatches until its flag, its window or WM_QUIT
// ends it, while next_input_message hands a single message to the caller's own loop, and both call
// send_idle before they block.
void send_idle(HWND owner, WORD msgf, HWND modal) {
    if (find_window(owner) != nullptr) SendMessage(owner, WM_ENTERIDLE, msgf, static_cast<LPARAM>(modal));
}

}  // namespace

bool run_modal_loop(HWND owner, HWND modal, WORD msgf, const bool& done, const ModalFilter& filter) {
    while (!done && (modal == 0 || is_alive(modal))) {
        MSG msg;
        if (!take_work(msg)) {
            send_idle(owner, msgf, modal);
            // The WM_ENTERIDLE handler may have set the flag or destroyed the window; waiting then
            // could block with nothing left to come.
            if (done || (modal != 0 && !is_alive(modal))) break;
            next_message(msg, MessageFilter{}, true, true);
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int16_t>(msg.wParam));
            return false;
        }
        // Filtered messages skip translation too, so a key taken here yields no WM_CHAR.
        if (filter && filter(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

bool next_input_message(MSG& msg, HWND idle_owner, WORD msgf) {
    MessageFilter input{0, WM_KEYFIRST, WM_KEYLAST, WM_MOUSEFIRST, WM_MOUSELAST};
    if (!next_message(msg, input, true, false)) {
        send_idle(idle_owner, msgf, idle_owner);
        next_message(msg, input, true, true);
    }
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int16_t>(msg.wParam));
        return false;
    }
    return true;
}

}  // namespace user
