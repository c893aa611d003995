// Building a dialog from its template: the dialog window, its controls in
// template order, the font, and WM_INITDIALOG with the first focus.
#pragma once

#include "platform/dialog/dialog_state.h"
#include "platform/kernel/resource_templates.h"

namespace dialog {

// Creates the dialog (hidden) and its controls, sends WM_SETFONT and
// WM_INITDIALOG, and gives the focus to the first tab stop when the dialog
// procedure answers nonzero. `state` must hold the procedure and the owner;
// it is attached to the window. 0 when the dialog or a control cannot be
// created (nothing is left behind then).
HWND create_dialog(HINSTANCE instance, const kernel::DialogTemplate& dialog_template, DialogState& state,
                   LPARAM init_param);

}  // namespace dialog
