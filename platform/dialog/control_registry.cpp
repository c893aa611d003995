// The window classes the dialog manager brings: the standard dialog class and
// the predefined controls, registered as global classes at first use.
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_state.h"
#include "platform/kernel/module.h"

namespace dialog {

namespace {

constexpr ControlClass kClasses[] = {
    {kDialogClassName, dialog_class_proc, DLGWINDOWEXTRA, CS_DBLCLKS | CS_SAVEBITS},
    {"BUTTON", button_proc, 4, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    {"STATIC", static_proc, 4, 0},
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
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = 0;  // every class here paints its whole client area
        wc.lpszClassName = entry.name;
        if (!RegisterClass(&wc)) return false;
    }
    return true;
}

}  // namespace dialog
