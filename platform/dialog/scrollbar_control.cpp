// SCROLLBAR: the scroll bar control and the scroll calls for it. A click on
// an arrow or the page part sends one WM_HSCROLL (WM_VSCROLL for SBS_VERT)
// to the parent, dragging the thumb sends SB_THUMBTRACK as it moves and
// SB_THUMBPOSITION where it is let go, and every press ends with
// SB_ENDSCROLL. With the focus (a scroll bar with WS_TABSTOP takes it when
// clicked) the arrow keys, Page Up/Down, Home and End scroll. The control
// never moves its own thumb: the parent answers with SetScrollPos.
// FIXME: a held arrow does not repeat (USER has no timers yet).
#include <algorithm>

#include "platform/dialog/control_state.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/scrollbar.h"
#include "platform/user/frame_layout.h"

namespace dialog::scrollbar {

namespace {

ControlStates<ScrollState>& scroll_bars() {
    static ControlStates<ScrollState> states;
    return states;
}

constexpr int kLargestRange = 32767;

struct PartCode {
    Part part;
    WORD code;
};

constexpr PartCode kPartCodes[] = {
    {Part::LineUp, SB_LINEUP},
    {Part::PageUp, SB_PAGEUP},
    {Part::PageDown, SB_PAGEDOWN},
    {Part::LineDown, SB_LINEDOWN},
};

struct KeyCode {
    WORD key;
    WORD code;
};

constexpr KeyCode kKeyCodes[] = {
    {VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},     {VK_RIGHT, SB_LINEDOWN}, {VK_DOWN, SB_LINEDOWN},
    {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM},
};

const KeyCode* key_code(WPARAM key) {
    for (const KeyCode& entry : kKeyCodes) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// Tells the parent; the parent may destroy the scroll bar meanwhile.
void send_scroll(HWND hwnd, WORD code, int16_t position) {
    const HWND parent = GetParent(hwnd);
    if (parent == 0) return;
    SendMessage(parent, is_vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELONG(static_cast<WORD>(position), hwnd));
}

int along(HWND hwnd, LPARAM lparam) {
    const POINT point = MAKEPOINT(lparam);
    return is_vertical(hwnd) ? point.y : point.x;
}

void on_button_down(HWND hwnd, ScrollState& state, LPARAM lparam) {
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) {
        set_dialog_focus(GetParent(hwnd), hwnd);
        if (state_of(hwnd) == nullptr) return;
    }
    const Layout layout = window_layout(hwnd, state, state.pos);
    const int at = along(hwnd, lparam);
    const Part part = part_at(layout, at);
    if (part == Part::None) return;
    SetCapture(hwnd);
    state.pressed = part;
    state.over_pressed = true;
    if (part == Part::Thumb) {
        state.grab = at - layout.thumb_start;
        state.track_pos = state.pos;
        redraw(hwnd);
        return;
    }
    redraw(hwnd);
    for (const PartCode& entry : kPartCodes) {
        if (entry.part == part) send_scroll(hwnd, entry.code, 0);
    }
}

void on_mouse_move(HWND hwnd, ScrollState& state, LPARAM lparam) {
    if (state.pressed == Part::None) return;
    const int at = along(hwnd, lparam);
    if (state.pressed == Part::Thumb) {
        const Layout layout = window_layout(hwnd, state, state.pos);
        const int16_t position = position_at(layout, state.min, state.max, at - state.grab);
        if (position == state.track_pos) return;
        state.track_pos = position;
        redraw(hwnd);
        send_scroll(hwnd, SB_THUMBTRACK, position);
        return;
    }
    const bool over = part_at(window_layout(hwnd, state, state.pos), at) == state.pressed;
    if (over == state.over_pressed) return;
    state.over_pressed = over;
    redraw(hwnd);
}

// Ends a press: SB_THUMBPOSITION for a dragged thumb, then SB_ENDSCROLL.
void end_press(HWND hwnd, ScrollState& state, bool send) {
    if (state.pressed == Part::None) return;
    const Part pressed = state.pressed;
    const int16_t position = state.track_pos;
    state.pressed = Part::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    redraw(hwnd);
    if (!send) return;
    if (pressed == Part::Thumb) {
        send_scroll(hwnd, SB_THUMBPOSITION, position);
        if (state_of(hwnd) == nullptr) return;
    }
    send_scroll(hwnd, SB_ENDSCROLL, 0);
}

// A standard-thickness bar along one edge of the given rectangle
// (SBS_TOPALIGN and SBS_BOTTOMALIGN, or LEFT/RIGHT for a vertical bar).
void align(HWND hwnd, const CREATESTRUCT* create) {
    const DWORD style = static_cast<DWORD>(create->style);
    if (!(style & (SBS_TOPALIGN | SBS_BOTTOMALIGN))) return;
    const int16_t thickness = static_cast<int16_t>(user::kScrollBarSize);
    const bool vertical = (style & SBS_VERT) != 0;
    const bool far_edge = (style & SBS_BOTTOMALIGN) != 0;
    int16_t x = create->x, y = create->y, cx = create->cx, cy = create->cy;
    if (vertical) {
        if (far_edge) x = static_cast<int16_t>(x + cx - thickness);
        cx = thickness;
    } else {
        if (far_edge) y = static_cast<int16_t>(y + cy - thickness);
        cy = thickness;
    }
    SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

}  // namespace

ScrollState* state_of(HWND hwnd) { return scroll_bars().find(hwnd); }

}  // namespace dialog::scrollbar

namespace dialog {

LRESULT scrollbar_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    using namespace scrollbar;
    if (message == WM_NCCREATE) {
        scroll_bars().create(hwnd);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        scroll_bars().erase(hwnd);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    ScrollState* state = state_of(hwnd);
    if (state == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lparam);
        if (create->style & SBS_SIZEBOX) return -1;  // size boxes are not built
        align(hwnd, create);
        return 0;
    }
    case WM_PAINT:
        paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole client area
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        on_button_down(hwnd, *state, lparam);
        return 0;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, *state, lparam);
        return 0;
    case WM_LBUTTONUP:
        end_press(hwnd, *state, true);
        return 0;
    case WM_CANCELMODE:
        end_press(hwnd, *state, false);
        return 0;
    case WM_KEYDOWN:
        if (const KeyCode* entry = key_code(wparam)) {
            send_scroll(hwnd, entry->code, 0);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (key_code(wparam) != nullptr) {
            send_scroll(hwnd, SB_ENDSCROLL, 0);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focus = message == WM_SETFOCUS;
        if (!state->focus) end_press(hwnd, *state, false);
        redraw(hwnd);
        return 0;
    case WM_ENABLE:
        redraw(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog

// --- The scroll calls ---------------------------------------------------------------

namespace {

dialog::scrollbar::ScrollState* control_state(HWND hwnd, int16_t bar) {
    return bar == SB_CTL ? dialog::scrollbar::state_of(hwnd) : nullptr;
}

void redraw_if(HWND hwnd, BOOL redraw) {
    if (!redraw) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

}  // namespace

int16_t SetScrollPos(HWND hWnd, int16_t nBar, int16_t nPos, BOOL bRedraw) {
    dialog::scrollbar::ScrollState* state = control_state(hWnd, nBar);
    if (state == nullptr) return 0;
    const int16_t old = state->pos;
    state->pos = std::clamp(nPos, state->min, state->max);
    if (state->pos != old) redraw_if(hWnd, bRedraw);
    return old;
}

int16_t GetScrollPos(HWND hWnd, int16_t nBar) {
    const dialog::scrollbar::ScrollState* state = control_state(hWnd, nBar);
    return state != nullptr ? state->pos : 0;
}

void SetScrollRange(HWND hWnd, int16_t nBar, int16_t nMinPos, int16_t nMaxPos, BOOL bRedraw) {
    dialog::scrollbar::ScrollState* state = control_state(hWnd, nBar);
    if (state == nullptr) return;
    if (nMinPos > nMaxPos) std::swap(nMinPos, nMaxPos);
    if (nMaxPos - nMinPos > dialog::scrollbar::kLargestRange) return;  // wider than a position can step
    state->min = nMinPos;
    state->max = nMaxPos;
    state->pos = std::clamp(state->pos, nMinPos, nMaxPos);
    redraw_if(hWnd, bRedraw);
}

void GetScrollRange(HWND hWnd, int16_t nBar, int16_t* lpMinPos, int16_t* lpMaxPos) {
    const dialog::scrollbar::ScrollState* state = control_state(hWnd, nBar);
    if (lpMinPos != nullptr) *lpMinPos = state != nullptr ? state->min : 0;
    if (lpMaxPos != nullptr) *lpMaxPos = state != nullptr ? state->max : 0;
}
