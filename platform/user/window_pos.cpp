// The placement calls of the API: SetWindowPos, MoveWindow, ShowWindow and
// the queries of rectangles and show state.
#include <algorithm>

#include "platform/user/activation.h"
#include "platform/user/placement.h"
#include "platform/user/visible.h"

namespace {

using user::ShowState;
using user::Window;

void place_in_z_order(HWND hwnd, HWND after) {
    Window* window = user::find_window(hwnd);
    if (window == nullptr || user::is_desktop(*window)) return;
    // The top is left to bring_to_front, which must come before the tracker below is made, as this
    // path never finishes one.
    if (after == HWND_TOP) {
        user::bring_to_front(hwnd);
        return;
    }
    Window* parent = user::parent_of(*window);
    // The tracker is made before the list is changed and finished after it, so any relinking
    // belongs between the two.
    user::ExposureTracker tracker(hwnd);
    if (after == HWND_BOTTOM) {
        // Any other value of after must be a sibling. The window itself, or a handle not among the
        // parent's children, leaves the order as it is.
        user::link_child_back(*parent, hwnd);
    } else if (after != hwnd && std::find(parent->children.begin(), parent->children.end(), after) !=
                                    parent->children.end()) {
        user::link_child_after(*parent, hwnd, after);
    }
    tracker.finish(true);
}

void show(HWND hwnd, bool visible) {
    Window* window = user::find_window(hwnd);
    // Nothing is sent when the window is already in the wanted state, so WM_SHOWWINDOW reports
    // real changes only.
    if (window == nullptr || window->visible() == visible) return;
    SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    if (!visible) user::move_focus_out_of(hwnd);
    // The empty rectangle is a filler: the flags rule out a move, a resize, a new order and
    // activation, leaving just the show or hide.
    user::set_window_rect(hwnd, {}, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                       (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Another window is activated only after this one is hidden, while the focus was moved out
    // before.
    if (!visible) user::activate_other_than(hwnd);
}

// What each show command does: the state it puts the window in (or keeps),
// and how it treats activation.
enum class Activation { Activate, Keep, ActivateOther };
// When change_state is false the state field is not read, so SW_SHOW and SW_SHOWNA leave a
// minimized or maximized window that way.
struct ShowCommand {
    int16_t command;
    bool change_state;
    ShowState state;
    Activation activation;
};

// The first row also serves commands that are not in the table, so it must stay SW_SHOWNORMAL.
// SW_HIDE has no row because ShowWindow handles it before the search.
constexpr ShowCommand kShowCommands[] = {
    {SW_SHOWNORMAL, true, ShowState::Normal, Activation::Activate},
    {SW_SHOWMINIMIZED, true, ShowState::Minimized, Activation::Activate},
    {SW_SHOWMAXIMIZED, true, ShowState::Maximized, Activation::Activate},
    {SW_SHOWNOACTIVATE, true, ShowState::Normal, Activation::Keep},
    {SW_SHOW, false, ShowState::Normal, Activation::Activate},
    {SW_MINIMIZE, true, ShowState::Minimized, Activation::ActivateOther},
    {SW_SHOWMINNOACTIVE, true, ShowState::Minimized, Activation::Keep},
    {SW_SHOWNA, false, ShowState::Normal, Activation::Keep},
    {SW_RESTORE, true, ShowState::Normal, Activation::Activate},
};

}  // namespace

BOOL ShowWindow(HWND hWnd, int16_t nCmdShow) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr || user::is_desktop(*window)) return FALSE;
    // Read before any message goes out, since the return value is the earlier visibility and not a
    // sign of success.
    BOOL was_visible = window->visible() ? TRUE : FALSE;
    if (nCmdShow == SW_HIDE) {
        show(hWnd, false);
        return was_visible;
    }
    const ShowCommand* command = nullptr;
    for (const ShowCommand& c : kShowCommands) {
        if (c.command == nCmdShow) command = &c;
    }
    if (command == nullptr) command = &kShowCommands[0];
    // Noted now because the window may be gone by the time it is needed. The state is then set
    // before showing, so the window appears in its final form.
    bool top_level = user::is_top_level(*window);
    if (command->change_state) user::set_show_state(hWnd, command->state);
    show(hWnd, true);
    // The handlers run by the calls above may destroy the window, so the old pointer cannot be
    // relied on and the handle is looked up again. Windows that are not top-level stop here
    // without activation.
    window = user::find_window(hWnd);
    if (window == nullptr || !top_level) return was_visible;
    switch (command->activation) {
        case Activation::Activate: user::activate_window(hWnd, WA_ACTIVE); break;
        case Activation::ActivateOther: user::activate_other_than(hWnd); break;
        case Activation::Keep: break;
    }
    return was_visible;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int16_t X, int16_t Y, int16_t cx, int16_t cy, UINT wFlags) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr || user::is_desktop(*window)) return FALSE;
    // The message goes out while the window is still hidden, and only if it is; set_window_rect
    // makes the actual change further down.
    if ((wFlags & SWP_SHOWWINDOW) != 0 && !window->visible()) SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
    if ((wFlags & SWP_HIDEWINDOW) != 0 && window->visible()) {
        SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
        user::move_focus_out_of(hWnd);
    }
    // Looked up again because a WM_SHOWWINDOW handler may have destroyed the window.
    window = user::find_window(hWnd);
    if (window == nullptr) return FALSE;
    // A minimised window keeps its icon's size; moving it moves the icon.
    if (window->iconic()) wFlags |= SWP_NOSIZE;
    // The sums are done in int, so a position of 30000 with a width of 10000 gives a right edge of
    // 40000 instead of wrapping at 16 bits.
    user::set_window_rect(hWnd, {X, Y, X + cx, Y + cy}, wFlags);
    if ((wFlags & SWP_NOZORDER) == 0) place_in_z_order(hWnd, hWndInsertAfter);
    window = user::find_window(hWnd);
    // The placement has been carried out by now, so a window that vanished during it still counts
    // as success.
    if (window == nullptr) return TRUE;
    if ((wFlags & SWP_HIDEWINDOW) != 0) {
        user::activate_other_than(hWnd);
    } else if ((wFlags & SWP_NOACTIVATE) == 0 && user::is_top_level(*window) && window->visible()) {
        user::activate_window(hWnd, WA_ACTIVE);
    }
    return TRUE;
}

void MoveWindow(HWND hWnd, int16_t X, int16_t Y, int16_t nWidth, int16_t nHeight, BOOL bRepaint) {
    // SWP_NOZORDER makes the 0 passed as the insert-after handle meaningless, and SWP_NOACTIVATE
    // keeps a move from changing the active window.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    SetWindowPos(hWnd, 0, X, Y, nWidth, nHeight, flags);
}

void BringWindowToTop(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return;
    // A visible top-level window is brought up by activating it. A child or a hidden window is
    // only restacked, with no activation requested here.
    if (user::is_top_level(*window) && window->visible()) {
        user::activate_window(hWnd, WA_ACTIVE);
    } else {
        user::bring_to_front(hWnd);
    }
}

BOOL IsWindowVisible(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    return window != nullptr && user::is_shown(*window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    return window != nullptr && window->iconic() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    return window != nullptr && window->zoomed() ? TRUE : FALSE;
}

void GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* window = user::find_window(hWnd);
    // On a bad handle the rectangle is left untouched, so the caller cannot tell from it that the
    // call failed.
    if (window == nullptr || lpRect == nullptr) return;
    gdi::Rect r = user::window_rect_on_screen(*window);
    *lpRect = RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                   static_cast<int16_t>(r.bottom)};
}

void GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* window = user::find_window(hWnd);
    // The client rectangle is given in its own coordinates: left and top are 0, and right and
    // bottom are the width and height.
    if (window == nullptr || lpRect == nullptr) return;
    *lpRect = RECT{0, 0, static_cast<int16_t>(window->client.width()), static_cast<int16_t>(window->client.height())};
}

void ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr || lpPoint == nullptr) return;
    // With a client origin of (100, 50), the point (10, 20) becomes (110, 70); ScreenToClient
    // takes it back.
    gdi::Point origin = user::client_origin(*window);
    lpPoint->x = static_cast<int16_t>(lpPoint->x + origin.x);
    lpPoint->y = static_cast<int16_t>(lpPoint->y + origin.y);
}

void ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr || lpPoint == nullptr) return;
    gdi::Point origin = user::client_origin(*window);
    // A point left of or above the client area comes out negative, which the signed 16-bit fields
    // can hold.
    lpPoint->x = static_cast<int16_t>(lpPoint->x - origin.x);
    lpPoint->y = static_cast<int16_t>(lpPoint->y - origin.y);
}
