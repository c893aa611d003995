// DefWindowProc: a table of the messages that have default processing;
// every other message gives 0.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/api/gdi.h"
#include "platform/user/activation.h"
#include "platform/user/default_handlers.h"
#include "platform/user/frame_layout.h"
#include "platform/user/journal_events.h"
#include "platform/user/keyboard.h"
#include "platform/user/nc_paint.h"
#include "platform/user/paint.h"
#include "platform/user/placement.h"
#include "platform/user/sys_colors.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

using Handler = LRESULT (*)(HWND, WPARAM, LPARAM);

Window* top_level_window(HWND hwnd) { return top_level_of(find_window(hwnd)); }

void set_text(HWND hwnd, const char* text) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return;
    // A minimised window's title is drawn by the desktop under the icon, so the desktop has to be
    // repainted for the new text to show.
    if (window->iconic()) InvalidateRect(desktop_hwnd(), nullptr, TRUE);
    window->text = text != nullptr ? text : "";
    mark_frame_dirty(*window);
    paint_frame_now(hwnd);
    // Looked up again instead of using the old pointer, so that a window destroyed while its frame
    // was painted is not touched.
    if (Window* again = find_window(hwnd)) journal_title(*again);
}

// Stores the first title directly, without the repaint and journal entry of set_text. A name that
// is really a resource number is not a string pointer and is left alone. TRUE lets the creation go
// on.
LRESULT on_nc_create(HWND hwnd, WPARAM, LPARAM lparam) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
    if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
        if (Window* window = find_window(hwnd)) window->text = cs->lpszName;
    }
    return TRUE;
}

// Turns the window rectangle in lparam into the client rectangle, in place. The layout is worked
// out from the size alone, with its corner at (0,0), and then moved back: for a window at
// (100,50)-(300,200), a layout client of (4,24)-(196,146) becomes (104,74)-(296,196).
LRESULT on_nc_calc_size(HWND hwnd, WPARAM, LPARAM lparam) {
    auto* rect = reinterpret_cast<RECT*>(lparam);
    Window* window = find_window(hwnd);
    if (rect == nullptr || window == nullptr) return 0;
    FrameLayout layout = frame_layout(window->style, window->ex_style, window->menu, window->iconic(),
                                      rect->right - rect->left, rect->bottom - rect->top);
    gdi::Rect client = layout.client.translated(rect->left, rect->top);
    *rect = RECT{static_cast<int16_t>(client.left), static_cast<int16_t>(client.top),
                 static_cast<int16_t>(client.right), static_cast<int16_t>(client.bottom)};
    return 0;
}

LRESULT on_nc_hit_test(HWND hwnd, WPARAM, LPARAM lparam) {
    Window* window = find_window(hwnd);
    return window != nullptr ? hit_test(*window, point_from_lparam(lparam)) : HTNOWHERE;
}

LRESULT on_nc_paint(HWND hwnd, WPARAM, LPARAM) {
    draw_frame(hwnd);
    return 0;
}

LRESULT on_nc_activate(HWND hwnd, WPARAM wparam, LPARAM) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return TRUE;
    window->caption_active = wparam != 0;
    if (window->iconic()) {
        // The desktop paints the title under an icon in the active or inactive colours, so it is
        // the desktop that must be redrawn and not a frame.
        InvalidateRect(desktop_hwnd(), nullptr, TRUE);
    } else {
        mark_activation_frame_dirty(*window);
        paint_frame_now(hwnd);
    }
    return TRUE;
}

// A child asks its parent first. If the parents also use this default, the question climbs to the
// top-level window, which answers MA_ACTIVATE; any nonzero answer on the way, such as
// MA_NOACTIVATE, decides for all the windows below it.
LRESULT on_mouse_activate(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(hwnd);
    if (window != nullptr && window->is_child()) {
        LRESULT parent_answer = SendMessage(window->parent, WM_MOUSEACTIVATE, wparam, lparam);
        if (parent_answer != 0) return parent_answer;
    }
    return MA_ACTIVATE;
}

LRESULT on_activate(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    // The high word of lparam is nonzero when the window is minimised; such a window is activated
    // without getting the focus.
    if (wparam != WA_INACTIVE && HIWORD(lparam) == 0) SetFocus(hwnd);
    return 0;
}

LRESULT on_set_text(HWND hwnd, WPARAM, LPARAM lparam) {
    set_text(hwnd, reinterpret_cast<const char*>(lparam));
    return TRUE;
}

LRESULT on_get_text(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(hwnd);
    auto* buffer = reinterpret_cast<char*>(lparam);
    if (window == nullptr || buffer == nullptr || wparam == 0) return 0;
    // wparam is the buffer's size with the terminator counted. For the text "Untitled" and a size
    // of 5, four characters and a zero are written and 4 is returned. The test for 0 above
    // matters, because 0 - 1u would wrap to a huge length.
    std::size_t length = std::min<std::size_t>(window->text.size(), wparam - 1u);
    std::memcpy(buffer, window->text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT on_get_text_length(HWND hwnd, WPARAM, LPARAM) {
    Window* window = find_window(hwnd);
    return window != nullptr ? static_cast<LRESULT>(window->text.size()) : 0;
}

// Paints nothing, but the BeginPaint and EndPaint pair validates the update region; without it
// WM_PAINT would be produced again and again.
LRESULT on_paint(HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT on_paint_icon(HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // Looked up only after BeginPaint, which can send messages to the program. EndPaint is called
    // even if the window or its class is missing, so the pair stays balanced.
    Window* window = find_window(hwnd);
    if (hdc != 0 && window != nullptr && window->window_class != nullptr) DrawIcon(hdc, 0, 0, window->window_class->icon);
    EndPaint(hwnd, &ps);
    return 0;
}

// The result is the answer to the erase message: 1 says the background is done, 0 (no window or no
// brush) says it is still to be erased. Only the size of the client rectangle is used, since the
// DC has its origin at the client corner.
LRESULT fill_client(HWND hwnd, HDC hdc, HBRUSH brush) {
    Window* window = find_window(hwnd);
    if (window == nullptr || brush == 0) return 0;
    RECT rect{0, 0, static_cast<int16_t>(window->client.width()), static_cast<int16_t>(window->client.height())};
    FillRect(hdc, &rect, brush);
    return 1;
}

LRESULT on_erase_background(HWND hwnd, WPARAM wparam, LPARAM) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->window_class == nullptr) return 0;
    return fill_client(hwnd, static_cast<HDC>(wparam), class_background_brush(*window->window_class));
}

// Uses the desktop's colour and not the class brush, so that the area around the icon blends into
// the desktop.
LRESULT on_icon_erase_background(HWND hwnd, WPARAM wparam, LPARAM) {
    return fill_client(hwnd, static_cast<HDC>(wparam), system_brush(COLOR_BACKGROUND));
}

LRESULT on_close(HWND hwnd, WPARAM, LPARAM) {
    DestroyWindow(hwnd);
    return 0;
}

LRESULT on_sys_key_down(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    // In a key message's lparam, bit 29 is set while Alt is held and bit 30 if the key was already
    // down before, as with autorepeat.
    bool alt = (static_cast<DWORD>(lparam) & (1u << 29)) != 0;
    bool repeat = (static_cast<DWORD>(lparam) & (1u << 30)) != 0;
    if (alt && wparam == VK_F4) {
        // Sent to the top-level window, so Alt+F4 pressed in a child closes the whole window, and
        // as a system command, so the window's own procedure sees it first.
        if (Window* top = top_level_window(hwnd)) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    // The menu opens on release, not on press: this only notes the key, and on_sys_key_up acts on
    // the note. Autorepeat does not set it again.
    if ((wparam == VK_MENU || wparam == VK_F10) && !repeat) set_menu_key_pending(true);
    return 0;
}

LRESULT on_sys_key_up(HWND hwnd, WPARAM wparam, LPARAM) {
    if ((wparam == VK_MENU || wparam == VK_F10) && menu_key_pending()) {
        // Cleared before the send, so that another key release handled while the command runs does
        // not find it still set.
        set_menu_key_pending(false);
        if (Window* top = top_level_window(hwnd)) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

// Alt with a character opens the menu by that character: Alt+F passes 'f' in lparam, where
// on_sys_key_up passes 0 for no character. Enter, Escape and Tab are left out, as they are not
// menu letters.
LRESULT on_sys_char(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    bool alt = (static_cast<DWORD>(lparam) & (1u << 29)) != 0;
    if (!alt || wparam == '\r' || wparam == 0x1B || wparam == '\t') return 0;
    if (Window* top = top_level_window(hwnd)) {
        SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wparam & 0xFF));
    }
    return 0;
}

// WM_CTLCOLOR: the window colours, and the brush of the control's kind.
LRESULT on_ctl_color(HWND, WPARAM wparam, LPARAM lparam) {
    HDC hdc = static_cast<HDC>(wparam);
    // The high word is the control's kind; kinds other than scroll bar and button get the window
    // brush at the end.
    WORD kind = HIWORD(lparam);
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    if (kind == CTLCOLOR_SCROLLBAR) return system_brush(COLOR_SCROLLBAR);
    if (kind == CTLCOLOR_BTN) return system_brush(COLOR_BTNFACE);
    return system_brush(COLOR_WINDOW);
}

// Agrees to the session ending and to an icon being opened; a program refuses by answering 0
// itself.
LRESULT answer_true(HWND, WPARAM, LPARAM) { return TRUE; }

LRESULT on_cancel_mode(HWND hwnd, WPARAM, LPARAM) {
    // Capture held by another window is left alone.
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

struct DefaultEntry {
    WORD message;
    Handler handler;
};

// Each message number is an index into the handler table, so it must be below WM_USER; a larger
// one stops the build, since the table is computed at compile time. If a message were listed
// twice, the later entry would win.
constexpr DefaultEntry kDefaults[] = {
    {WM_NCCREATE, on_nc_create},
    {WM_NCCALCSIZE, on_nc_calc_size},
    {WM_NCHITTEST, on_nc_hit_test},
    {WM_NCPAINT, on_nc_paint},
    {WM_NCACTIVATE, on_nc_activate},
    {WM_NCLBUTTONDOWN, default_nc_button_down},
    {WM_NCLBUTTONDBLCLK, default_nc_double_click},
    {WM_SETCURSOR, default_set_cursor},
    {WM_MOUSEACTIVATE, on_mouse_activate},
    {WM_ACTIVATE, on_activate},
    {WM_SETTEXT, on_set_text},
    {WM_GETTEXT, on_get_text},
    {WM_GETTEXTLENGTH, on_get_text_length},
    {WM_PAINT, on_paint},
    {WM_PAINTICON, on_paint_icon},
    {WM_ERASEBKGND, on_erase_background},
    {WM_ICONERASEBKGND, on_icon_erase_background},
    {WM_CLOSE, on_close},
    {WM_SYSCOMMAND, default_sys_command},
    {WM_SYSKEYDOWN, on_sys_key_down},
    {WM_SYSKEYUP, on_sys_key_up},
    {WM_SYSCHAR, on_sys_char},
    {WM_CTLCOLOR, on_ctl_color},
    {WM_QUERYENDSESSION, answer_true},
    {WM_QUERYOPEN, answer_true},
    {WM_CANCELMODE, on_cancel_mode},
};

// The handlers by message number, made from the table once: DefWindowProc
// is called for most messages of every window.
constexpr std::size_t kTableSize = WM_USER;

constexpr std::array<Handler, kTableSize> make_handler_table() {
    // Value-initialised, so messages without an entry hold nullptr, which DefWindowProc tests for.
    std::array<Handler, kTableSize> table{};
    for (const DefaultEntry& entry : kDefaults) table[entry.message] = entry.handler;
    return table;
}

constexpr std::array<Handler, kTableSize> kHandlers = make_handler_table();

}  // namespace

// The words are read as signed, because points left of or above the origin are negative: a low
// word of 0xFFF6 is x = -10.
gdi::Point point_from_lparam(LPARAM lparam) {
    return {static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
}

}  // namespace user

// Both tests come before the table is read: a number of WM_USER or more would index past its end.
// The handlers still look the window up themselves, since messages they send can destroy it.
LRESULT DefWindowProc(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    if (user::find_window(hWnd) == nullptr || wMsg >= user::kTableSize) return 0;
    const user::Handler handler = user::kHandlers[wMsg];
    return handler != nullptr ? handler(hWnd, wParam, lParam) : 0;
}
