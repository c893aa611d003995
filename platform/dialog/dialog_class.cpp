// The standard dialog class: DefDlgProc hands every message to the dialog
// procedure first and does the default processing of what it leaves:
// colours and background, the font, the default push button, focus on
// activation, and WM_CLOSE as Cancel. The table of open dialogs lives here.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/navigation.h"

namespace dialog {

namespace {

std::vector<std::pair<HWND, DialogState*>>& open_dialogs() {
    static std::vector<std::pair<HWND, DialogState*>> dialogs;
    return dialogs;
}

// Messages whose answer is the dialog procedure's value itself.
bool answers_with_value(WORD message) {
    return message == WM_INITDIALOG || message == WM_CTLCOLOR || message == WM_QUERYDRAGICON ||
           message == WM_GETDLGCODE;
}

bool is_push_button(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Gives the focus back to the control that had it, or to the first tab
// stop; a dialog without one takes the focus itself, so its keys still come.
void restore_focus(HWND dialog, DialogState& state) {
    HWND target = state.saved_focus;
    if (target == 0 || !IsChild(dialog, target) || !can_take_focus(target)) {
        target = GetNextDlgTabItem(dialog, 0, FALSE);
        if (target != 0) {
            select_dialog_control(dialog, target);
            return;
        }
    }
    if (target != 0) {
        set_dialog_focus(dialog, target);
    } else if (GetFocus() != dialog) {
        SetFocus(dialog);
    }
}

void on_activate(HWND dialog, DialogState& state, WPARAM activation) {
    if (activation == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != 0 && IsChild(dialog, focus)) state.saved_focus = focus;
        return;
    }
    restore_focus(dialog, state);
}

void on_next_control(HWND dialog, WPARAM wparam, LPARAM lparam) {
    HWND target;
    if (LOWORD(lparam) != 0) {
        target = static_cast<HWND>(wparam);
    } else {
        HWND focus = GetFocus();
        if (focus != 0 && !IsChild(dialog, focus)) focus = 0;
        target = GetNextDlgTabItem(dialog, focus, wparam != 0);
    }
    if (target != 0 && IsChild(dialog, target)) select_dialog_control(dialog, target);
}

// WM_CLOSE asks for Cancel, as Escape does, unless Cancel is disabled.
void on_close(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != 0 && !IsWindowEnabled(cancel)) return;
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

LRESULT on_erase_background(HWND dialog, HDC hdc) {
    const auto brush = static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELONG(dialog, CTLCOLOR_DLG)));
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(hdc, &client, brush != 0 ? brush : system_colour_brush(COLOR_WINDOW));
    return 1;
}

// The control with the dialog's default id, or 0 when there is none.
HWND default_button_of(HWND dialog, const DialogState* state) {
    return state != nullptr && state->default_id != 0 ? GetDlgItem(dialog, static_cast<int16_t>(state->default_id)) : 0;
}

LRESULT default_processing(HWND dialog, DialogState* state, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ERASEBKGND:
        return on_erase_background(dialog, static_cast<HDC>(wparam));
    case WM_CTLCOLOR:
        // The window colours for every kind of control but the scroll bar,
        // whose shaft has a colour of its own.
        SetTextColor(static_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(static_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
        return system_colour_brush(HIWORD(lparam) == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
    case WM_CLOSE:
        on_close(dialog);
        return 0;
    case WM_NEXTDLGCTL:
        on_next_control(dialog, wparam, lparam);
        return 0;
    case WM_GETDLGCODE:
        return 0;
    }
    if (state != nullptr) {
        switch (message) {
        case WM_SETFONT:
            state->font = static_cast<HFONT>(wparam);
            return 0;
        case WM_GETFONT:
            return state->font;
        case WM_ACTIVATE:
            on_activate(dialog, *state, wparam);
            return 0;
        case WM_SETFOCUS:
            restore_focus(dialog, *state);
            return 0;
        case DM_GETDEFID:
            return state->default_id != 0 ? MAKELONG(state->default_id, DC_HASDEFID) : 0;
        case DM_SETDEFID: {
            const HWND previous = default_button_of(dialog, state);
            state->default_id = wparam;
            const HWND focus = GetFocus();
            update_default_button_look(dialog, focus != 0 && IsChild(dialog, focus) ? focus : 0, previous);
            return TRUE;
        }
        }
    }
    return DefWindowProc(dialog, message, wparam, lparam);
}

}  // namespace

DialogState* dialog_state(HWND hwnd) {
    for (const auto& [window, state] : open_dialogs()) {
        if (window == hwnd) return state;
    }
    return nullptr;
}

void attach_dialog_state(HWND hwnd, DialogState* state) {
    detach_dialog_state(hwnd);
    open_dialogs().emplace_back(hwnd, state);
}

void detach_dialog_state(HWND hwnd) {
    auto& dialogs = open_dialogs();
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(), [hwnd](const auto& entry) { return entry.first == hwnd; }),
                  dialogs.end());
}

// Only the button the focus leaves, the one it comes to and the default
// button can change their look as the focus moves, so only they are asked
// what they are (WM_GETDLGCODE), not every control of the dialog.
void update_default_button_look(HWND dialog, HWND focus, HWND previous) {
    const DialogState* state = dialog_state(dialog);
    const HWND default_button = default_button_of(dialog, state);
    const bool focus_is_push = focus != 0 && is_push_button(SendMessage(focus, WM_GETDLGCODE, 0, 0));
    const HWND candidates[] = {previous, focus, default_button};
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        const HWND button = candidates[i];
        if (button == 0 || !IsChild(dialog, button) ||
            std::find(candidates, candidates + i, button) != candidates + i) {
            continue;
        }
        const LRESULT code = SendMessage(button, WM_GETDLGCODE, 0, 0);
        if (!is_push_button(code)) continue;
        const bool wanted = focus_is_push ? button == focus : button == default_button;
        const bool shown = (code & DLGC_DEFPUSHBUTTON) != 0;
        if (wanted != shown) SendMessage(button, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void set_dialog_focus(HWND dialog, HWND control) {
    if (dialog_state(dialog) != nullptr) {
        const HWND previous = GetFocus();
        update_default_button_look(dialog, control, previous != control ? previous : 0);
    }
    SetFocus(control);
}

void select_dialog_control(HWND dialog, HWND control) {
    set_dialog_focus(dialog, control);
    if (GetFocus() == control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, -1));
    }
}

LRESULT dialog_class_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    return DefDlgProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog

LRESULT DefDlgProc(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    dialog::DialogState* state = dialog::dialog_state(hDlg);
    BOOL answer = 0;
    if (state != nullptr && state->proc != nullptr) answer = state->proc(hDlg, wMsg, wParam, lParam);
    if (wMsg == WM_NCDESTROY && state != nullptr) {
        // Whatever the procedure answered, the dialog is gone.
        state->destroyed = true;
        dialog::detach_dialog_state(hDlg);
    }
    if (answer != 0) {
        // A brush handle comes back in the 16-bit BOOL; keep its bits.
        if (wMsg == WM_CTLCOLOR || wMsg == WM_QUERYDRAGICON) return static_cast<WORD>(answer);
        return dialog::answers_with_value(wMsg) ? answer : TRUE;
    }
    if (!IsWindow(hDlg)) return 0;  // the procedure destroyed the dialog
    if (wMsg == WM_INITDIALOG) return 0;
    return dialog::default_processing(hDlg, dialog::dialog_state(hDlg), wMsg, wParam, lParam);
}
