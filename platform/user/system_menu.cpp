// The system menu and GetSystemMenu.
#include "platform/user/system_menu.h"

#include "platform/user/menu.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Windows-1252 texts: "Größe ändern", "Schließen".
struct SystemItem {
    WORD command;
    const char* text;
};

constexpr SystemItem kRestore{SC_RESTORE, "&Wiederherstellen"};
constexpr SystemItem kMove{SC_MOVE, "&Verschieben"};
// The literal is split because a hex escape takes in every hex digit after it: the "e" following
// \xDF would otherwise become part of the number.
constexpr SystemItem kSize{SC_SIZE, "&Gr" "\xF6" "\xDF" "e " "\xE4" "ndern"};
constexpr SystemItem kMinimize{SC_MINIMIZE, "S&ymbol"};
constexpr SystemItem kMaximize{SC_MAXIMIZE, "Voll&bild"};
constexpr SystemItem kClose{SC_CLOSE, "&Schlie" "\xDF" "en\tAlt+F4"};

// The style decides which items exist, and update_system_menu only greys them later. A style
// changed after the menu is built does not add or remove items. Returns 0 if no menu could be
// created.
HMENU build_system_menu(const Window& window) {
    HMENU hmenu = create_menu(true);
    if (hmenu == 0) return 0;
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole value is compared;
    // a window with just a border does not pass.
    bool boxes = (window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0 && (window.style & WS_CAPTION) == WS_CAPTION;
    bool sizing = (window.style & WS_THICKFRAME) != 0;
    if (boxes) AppendMenu(hmenu, MF_STRING, kRestore.command, kRestore.text);
    AppendMenu(hmenu, MF_STRING, kMove.command, kMove.text);
    if (sizing) AppendMenu(hmenu, MF_STRING, kSize.command, kSize.text);
    if (boxes && (window.style & WS_MINIMIZEBOX) != 0) AppendMenu(hmenu, MF_STRING, kMinimize.command, kMinimize.text);
    if (boxes && (window.style & WS_MAXIMIZEBOX) != 0) AppendMenu(hmenu, MF_STRING, kMaximize.command, kMaximize.text);
    AppendMenu(hmenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hmenu, MF_STRING, kClose.command, kClose.text);
    if (Menu* menu = find_menu(hmenu)) menu->is_system = true;
    return hmenu;
}

void set_grayed(HMENU hmenu, WORD command, bool grayed) {
    EnableMenuItem(hmenu, command, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

HMENU system_menu_of(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || (window->style & WS_SYSMENU) == 0) return 0;
    // Covers both a menu not made yet and a stored handle whose menu has since been destroyed.
    if (find_menu(window->system_menu) == nullptr) window->system_menu = build_system_menu(*window);
    return window->system_menu;
}

void update_system_menu(HWND hwnd) {
    HMENU hmenu = system_menu_of(hwnd);
    Window* window = find_window(hwnd);
    if (hmenu == 0 || window == nullptr) return;
    // For a maximized window this leaves restoring and minimizing enabled and greys moving, sizing
    // and maximizing.
    bool normal = window->state == ShowState::Normal;
    set_grayed(hmenu, SC_RESTORE, normal);
    set_grayed(hmenu, SC_MOVE, window->zoomed());
    set_grayed(hmenu, SC_SIZE, !normal);
    set_grayed(hmenu, SC_MINIMIZE, window->iconic());
    set_grayed(hmenu, SC_MAXIMIZE, window->zoomed());
    bool no_close = window->window_class != nullptr && (window->window_class->style & CS_NOCLOSE) != 0;
    set_grayed(hmenu, SC_CLOSE, no_close);
}

}  // namespace user

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr) return 0;
    // Reverting drops the window's menu and returns 0; the next request builds a fresh one with
    // the default items.
    if (bRevert) {
        if (window->system_menu != 0) DestroyMenu(window->system_menu);
        window->system_menu = 0;
        return 0;
    }
    return user::system_menu_of(hWnd);
}
