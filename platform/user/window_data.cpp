// The per-window data calls: words and longs, text, enabling, and walking
// the window tree.
#include <algorithm>
#include <cstring>

#include "platform/user/activation.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

using user::Window;

// Builds the value from single bytes, lowest first, so neither alignment nor the byte order of the
// host matters: 0x78, 0x56, 0x34, 0x12 gives 0x12345678. The sign of index is tested before the
// cast to size_t, and on failure value is left as it was.
bool read_extra(const Window& window, int16_t index, std::size_t size, uint32_t& value) {
    if (index < 0 || static_cast<std::size_t>(index) + size > window.extra.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(window.extra[index + i]) << (8 * i);
    return true;
}

bool write_extra(Window& window, int16_t index, std::size_t size, uint32_t value) {
    // The whole range is checked before the first byte is stored, so a refused write changes
    // nothing. The layout matches read_extra, which lets a long be read back as two words.
    if (index < 0 || static_cast<std::size_t>(index) + size > window.extra.size()) return false;
    for (std::size_t i = 0; i < size; ++i) window.extra[index + i] = static_cast<uint8_t>(value >> (8 * i));
    return true;
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The text b must not be null, as strlen reads it at once; FindWindow checks this before calling.
bool same_text(const std::string& a, LPCSTR b) {
    std::size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

}  // namespace

WORD GetWindowWord(HWND hWnd, int16_t nIndex) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    // The named indexes select fields of the window; whatever is left goes to the extra bytes,
    // where read_extra refuses a negative index and the result is 0.
    switch (nIndex) {
        case GWW_ID: return window->id;
        case GWW_HINSTANCE: return window->instance;
        // Going through GetParent means that a window that is no child reports its owner here.
        case GWW_HWNDPARENT: return GetParent(hWnd);
        default: break;
    }
    uint32_t value = 0;
    return read_extra(*window, nIndex, 2, value) ? static_cast<WORD>(value) : 0;
}

WORD SetWindowWord(HWND hWnd, int16_t nIndex, WORD wNewWord) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    // The old value comes from the getter before anything is stored, so both calls agree on what
    // an index means.
    WORD old = GetWindowWord(hWnd, nIndex);
    switch (nIndex) {
        case GWW_ID: window->id = wNewWord; return old;
        case GWW_HINSTANCE: window->instance = wNewWord; return old;
        default: break;
    }
    return write_extra(*window, nIndex, 2, wNewWord) ? old : 0;
}

intptr_t GetWindowLong(HWND hWnd, int16_t nIndex) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    switch (nIndex) {
        // The result is an intptr_t because a procedure is a host pointer, which may need more
        // than 32 bits. The extra bytes hold only 32, so SetWindowLong cuts a wider value down
        // when storing it there.
        case GWL_WNDPROC: return reinterpret_cast<intptr_t>(window->proc);
        case GWL_STYLE: return static_cast<LONG>(window->style);
        case GWL_EXSTYLE: return static_cast<LONG>(window->ex_style);
        default: break;
    }
    uint32_t value = 0;
    return read_extra(*window, nIndex, 4, value) ? static_cast<LONG>(value) : 0;
}

intptr_t SetWindowLong(HWND hWnd, int16_t nIndex, intptr_t dwNewLong) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    intptr_t old = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
        case GWL_WNDPROC:
            // A null procedure is refused and the current one stays in place.
            if (dwNewLong == 0) return 0;
            window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
            return old;
        // Only the stored bits change: no message is sent from here and nothing is redrawn.
        // EnableWindow is the call that also moves the focus and tells the window.
        case GWL_STYLE: window->style = static_cast<DWORD>(dwNewLong); return old;
        case GWL_EXSTYLE: window->ex_style = static_cast<DWORD>(dwNewLong); return old;
        default: break;
    }
    return write_extra(*window, nIndex, 4, static_cast<uint32_t>(dwNewLong)) ? old : 0;
}

int16_t GetDlgCtrlID(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    // A window that is no child gives 0 here even if its id field is set; GetWindowWord with
    // GWW_ID returns the field for both sorts.
    return window != nullptr && window->is_child() ? static_cast<int16_t>(window->id) : 0;
}

void SetWindowText(HWND hWnd, LPCSTR lpString) {
    // The text travels as a message, so the window procedure decides what to do with it. Null is
    // replaced by an empty string to give the procedure something it can read.
    SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : ""));
}

int16_t GetWindowText(HWND hWnd, LPSTR lpString, int16_t nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0) return 0;
    // Ending the buffer first leaves the caller an empty string if the window procedure ignores
    // WM_GETTEXT or the handle is unknown.
    lpString[0] = '\0';
    return static_cast<int16_t>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                            reinterpret_cast<LPARAM>(lpString)));
}

int16_t GetWindowTextLength(HWND hWnd) { return static_cast<int16_t>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return FALSE;
    // The result tells whether the window was disabled before the call, not whether the call
    // worked. WM_ENABLE goes out only when the state really changes.
    BOOL was_disabled = window->enabled() ? FALSE : TRUE;
    if (bEnable && was_disabled) {
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
        SendMessage(hWnd, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !was_disabled) {
        window->style |= WS_DISABLED;
        // The style bit is already set when the focus is moved, and the focus has left before the
        // window hears of the change. The window pointer is not used after the message, whose
        // handler may destroy the window.
        user::move_focus_out_of(hWnd);
        SendMessage(hWnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    return window != nullptr && window->enabled() ? TRUE : FALSE;
}

// TRUE up to WM_NCDESTROY, as on Windows.
BOOL IsWindow(HWND hWnd) { return user::find_window(hWnd) != nullptr ? TRUE : FALSE; }

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    Window* parent = user::find_window(hWndParent);
    Window* window = user::find_window(hWnd);
    if (parent == nullptr || window == nullptr || parent == window) return FALSE;
    // Climbs through child windows only, so owner links are never followed. For a button in a
    // panel in a dialog, the first step compares the panel and the second the dialog.
    for (Window* p = window; p != nullptr && p->is_child(); p = user::parent_of(*p)) {
        if (p->parent == hWndParent) return TRUE;
    }
    return FALSE;
}

HWND GetParent(HWND hWnd) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    return window->is_child() ? window->parent : window->owner;
}

HWND GetDesktopWindow(void) { return user::desktop_hwnd(); }

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
    // Searches only the direct children of the desktop, in list order, and returns the first
    // match. A null class or title matches everything; the class is compared without case, the
    // title exactly.
    for (HWND hwnd : user::desktop().children) {
        Window* window = user::find_window(hwnd);
        if (window == nullptr || window->window_class == nullptr || window->window_class->internal) continue;
        if (lpClassName != nullptr && !same_text(window->window_class->name, lpClassName)) continue;
        if (lpWindowName != nullptr && window->text != lpWindowName) continue;
        return hwnd;
    }
    return 0;
}

HWND GetWindow(HWND hWnd, WORD wCmd) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    // These two need no parent, so they are answered before the lookup that gives up when there is
    // none.
    if (wCmd == GW_CHILD) return window->children.empty() ? 0 : window->children.front();
    if (wCmd == GW_OWNER) return window->owner;
    Window* parent = user::parent_of(*window);
    if (parent == nullptr) return 0;
    const std::vector<HWND>& siblings = parent->children;
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(user::position_in_parent(*parent, *window));
    switch (wCmd) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        // The end is tested before stepping past the iterator, in case the window has no place in
        // the list. With siblings A, B, C, the window after B is C and the one before it is A; C
        // has none after it.
        case GW_HWNDNEXT: return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : 0;
        case GW_HWNDPREV: return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : 0;
        default: return 0;
    }
}
