// The system menu of a window, as German Windows 3.0 has it:
// "Wiederherstellen", "Verschieben", "Größe ändern", "Symbol", "Vollbild", a
// separator and "Schließen" (shown with Alt+F4), each only when the window's
// style allows it, greyed by the window's state.
#pragma once

#include "platform/api/user.h"

namespace user {

// The window's system menu, made on first use; 0 without WS_SYSMENU.
HMENU system_menu_of(HWND hwnd);

// Greys what the window's state does not allow right now.
void update_system_menu(HWND hwnd);

}  // namespace user
