// Sending, posting and dispatching messages. Every window procedure runs on
// the program's one thread, so SendMessage is a call.
#include "platform/user/queue.h"
#include "platform/user/window.h"

// SendMessage, DispatchMessage and CallWindowProc all run a window procedure before they return,
// while PostMessage goes to the queue. DispatchMessage delivers through SendMessage, so the handle
// is looked up at that moment and a message for a window that has gone yields 0. A window with no
// procedure gets DefWindowProc.
LRESULT SendMessage(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    WNDPROC proc = window->proc;
    return proc != nullptr ? proc(hWnd, wMsg, wParam, lParam) : DefWindowProc(hWnd, wMsg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    // A zero handle skips the lookup and is still queued; a nonzero one that names no window is
    // refused.
    if (hWnd != 0 && user::find_window(hWnd) == nullptr) return FALSE;
    return user::post_message(hWnd, wMsg, wParam, lParam) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr || lpMsg->hwnd == 0) return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    if (lpPrevWndFunc == nullptr) return 0;
    return lpPrevWndFunc(hWnd, wMsg, wParam, lParam);
}
