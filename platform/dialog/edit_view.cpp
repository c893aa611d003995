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

std::string shown_text(const EditState& state, const std::string& text) {
    return state.password != 0 ? std::string(text.size(), state.password) : text;
}

std::vector<int> boundary_offsets(HDC hdc, const std::string& shown) {
    // Text widths add up character by character (GDI draws by advances), so
    // one measurement per character gives every boundary.
    std::vector<int> offsets(shown.size() + 1, 0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        offsets[i + 1] = offsets[i] + LOWORD(GetTextExtent(hdc, &shown[i], 1));
    }
    return offsets;
}

int text_area_width(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(0, client.right - 2 * kTextMargin);
}

void scroll_to_caret(HWND hwnd, EditState& state) {
    const EditDc dc(hwnd, state);
    if (dc.get() == 0) return;
    const std::vector<int> offsets = boundary_offsets(dc.get(), shown_text(state, state.text));
    const int width = text_area_width(hwnd);
    const int caret = offsets[static_cast<std::size_t>(state.caret)];
    if (caret < state.scroll) state.scroll = caret;
    if (caret > state.scroll + width) state.scroll = caret - width;
    state.scroll = std::max(0, std::min(state.scroll, offsets.back() - width));
}

int boundary_at(HWND hwnd, const EditState& state, int x) {
    const EditDc dc(hwnd, state);
    if (dc.get() == 0) return state.caret;
    const std::vector<int> offsets = boundary_offsets(dc.get(), shown_text(state, state.text));
    const int target = x - kTextMargin + state.scroll;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        if (target < (offsets[i] + offsets[i + 1] + 1) / 2) return static_cast<int>(i);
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
    const std::string shown = shown_text(state, state.text);
    const std::vector<int> offsets = boundary_offsets(hdc, shown);
    SetBkMode(hdc, TRANSPARENT);
    if (!shown.empty()) TextOut(hdc, s16(origin), s16(top), shown.c_str(), s16(shown.size()));

    const bool keep_selection = (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL) != 0;
    const int start = state.sel_start(), end = state.sel_end();
    if (start < end && (state.focus || keep_selection)) {
        const int left = origin + offsets[static_cast<std::size_t>(start)];
        const RECT selection = {s16(left), s16(top), s16(origin + offsets[static_cast<std::size_t>(end)]),
                                s16(top + metrics.tmHeight)};
        FillRect(hdc, &selection, system_colour_brush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, s16(left), s16(top), shown.c_str() + start, s16(end - start));
    }
    if (state.focus) {
        PatBlt(hdc, s16(origin + offsets[static_cast<std::size_t>(state.caret)]), s16(top), 1, metrics.tmHeight,
               DSTINVERT);
    }
    if (old_font != 0) SelectObject(hdc, old_font);
    EndPaint(hwnd, &ps);
}

}  // namespace dialog::edit
