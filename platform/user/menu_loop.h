// The modal menu loop of a window's menu bar and system menu.
//
// Entered by a click on the menu bar or system-menu box (SC_MOUSEMENU) or by
// the keyboard (SC_KEYMENU: Alt or F10 alone, Alt+Space for the system menu,
// Alt with a mnemonic). It sends WM_INITMENU once, WM_INITMENUPOPUP before a
// popup opens, WM_MENUSELECT as the highlight moves, and WM_ENTERIDLE
// (MSGF_MENU, lParam the innermost popup window) whenever the queue is
// empty. It takes every key message in the queue, also one posted to the
// window (a posted VK_RETURN chooses the highlighted item), and dispatches
// everything else. A chosen item is posted as WM_COMMAND (or WM_SYSCOMMAND
// for the system menu) with lParam 0 once the loop has ended.
#pragma once

#include "platform/api/user.h"
#include "platform/gdi/geometry.h"

namespace user {

void run_menu_loop_from_mouse(HWND hwnd, int16_t hit, gdi::Point screen_point);
void run_menu_loop_from_key(HWND hwnd, char key);

// The window whose menu loop runs, or 0.
HWND menu_loop_owner();

}  // namespace user
