// The window classes the dialog manager brings: the standard dialog class and
// the predefined controls, registered as global classes at first use.
#include "platform/dialog/combo.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_state.h"
#include "platform/kernel/module.h"

namespace dialog {

namespace {

// The controls that keep more than a few words keep it in tables of their
// own (control_state.h), so they reserve no extra bytes. The dropped list of
// a combo box holds its combo box's handle.
const ControlClass kClasses[] = {
    {kDialogClassName, dialog_class_proc, DLGWINDOWEXTRA, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
    {"BUTTON", button_proc, 4, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
    {"STATIC", static_proc, 4, 0, IDC_ARROW},
    {"EDIT", edit_proc, 0, 0, IDC_IBEAM},
    {"SCROLLBAR", scrollbar_proc, 0, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
    {"COMBOBOX", combo_proc, 0, CS_DBLCLKS, IDC_ARROW},
    {combo::kListClassName, combo_list_proc, 2, CS_SAVEBITS, IDC_ARROW},
};

}  // namespace

bool ensure_dialog_classes() {
    const HINSTANCE instance = kernel::program_instance();
    for (const ControlClass& entry : kClasses) {
        WNDCLASS existing;
        if (GetClassInfo(instance, entry.name, &existing)) continue;
        WNDCLASS wc = {};
        wc.style = entry.class_style | CS_GLOBALCLASS;
        wc.lpfnWndProc = entry.proc;
        wc.cbWndExtra = entry.extra_bytes;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(0, entry.cursor);
        wc.hbrBackground = 0;  // every class here paints its whole client area
        wc.lpszClassName = entry.name;
        if (!RegisterClass(&wc)) return false;
    }
    return true;
}

}  // namespace dialog
