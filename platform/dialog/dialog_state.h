// What the dialog manager keeps for each open dialog: DialogBox owns the
// state for the length of the dialog, and a small table ties the dialog's
// window to it from creation until WM_NCDESTROY (or DialogBox's end). A
// table rather than the window's extra bytes, so that no window of another
// class is ever taken for a dialog.
#pragma once

#include <cstdint>
#include <string>

#include "platform/api/dialog.h"

namespace dialog {

// The standard dialog class: templates that name no class get it.
inline constexpr const char* kDialogClassName = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    HWND owner = 0;
    std::string template_name;  // as the journal names it
    HFONT font = 0;             // WM_SETFONT's font; 0 is the System font
    int16_t unit_width = 0;     // the font's base units: 4 and 8 dialog units
    int16_t unit_height = 0;
    uint16_t default_id = 0;    // the default push button's id; 0 for none
    HWND saved_focus = 0;       // the control that gets the focus back on activation
    bool ended = false;         // EndDialog was called
    bool destroyed = false;     // the window is gone (WM_NCDESTROY)
    int16_t result = 0;
};

// The state of a dialog window of this manager, or nullptr.
DialogState* dialog_state(HWND hwnd);
void attach_dialog_state(HWND hwnd, DialogState* state);
void detach_dialog_state(HWND hwnd);

// Gives the focus to a control of a dialog, moving the default-button look
// along: a push button with the focus looks default, and when the focus is
// elsewhere the dialog's default push button does. For a window that is not
// a dialog it only sets the focus.
void set_dialog_focus(HWND dialog, HWND control);

// Gives the focus to a control the dialog manager chose (by Tab, the arrow
// keys, a mnemonic, WM_NEXTDLGCTL or as the first focus): as
// set_dialog_focus, and a control that takes a selection (DLGC_HASSETSEL:
// an edit) has its whole text selected, so typing replaces it.
void select_dialog_control(HWND dialog, HWND control);

// Makes the push buttons' looks agree with the focus and the default id as
// the focus comes to `focus` (0: not in the dialog); `previous` is the
// button that may show the default look until now besides those two (the
// control the focus leaves, or the old default button), or 0.
void update_default_button_look(HWND dialog, HWND focus, HWND previous);

}  // namespace dialog
