// A window's menu bar: GetMenu, SetMenu and DrawMenuBar. The bar is part of
// the frame, so a change recomputes the client area.
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/placement.h"

namespace {

// The frame is laid out again (the bar may have more or fewer rows).
void refresh_frame(HWND hwnd) {
    user::Window* window = user::find_window(hwnd);
    if (window == nullptr) return;
    user::set_window_rect(hwnd, window->rect, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, true);
    user::paint_frame_now(hwnd);
}

}  // namespace

HMENU GetMenu(HWND hWnd) {
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr || window->is_child()) return 0;
    return user::find_menu(window->menu) != nullptr ? window->menu : 0;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr || window->is_child()) return FALSE;
    if (hMenu != 0 && user::find_menu(hMenu) == nullptr) return FALSE;
    window->menu = hMenu;
    refresh_frame(hWnd);
    return TRUE;
}

void DrawMenuBar(HWND hWnd) { refresh_frame(hWnd); }
