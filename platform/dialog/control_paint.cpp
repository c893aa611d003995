// What the controls' painting shares: colours from the parent, brushes of
// system colours, and the WM_COMMAND notice.
#include <algorithm>
#include <cstdint>

#include "platform/dialog/controls.h"
#include "platform/user/sys_colors.h"

namespace dialog {

HBRUSH system_colour_brush(int16_t colour_index) { return user::system_brush(colour_index); }

HBRUSH control_colours(HWND control, HDC hdc, WORD ctlcolor_type) {
    HWND parent = GetParent(control);
    HBRUSH brush = 0;
    if (parent != 0) {
        brush = static_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOR, hdc, MAKELONG(control, ctlcolor_type)));
    }
    if (brush == 0) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        brush = system_colour_brush(COLOR_WINDOW);
    }
    return brush;
}

void fill_colour(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t colour_index) {
    const RECT rect = {left, top, right, bottom};
    FillRect(hdc, &rect, system_colour_brush(colour_index));
}

WindowText::WindowText(HWND hwnd) {
    m_inline[0] = '\0';
    const int16_t length = GetWindowTextLength(hwnd);
    if (length <= 0) return;
    // Room for the text and its zero, as the length says.
    const auto size = static_cast<int16_t>(std::min<int>(length + 1, INT16_MAX));
    char* buffer = m_inline;
    if (size > kInlineSize) {
        m_long.resize(static_cast<std::size_t>(size - 1));  // the string keeps room for the zero
        buffer = m_long.data();
    }
    const int16_t copied = GetWindowText(hwnd, buffer, size);
    m_text = buffer;
    m_length = static_cast<int16_t>(std::clamp<int>(copied, 0, size - 1));
    buffer[m_length] = '\0';
}

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == 0) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELONG(control, code));
}

}  // namespace dialog
