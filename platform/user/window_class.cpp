// The class registry and the class calls of the API.
#include "platform/user/window_class.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/user/sys_colors.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Classes never move once registered: windows point at them.
std::vector<std::unique_ptr<WindowClass>>& registry() {
    // The vector may reallocate as it grows, but it holds only pointers, so each WindowClass keeps
    // its address.
    static auto* classes = new std::vector<std::unique_ptr<WindowClass>>();  // lives until exit
    return *classes;
}

// Folds a to z only; bytes outside that range, accented letters included, must match exactly.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

WindowClass* class_of(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr ? window->window_class : nullptr;
}

// The WORD fields behind the negative GCW_ indexes.
WORD* class_word_field(WindowClass& wc, int16_t index) {
    // Returns a pointer into the class so that GetClassWord and SetClassWord share one mapping.
    // The two extra-size indexes are left out, which makes them readable through GetClassWord but
    // refused by SetClassWord.
    switch (index) {
        case GCW_HCURSOR: return &wc.cursor;
        case GCW_HBRBACKGROUND: return &wc.background;
        case GCW_HICON: return &wc.icon;
        case GCW_HMODULE: return &wc.instance;
        case GCW_STYLE: return &wc.style;
        default: return nullptr;
    }
}

}  // namespace

WindowClass* find_class(LPCSTR name) {
    // An integer resource value is a small number carried in a pointer, not a string, so it must
    // be turned away before string_view reads through it.
    if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    const std::string_view wanted(name);
    for (auto& wc : registry()) {
        if (same_name(wc->name, wanted)) return wc.get();
    }
    return nullptr;
}

WindowClass* register_internal_class(const char* name, WNDPROC proc, UINT style, int background_colour) {
    // Registering the same name again returns the class already there and ignores the other
    // arguments, so repeated calls are harmless.
    if (WindowClass* existing = find_class(name)) return existing;
    auto wc = std::make_unique<WindowClass>();
    wc->name = name;
    wc->proc = proc;
    wc->style = style;
    wc->background_colour = background_colour;
    // Keeps the class out of reach of UnregisterClass and unregister_program_classes.
    wc->internal = true;
    registry().push_back(std::move(wc));
    return registry().back().get();
}

HBRUSH class_background_brush(const WindowClass& wc) {
    // A system colour index, when there is one, wins over the stored handle. Otherwise the handle
    // counts only if it really is a brush, and 0 means there is no background brush.
    if (wc.background_colour >= 0) return system_brush(wc.background_colour);
    return kernel::handle_kind(wc.background) == kernel::HandleKind::Brush ? wc.background : 0;
}

void unregister_program_classes() {
    auto& classes = registry();
    std::erase_if(classes, [](const std::unique_ptr<WindowClass>& wc) {
        // A class that still has windows stays, because each of them holds a raw pointer to it.
        return !wc->internal && wc->window_count == 0;
    });
}

}  // namespace user

using user::WindowClass;

BOOL RegisterClass(const WNDCLASS* lpWndClass) {
    if (lpWndClass == nullptr || lpWndClass->lpfnWndProc == nullptr) return FALSE;
    LPCSTR name = lpWndClass->lpszClassName;
    // The integer test must come before name[0], which would otherwise read from an address that
    // is only a number.
    if (name == nullptr || IS_INTRESOURCE(name) || name[0] == '\0') return FALSE;
    // Negative sizes must be stopped here: the cast to size_t further down would turn -1 into an
    // enormous length.
    if (lpWndClass->cbClsExtra < 0 || lpWndClass->cbWndExtra < 0) return FALSE;
    // Unlike register_internal_class, a name already taken is a failure, whether the program or an
    // internal class holds it and whatever its case.
    if (user::find_class(name) != nullptr) return FALSE;
    auto wc = std::make_unique<WindowClass>();
    wc->name = name;
    wc->style = lpWndClass->style;
    wc->proc = lpWndClass->lpfnWndProc;
    wc->class_extra_size = lpWndClass->cbClsExtra;
    wc->window_extra_size = lpWndClass->cbWndExtra;
    wc->instance = lpWndClass->hInstance;
    wc->icon = lpWndClass->hIcon;
    wc->cursor = lpWndClass->hCursor;
    wc->background = lpWndClass->hbrBackground;
    // A background that is no brush handle may be a system colour index + 1.
    HBRUSH background = lpWndClass->hbrBackground;
    // The handle kind is asked first, so a real brush with a small handle value is not mistaken
    // for a colour. A value of 6 that is no brush gives colour index 5.
    if (background != 0 && kernel::handle_kind(background) != kernel::HandleKind::Brush &&
        background <= COLOR_ENDCOLORS + 1) {
        wc->background_colour = background - 1;
    }
    if (lpWndClass->lpszMenuName != nullptr) {
        // The menu is kept either as a number in menu_id or as text in menu_name; GetClassInfo
        // tests menu_id first to tell which one to give back.
        if (IS_INTRESOURCE(lpWndClass->lpszMenuName)) {
            wc->menu_id = static_cast<WORD>(reinterpret_cast<uintptr_t>(lpWndClass->lpszMenuName));
        } else {
            wc->menu_name = lpWndClass->lpszMenuName;
        }
    }
    wc->extra.assign(static_cast<std::size_t>(lpWndClass->cbClsExtra), 0);
    user::registry().push_back(std::move(wc));
    return TRUE;
}

// The instance is ignored: class names form a single set shared by all instances.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE) {
    WindowClass* wc = user::find_class(lpClassName);
    if (wc == nullptr || wc->internal || wc->window_count > 0) return FALSE;
    // Matches by address and frees the class, so `wc` must not be used after this.
    std::erase_if(user::registry(), [wc](const std::unique_ptr<WindowClass>& p) { return p.get() == wc; });
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, LPWNDCLASS lpWndClass) {
    WindowClass* wc = user::find_class(lpClassName);
    if (wc == nullptr || lpWndClass == nullptr) return FALSE;
    lpWndClass->style = wc->style;
    lpWndClass->lpfnWndProc = wc->proc;
    lpWndClass->cbClsExtra = wc->class_extra_size;
    lpWndClass->cbWndExtra = wc->window_extra_size;
    lpWndClass->hInstance = wc->instance;
    lpWndClass->hIcon = wc->icon;
    lpWndClass->hCursor = wc->cursor;
    lpWndClass->hbrBackground = wc->background;
    lpWndClass->lpszMenuName = wc->menu_id != 0 ? MAKEINTRESOURCE(wc->menu_id)
                               : wc->menu_name.empty() ? nullptr
                                                       : wc->menu_name.c_str();
    // The name, like a textual menu name, points into the class's own storage and is good only
    // while the class stays registered.
    lpWndClass->lpszClassName = wc->name.c_str();
    return TRUE;
}

int16_t GetClassName(HWND hWnd, LPSTR lpClassName, int16_t nMaxCount) {
    WindowClass* wc = user::class_of(hWnd);
    if (wc == nullptr || lpClassName == nullptr || nMaxCount <= 0) return 0;
    // nMaxCount includes the terminator: with room for 5, "Button" is cut to "Butt" and 4 is
    // returned.
    std::size_t length = std::min<std::size_t>(wc->name.size(), static_cast<std::size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, wc->name.data(), length);
    lpClassName[length] = '\0';
    return static_cast<int16_t>(length);
}

WORD GetClassWord(HWND hWnd, int16_t nIndex) {
    WindowClass* wc = user::class_of(hWnd);
    if (wc == nullptr) return 0;
    if (nIndex >= 0) {
        // Both bytes of the word must lie inside the extra bytes. With 4 of them, index 2 is the
        // last accepted, since 3 + 2 exceeds 4.
        if (static_cast<std::size_t>(nIndex) + 2 > wc->extra.size()) return 0;
        // The low byte comes first: 0x34 followed by 0x12 reads as 0x1234. SetClassWord stores in
        // the same order.
        return static_cast<WORD>(wc->extra[nIndex] | (wc->extra[nIndex + 1] << 8));
    }
    if (nIndex == GCW_CBWNDEXTRA) return static_cast<WORD>(wc->window_extra_size);
    if (nIndex == GCW_CBCLSEXTRA) return static_cast<WORD>(wc->class_extra_size);
    WORD* field = user::class_word_field(*wc, nIndex);
    return field != nullptr ? *field : 0;
}

// Returns the previous word. A result of 0 can mean either failure or that the old value was 0.
// The change is made in the class itself, so every window of that class shares it.
WORD SetClassWord(HWND hWnd, int16_t nIndex, WORD wNewWord) {
    WindowClass* wc = user::class_of(hWnd);
    if (wc == nullptr) return 0;
    if (nIndex >= 0) {
        if (static_cast<std::size_t>(nIndex) + 2 > wc->extra.size()) return 0;
        WORD old = static_cast<WORD>(wc->extra[nIndex] | (wc->extra[nIndex + 1] << 8));
        wc->extra[nIndex] = static_cast<uint8_t>(wNewWord & 0xFF);
        wc->extra[nIndex + 1] = static_cast<uint8_t>(wNewWord >> 8);
        return old;
    }
    WORD* field = user::class_word_field(*wc, nIndex);
    if (field == nullptr) return 0;
    WORD old = *field;
    *field = wNewWord;
    return old;
}
