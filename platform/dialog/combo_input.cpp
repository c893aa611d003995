// What a drop-down list combo box does with the mouse and the keyboard.
//
// A press on the field drops the list (or closes it when it is dropped) and
// the combo box keeps the mouse: with the button held the highlight follows
// the mouse over the list, dragging past its ends scrolls it, and releasing
// over an item selects it and closes the list; a release elsewhere leaves
// the list open for a click, and a press outside it closes it unchanged. F4 and
// Alt+Down or Alt+Up drop and close the list; the arrow keys, Page Up/Down,
// Home, End and a typed first letter choose an item, dropped or not;
// Return closes the list with the highlighted item chosen, Escape without.
// Every choice the user makes sends CBN_SELCHANGE.
#include <algorithm>

#include "platform/dialog/combo.h"
#include "platform/dialog/dialog_state.h"

namespace dialog::combo {

namespace {

void toggle(HWND hwnd, const ComboState& state) {
    if (state.dropped()) {
        close_up(hwnd);
    } else {
        drop_down(hwnd);
    }
}

// The point of a message of the combo box (its client coordinates) in the
// dropped list's client coordinates.
POINT list_point(HWND hwnd, const ComboState& state, LPARAM lparam) {
    POINT point = MAKEPOINT(lparam);
    ClientToScreen(hwnd, &point);
    ScreenToClient(state.list, &point);
    return point;
}

bool over_list_scroll_bar(const ComboState& state, POINT list_client) {
    if (state.list_scroll == 0) return false;
    POINT screen = list_client;
    ClientToScreen(state.list, &screen);
    RECT bar;
    GetWindowRect(state.list_scroll, &bar);
    return PtInRect(&bar, screen) != 0;
}

// The scroll bar of the list takes the press and tracks it itself; it hands
// the mouse back to the combo box when it is let go.
void pass_to_scroll_bar(const ComboState& state, POINT list_client) {
    POINT point = list_client;
    ClientToScreen(state.list, &point);
    ScreenToClient(state.list_scroll, &point);
    ReleaseCapture();
    SendMessage(state.list_scroll, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(point.x, point.y));
}

void set_hot(ComboState& state, int item) {
    if (item == state.hot) return;
    state.hot = item;
    redraw_list(state);
}

void on_button_down(HWND hwnd, ComboState& state, LPARAM lparam) {
    if (!state.dropped()) {
        set_dialog_focus(GetParent(hwnd), hwnd);
        if (state_of(hwnd) == nullptr || GetFocus() != hwnd) return;
        drop_down(hwnd);
        if (ComboState* dropped = state_of(hwnd); dropped != nullptr && dropped->dropped()) {
            dropped->tracking = true;
            dropped->button_held = true;
            redraw_field(hwnd);
        }
        return;
    }
    const POINT point = list_point(hwnd, state, lparam);
    if (over_list_scroll_bar(state, point)) {
        pass_to_scroll_bar(state, point);
        return;
    }
    const int item = item_at_list_point(state, point);
    RECT list_client;
    GetClientRect(state.list, &list_client);
    if (!PtInRect(&list_client, point)) {
        close_up(hwnd);  // a press outside the list closes it, the selection unchanged
        return;
    }
    state.tracking = true;
    set_hot(state, item);
}

// While the button is held the highlight follows the mouse over the list.
void on_mouse_move(HWND hwnd, ComboState& state, LPARAM lparam) {
    if (!state.dropped() || !state.tracking) return;
    const POINT point = list_point(hwnd, state, lparam);
    const int item = item_at_list_point(state, point);
    if (item >= 0) {
        set_hot(state, item);
        return;
    }
    // Dragging past the top or bottom of the list scrolls it an item at a time.
    RECT list_client;
    GetClientRect(state.list, &list_client);
    const int rows = visible_rows(state);
    if (point.y < 0 && state.top > 0) {
        scroll_into_view(state, state.top - 1);
        state.hot = state.top;
        redraw_list(state);
    } else if (point.y >= list_client.bottom && state.count() > 0) {
        const int last = std::min(state.count() - 1, state.top + rows);
        scroll_into_view(state, last);
        state.hot = last;
        redraw_list(state);
    }
}

void on_button_up(HWND hwnd, ComboState& state, LPARAM lparam) {
    if (!state.dropped() || !state.tracking) return;
    state.tracking = false;
    if (state.button_held) {
        state.button_held = false;
        redraw_field(hwnd);
    }
    const int item = item_at_list_point(state, list_point(hwnd, state, lparam));
    if (item < 0) return;  // released elsewhere: the list stays for a click
    close_up(hwnd);
    select_item(hwnd, item, true);
}

// The item a navigation key chooses, from `from` (-1: none chosen yet).
int item_for_key(const ComboState& state, WPARAM key, int from) {
    const int last = state.count() - 1;
    const int page = std::max(1, visible_rows(state) - 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT: return from < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN:
    case VK_RIGHT: return std::min(last, from + 1);
    case VK_PRIOR: return from < 0 ? 0 : std::max(0, from - page);
    case VK_NEXT: return std::min(last, std::max(0, from) + page);
    case VK_HOME: return 0;
    case VK_END: return last;
    }
    return -2;  // not a navigation key
}

// The next item after `from` whose text starts with the letter, wrapping; -1 for none.
int item_for_letter(const ComboState& state, char letter, int from) {
    for (int step = 1; step <= state.count(); ++step) {
        const int item = ((from < 0 ? -1 : from) + step) % state.count();
        const std::string& text = state.items[static_cast<std::size_t>(item)].text;
        if (!text.empty() && same_letter(text[0], letter)) return item;
    }
    return -1;
}

// A chosen item becomes the selection at once, dropped or not.
void choose(HWND hwnd, ComboState& state, int item) {
    if (item < 0 || item >= state.count()) return;
    if (state.dropped()) {
        scroll_into_view(state, item);
        state.hot = item;
        redraw_list(state);
    }
    select_item(hwnd, item, true);
}

bool on_key_down(HWND hwnd, ComboState& state, WPARAM key) {
    if (key == VK_F4) {
        toggle(hwnd, state);
        return true;
    }
    if (state.dropped() && (key == VK_RETURN || key == VK_ESCAPE)) {
        // Return takes the highlighted item, Escape leaves the selection as it is.
        const int hot = state.hot;
        close_up(hwnd);
        if (key == VK_RETURN && hot >= 0) select_item(hwnd, hot, true);
        return true;
    }
    if (state.count() == 0) return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    const int item = item_for_key(state, key, state.dropped() ? state.hot : state.selected);
    if (item == -2) return false;
    choose(hwnd, state, item);
    return true;
}

// While the list is dropped, Return and Escape belong to the combo box, not
// to the dialog's default and Cancel buttons.
LRESULT dialog_code(const ComboState& state, LPARAM lparam) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* msg = reinterpret_cast<const MSG*>(lparam);
    if (state.dropped() && msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

void set_focus(HWND hwnd, bool focus) {
    if (!focus) close_up(hwnd);
    ComboState* state = state_of(hwnd);
    if (state == nullptr) return;
    state->focus = focus;
    redraw_field(hwnd);
    notify_parent(hwnd, focus ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

}  // namespace

void select_item(HWND hwnd, int item, bool notify) {
    ComboState* state = state_of(hwnd);
    if (state == nullptr) return;
    const int selected = item >= 0 && item < state->count() ? item : -1;
    if (selected == state->selected) return;
    state->selected = selected;
    redraw_field(hwnd);
    if (notify) notify_parent(hwnd, CBN_SELCHANGE);
}

LRESULT on_input(HWND hwnd, ComboState& state, WORD message, WPARAM wparam, LPARAM lparam, bool& handled) {
    handled = true;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        on_button_down(hwnd, state, lparam);
        return 0;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, state, lparam);
        return 0;
    case WM_LBUTTONUP:
        on_button_up(hwnd, state, lparam);
        return 0;
    case WM_KEYDOWN:
        if (on_key_down(hwnd, state, wparam)) return 0;
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up drop and close the list.
        if ((wparam == VK_DOWN || wparam == VK_UP) && (static_cast<DWORD>(lparam) & (1u << 29))) {
            toggle(hwnd, state);
            return 0;
        }
        break;
    case WM_CHAR:
        if (static_cast<unsigned char>(wparam) > ' ' && state.count() > 0) {
            choose(hwnd, state, item_for_letter(state, static_cast<char>(wparam), state.dropped() ? state.hot
                                                                                                  : state.selected));
        }
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(state, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        set_focus(hwnd, message == WM_SETFOCUS);
        return 0;
    case WM_CANCELMODE:
        close_up(hwnd);
        return 0;
    }
    handled = false;
    return 0;
}

}  // namespace dialog::combo
