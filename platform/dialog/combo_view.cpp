// The look of a drop-down list combo box in Windows 3.0, and its dropped
// list. The field: a black frame holding the selected item's text and, at
// the right, the drop-down button (a raised button with a down arrow); with
// the focus the text area shows in the highlight colours inside a dotted
// rectangle. The dropped list: a bordered popup under the field, the combo
// box's width, as many whole items high as the height the combo box was made
// with leaves below the field; the highlighted item in the highlight
// colours; a vertical scroll bar when the items do not all fit.
#include <algorithm>

#include "platform/dialog/combo.h"
#include "platform/user/draw_helpers.h"
#include "platform/user/frame_layout.h"

namespace dialog::combo {

namespace {

constexpr int kFieldPadding = 3;  // frame and margin above and below the text
constexpr int kTextIndent = 2;    // text from the left of its area

// Coordinates are worked out as int and narrowed to 16 bits here; a value beyond that range is not
// clamped, so callers must keep it small.
int16_t s16(int value) { return static_cast<int16_t>(value); }
RECT rect_of(int left, int top, int right, int bottom) { return {s16(left), s16(top), s16(right), s16(bottom)}; }

// Selects a font for the length of a scope and puts the previous one back. With a zero font
// nothing is selected, m_old stays 0 and the destructor does nothing.
class FontIn {
public:
    FontIn(HDC hdc, HFONT font) : m_hdc(hdc), m_old(font != 0 ? SelectObject(hdc, font) : 0) {}
    ~FontIn() {
        if (m_old != 0) SelectObject(m_hdc, m_old);
    }
    // A copy would put the old font back a second time, so copying is ruled out.
    FontIn(const FontIn&) = delete;
    FontIn& operator=(const FontIn&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// The combo box's handle sits in the list's window word 0, where drop_down stores it once the list
// exists.
HWND combo_of_list(HWND list) { return GetWindowWord(list, 0); }

// Painting and hit testing both take the item width from here, so the strip under the scroll bar
// is neither drawn as an item nor counted as one.
int list_text_width(const ComboState& state) {
    RECT client = {0, 0, 0, 0};
    if (state.list != 0) GetClientRect(state.list, &client);
    return client.right - (state.list_scroll != 0 ? user::kScrollBarSize : 0);
}

// DT_NOPREFIX keeps an ampersand in an item's text as a plain character instead of underlining the
// next one.
void draw_item_text(HDC hdc, const std::string& text, const RECT& area) {
    RECT rect = area;
    rect.left = s16(rect.left + kTextIndent);
    DrawText(hdc, text.c_str(), s16(text.size()), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint_list(HWND list, HWND combo, const ComboState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(list, &ps);
    if (hdc == 0) return;
    RECT client;
    GetClientRect(list, &client);
    FillRect(hdc, &client, control_colours(combo, hdc, CTLCOLOR_LISTBOX));
    // Read after control_colours, because that call may change the DC's text colour as well as
    // return the brush.
    const COLORREF text_colour = GetTextColor(hdc);
    const FontIn font(hdc, state.font);
    SetBkMode(hdc, TRANSPARENT);
    const int width = list_text_width(state);
    for (int item = state.top, y = 0; item < state.count() && y < client.bottom; ++item, y += state.item_height) {
        const RECT area = rect_of(0, y, width, y + state.item_height);
        if (item == state.hot) {
            FillRect(hdc, &area, system_colour_brush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            // Set again for each plain row, or the rows below the highlighted one would keep its
            // text colour.
            SetTextColor(hdc, text_colour);
        }
        draw_item_text(hdc, state.items[static_cast<std::size_t>(item)].text, area);
    }
    EndPaint(list, &ps);
}

// The list's scroll bar moves the first item shown; the combo box takes the
// mouse back when the scroll bar lets it go.
void on_list_scroll(HWND list, WPARAM code, LPARAM lparam) {
    const HWND combo = combo_of_list(list);
    ComboState* state = state_of(combo);
    // close_up clears state->list before it destroys the window, so a message from a list on its
    // way out stops here.
    if (state == nullptr || state->list != list) return;
    const int rows = visible_rows(*state);
    // The largest top that still fills the list: 10 items in 4 rows give 6, and a list that fits
    // gives 0.
    const int last_top = std::max(0, state->count() - rows);
    int top = state->top;
    switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= rows; break;
    case SB_PAGEDOWN: top += rows; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = last_top; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<int16_t>(LOWORD(lparam)); break;
    case SB_ENDSCROLL:
        SetCapture(combo);
        return;
    }
    // The line and page steps above may run past either end; this brings them back, and an
    // unchanged top then needs no redraw.
    top = std::clamp(top, 0, last_top);
    if (top == state->top) return;
    state->top = top;
    SetScrollPos(state->list_scroll, SB_CTL, s16(top), TRUE);
    redraw_list(*state);
}

// Needs state.list set already, since the bar is its child. As a child it is also destroyed with
// the list, so close_up only has to forget the handle.
void add_list_scroll_bar(HWND combo, ComboState& state) {
    const int rows = visible_rows(state);
    if (state.count() <= rows) return;
    RECT client;
    GetClientRect(state.list, &client);
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(combo, GWW_HINSTANCE));
    state.list_scroll = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT,
                                     s16(client.right - user::kScrollBarSize), 0, s16(user::kScrollBarSize),
                                     client.bottom, state.list, 0, instance, nullptr);
    if (state.list_scroll == 0) return;
    // The range ends at the last valid top, so a thumb position can be used as the top item
    // without conversion.
    SetScrollRange(state.list_scroll, SB_CTL, 0, s16(state.count() - rows), FALSE);
    SetScrollPos(state.list_scroll, SB_CTL, s16(state.top), FALSE);
}

}  // namespace

int field_height(const ComboState& state) { return state.item_height + 2 * kFieldPadding; }

// At most half the field, so a very narrow combo box keeps some room for text.
int button_width(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::min<int>(user::kScrollBarSize, client.right / 2);
}

int measure_item_height(HWND hwnd, const ComboState& state) {
    const HDC hdc = GetDC(hwnd);
    if (hdc == 0) return 0;
    TEXTMETRIC metrics = {};
    {
        // The inner block ends before ReleaseDC, so the old font is back in the DC when it is
        // handed over.
        const FontIn font(hdc, state.font);
        GetTextMetrics(hdc, &metrics);
    }
    ReleaseDC(hwnd, hdc);
    return metrics.tmHeight;
}

// Whole rows that fit below the field, less 2 for the list's border, and never under 1. With items
// 16 high and a created height of 100, the field takes 22, and 76 / 16 gives 4 rows.
int visible_rows(const ComboState& state) {
    if (state.item_height <= 0) return 1;
    return std::max(1, (state.created_height - field_height(state) - 2) / state.item_height);
}

void paint_field(HWND hwnd, const ComboState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    const int button = button_width(hwnd);
    const RECT text_area = rect_of(1, 1, w - button, h - 1);
    FillRect(hdc, &text_area, control_colours(hwnd, hdc, CTLCOLOR_EDIT));
    COLORREF text_colour = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    user::outline_rect(hdc, {0, 0, w, h}, COLOR_WINDOWFRAME);

    const gdi::Rect box{w - button, 0, w, h};
    user::outline_rect(hdc, box, COLOR_WINDOWFRAME);
    const bool pressed = state.button_held;
    user::draw_button_face(hdc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, pressed);
    const int shift = pressed ? 1 : 0;
    user::draw_arrow(hdc, (box.left + box.right) / 2 + shift, (box.top + box.bottom) / 2 + shift,
                     std::max(2, std::min(box.width(), box.height()) / 4), user::ArrowDirection::Down,
                     RGB(0, 0, 0));

    // One pixel of the parent's brush stays visible around the highlight. In a tiny field this can
    // leave nothing, hence the width checks below.
    RECT inner = text_area;
    InflateRect(&inner, -1, -1);
    if (state.focus && inner.right > inner.left) {
        FillRect(hdc, &inner, system_colour_brush(COLOR_HIGHLIGHT));
        text_colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    if (state.selected >= 0 && state.selected < state.count()) {
        const FontIn font(hdc, state.font);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, text_colour);
        draw_item_text(hdc, state.items[static_cast<std::size_t>(state.selected)].text, inner);
    }
    // Drawn last, or the highlight fill would cover the dots.
    if (state.focus && inner.right > inner.left) draw_focus_rect(hdc, inner, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EndPaint(hwnd, &ps);
}

// No erase is asked for, as painting covers the field, and UpdateWindow paints at once instead of
// waiting for the message queue.
void redraw_field(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void redraw_list(const ComboState& state) {
    if (state.list == 0) return;
    InvalidateRect(state.list, nullptr, FALSE);
    UpdateWindow(state.list);
}

// Moves top by the least that shows the item: with 4 rows and top 0, item 6 gives top 3. An item
// of -1 only clamps top. The list is not redrawn here; callers do that.
void scroll_into_view(ComboState& state, int item) {
    const int rows = visible_rows(state);
    if (item >= 0) {
        if (item < state.top) state.top = item;
        if (item >= state.top + rows) state.top = item - rows + 1;
    }
    state.top = std::clamp(state.top, 0, std::max(0, state.count() - rows));
    if (state.list_scroll != 0) SetScrollPos(state.list_scroll, SB_CTL, s16(state.top), TRUE);
}

int item_at_list_point(const ComboState& state, POINT point) {
    if (state.list == 0 || state.item_height <= 0) return -1;
    RECT client;
    GetClientRect(state.list, &client);
    // A negative y must be refused before the division, which rounds toward zero and would turn -5
    // / 16 into the top row.
    if (point.x < 0 || point.x >= list_text_width(state) || point.y < 0 || point.y >= client.bottom) return -1;
    const int item = state.top + point.y / state.item_height;
    return item < state.count() ? item : -1;
}

void drop_down(HWND hwnd) {
    ComboState* state = state_of(hwnd);
    if (state == nullptr || state->dropped()) return;
    notify_parent(hwnd, CBN_DROPDOWN);
    // The parent's CBN_DROPDOWN handler can run any code, even destroy the combo box or drop the
    // list, so the state is fetched and checked again.
    state = state_of(hwnd);
    if (state == nullptr || state->dropped()) return;

    RECT rect;
    GetWindowRect(hwnd, &rect);
    const int rows = visible_rows(*state);
    int height = rows * state->item_height + 2;
    if (GetWindowLong(hwnd, GWL_STYLE) & CBS_NOINTEGRALHEIGHT) {
        height = std::max(height, state->created_height - field_height(*state));
    }
    int y = rect.bottom;
    // The list goes above the field only if it would pass the screen's bottom and fits above. On a
    // screen 480 high, a field from 440 to 462 with a list of 66 puts it at 374.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && rect.top - height >= 0) y = rect.top - height;
    state->hot = state->selected;
    state->top = 0;
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
    const HWND list = CreateWindow(kListClassName, "", WS_POPUP | WS_BORDER, rect.left, s16(y),
                                   s16(rect.right - rect.left), s16(height), hwnd, 0, instance, nullptr);
    // Creating a window sends messages too, so the state is looked up afresh; a list left without
    // its combo box is destroyed.
    state = state_of(hwnd);
    if (list == 0 || state == nullptr) {
        if (list != 0) DestroyWindow(list);
        return;
    }
    // The list counts as attached only once both this word and state->list are set. Both come
    // before the scroll bar is made and the list is shown, so its first paint finds the items.
    SetWindowWord(list, 0, hwnd);
    state->list = list;
    add_list_scroll_bar(hwnd, *state);
    scroll_into_view(*state, state->selected);
    ShowWindow(list, SW_SHOWNA);
    UpdateWindow(list);
    // With the capture, presses outside the list also reach the combo box, which is how it learns
    // to close.
    SetCapture(hwnd);
    redraw_field(hwnd);
}

// Does nothing when the list is not dropped, so callers need not check. It resets hot, so a caller
// that wants the highlighted item must save it first.
void close_up(HWND hwnd) {
    ComboState* state = state_of(hwnd);
    if (state == nullptr || !state->dropped()) return;
    const HWND list = state->list;
    // Cleared before DestroyWindow, so the list's WM_NCDESTROY finds itself unattached and leaves
    // the state alone.
    state->list = 0;
    state->list_scroll = 0;
    state->hot = -1;
    state->tracking = false;
    state->button_held = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(list);
    redraw_field(hwnd);
}

}  // namespace dialog::combo

namespace dialog {

LRESULT combo_list_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    using namespace combo;
    const HWND combo = combo_of_list(hwnd);
    ComboState* state = state_of(combo);
    const bool attached = state != nullptr && state->list == hwnd;
    switch (message) {
    case WM_PAINT:
        if (attached) {
            paint_list(hwnd, combo, *state);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole list
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;  // the dialog stays active while the list is dropped
    case WM_VSCROLL:
        on_list_scroll(hwnd, wparam, lparam);
        return 0;
    case WM_NCDESTROY:
        // Destroyed by someone else (with its owner): the combo box forgets it.
        if (attached) {
            state->list = 0;
            state->list_scroll = 0;
            state->tracking = false;
            state->button_held = false;
        }
        break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
