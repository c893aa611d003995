// DestroyWindow and the release of a window's belongings.
#include <vector>

#include "platform/user/activation.h"
#include "platform/user/dc_registry.h"
#include "platform/user/destroy.h"
#include "platform/user/journal_events.h"
#include "platform/user/menu.h"
#include "platform/user/placement.h"
#include "platform/user/saved_bits.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Takes windows apart while the program's own code runs in between, since each message sent may
// destroy further windows. For that reason handles are passed around, and window pointers are
// looked up again after such calls. The destroying flag is set before the first message and makes
// a nested DestroyWindow on the same window return FALSE. Every path ends in release, which does
// nothing for a window already gone and gives up the handle last, after the steps that still need
// the window.
void release(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return;
    close_dcs_of(hwnd);
    discard_saved_bits(hwnd);
    forget_window(hwnd);
    // A child's menu field holds its control number, not a menu, so it must not be destroyed.
    if (!window->is_child() && window->menu != 0) DestroyMenu(window->menu);
    if (window->system_menu != 0) DestroyMenu(window->system_menu);
    if (Window* parent = parent_of(*window)) unlink_child(*parent, hwnd);
    if (window->window_class != nullptr) --window->window_class->window_count;
    kernel::handle_destroy(hwnd, kernel::HandleKind::Window);
}

// WM_DESTROY, the children, WM_NCDESTROY: the part shared by a window and
// the children destroyed with it.
void destroy_tree(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return;
    window->destroying = true;
    move_focus_out_of(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    window = find_window(hwnd);
    if (window == nullptr) return;
    // A copy, because each child's release unlinks it from the list being walked.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) destroy_tree(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    release(hwnd);
}

}  // namespace

void destroy_window_silently(HWND hwnd) {
    if (find_window(hwnd) == nullptr) return;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    release(hwnd);
}

void destroy_all_windows() {
    // The search starts afresh after each window, as destroying one can take its owned windows
    // along. Windows already being destroyed are passed over, or the loop would not end.
    for (;;) {
        const std::vector<HWND>& top_levels = desktop().children;
        HWND next = 0;
        for (HWND hwnd : top_levels) {
            Window* window = find_window(hwnd);
            if (window != nullptr && !window->destroying) {
                next = hwnd;
                break;
            }
        }
        if (next == 0) return;
        if (!DestroyWindow(next)) release(next);
    }
}

}  // namespace user

BOOL DestroyWindow(HWND hWnd) {
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr || user::is_desktop(*window) || window->destroying) return FALSE;
    window->destroying = true;
    if (user::is_top_level(*window)) {
        std::vector<HWND> owned;
        for (HWND hwnd : user::desktop().children) {
            user::Window* other = user::find_window(hwnd);
            if (other != nullptr && other->owner == hWnd) owned.push_back(hwnd);
        }
        for (HWND hwnd : owned) DestroyWindow(hwnd);
    }
    window = user::find_window(hWnd);
    if (window == nullptr) return TRUE;
    // Hidden first, so that what it covered shows again (its saved bits put
    // back) before another window is activated and redraws its frame; the
    // focus leaves with the activation, or with the window's tree below.
    if (window->visible()) {
        user::set_window_rect(hWnd, {}, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    user::activate_other_than(hWnd);
    window = user::find_window(hWnd);
    if (window == nullptr) return TRUE;
    user::journal_window_destroy(*window);
    user::destroy_tree(hWnd);
    return TRUE;
}
