// The view of a single-line edit: the line of text in the middle of the
// client area with a small margin at either side, scrolled sideways by whole
// pixels, the selection in the highlight colours while the edit has the
// focus, and the caret as a one-pixel-wide inverted bar. (USER has no caret
// of its own yet, so the edit draws it; it does not blink.)
#include <algorithm>

#include "platform/dialog/edit.h"

namespace dialog::edit {

namespace {

int16_t s16(int value) { return static_cast<int16_t>(value); }

int line_top(int client_height, int line_height) { return std::max(0, (client_height - line_height) / 2); }

}  // namespace

EditDc::EditDc(HWND hwnd, const EditState& state) : m_hwnd(hwnd), m_hdc(GetDC(hwnd)) {
    if (m_hdc != 0 && state.font != 0) m_old_font = SelectObject(m_hdc, state.font);
}

EditDc::~EditDc() {
    if (m_hdc == 0) return;
    if (m_old_font != 0) SelectObject(m_hdc, m_old_font);
    ReleaseDC(m_hwnd, m_hdc);
}

ShownText shown_text(const EditState& state, std::string_view text) { return {text, state.password}; }

int character_width(HDC hdc, char c) { return LOWORD(GetTextExtent(hdc, &c, 1)); }

int shown_width(HDC hdc, const ShownText& shown) {
    int width = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) width += character_width(hdc, shown[i]);
    return width;
}

int text_area_width(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(0, client.right - 2 * kTextMargin);
}

void scroll_to_caret(HWND hwnd, EditState& state) {
    const EditDc dc(hwnd, state);
    if (dc.get() == 0) return;
    const ShownText shown = shown_text(state, state.text);
    const auto [caret, total] = boundary_offsets<2>(dc.get(), shown, {state.caret, state.length()});
    const int width = text_area_width(hwnd);
    if (caret < state.scroll) state.scroll = caret;
    if (caret > state.scroll + width) state.scroll = caret - width;
    state.scroll = std::max(0, std::min(state.scroll, total - width));
}

int boundary_at(HWND hwnd, const EditState& state, int x) {
    const EditDc dc(hwnd, state);
    if (dc.get() == 0) return state.caret;
    const ShownText shown = shown_text(state, state.text);
    const int target = x - kTextMargin + state.scroll;
    int left = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int right = left + character_width(dc.get(), shown[i]);
        if (target < (left + right + 1) / 2) return static_cast<int>(i);
        left = right;
    }
    return state.length();
}

void paint(HWND hwnd, const EditState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, control_colours(hwnd, hdc, CTLCOLOR_EDIT));
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ old_font = state.font != 0 ? SelectObject(hdc, state.font) : 0;
    TEXTMETRIC metrics = {};
    GetTextMetrics(hdc, &metrics);
    const int top = line_top(client.bottom, metrics.tmHeight);
    const int origin = kTextMargin - state.scroll;
    // The characters as drawn: the text itself, or (only for a password)
    // a string of the password character.
    const std::string password_text = state.password != 0 ? std::string(state.text.size(), state.password) : "";
    const char* shown = state.password != 0 ? password_text.c_str() : state.text.c_str();
    const int start = state.sel_start(), end = state.sel_end();
    const auto [start_x, end_x, caret_x] =
        boundary_offsets<3>(hdc, shown_text(state, state.text), {start, end, state.caret});
    SetBkMode(hdc, TRANSPARENT);
    if (state.length() > 0) TextOut(hdc, s16(origin), s16(top), shown, s16(state.length()));

    const bool keep_selection = (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL) != 0;
    if (start < end && (state.focus || keep_selection)) {
        const int left = origin + start_x;
        const RECT selection = {s16(left), s16(top), s16(origin + end_x), s16(top + metrics.tmHeight)};
        FillRect(hdc, &selection, system_colour_brush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, s16(left), s16(top), shown + start, s16(end - start));
    }
    if (state.focus) PatBlt(hdc, s16(origin + caret_x), s16(top), 1, metrics.tmHeight, DSTINVERT);
    if (old_font != 0) SelectObject(hdc, old_font);
    EndPaint(hwnd, &ps);
}

}  // namespace dialog::edit
