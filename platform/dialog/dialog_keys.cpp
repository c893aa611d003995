// IsDialogMessage: the dialog keyboard interface. Tab and Shift+Tab move
// over the tab stops, the arrow keys inside a group, Return presses the
// default push button (or the push button with the focus), Escape is
// Cancel, and a mnemonic letter (with Alt, or alone where the control with
// the focus takes no characters) chooses its control. A control that wants
// a key (WM_GETDLGCODE) gets it instead.
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/navigation.h"

namespace dialog {

namespace {

constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

HWND focus_in(HWND dialog) {
    const HWND focus = GetFocus();
    return focus != 0 && IsChild(dialog, focus) ? focus : 0;
}

LRESULT dialog_code(HWND hwnd, const MSG* msg) {
    return hwnd != 0 ? SendMessage(hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

// Sends the command of a button as its click would, unless it is disabled
// (a disabled button's key does nothing).
void send_button_command(HWND dialog, int16_t id, HWND button) {
    if (button != 0 && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(button, BN_CLICKED));
}

void press_default_button(HWND dialog) {
    const HWND focus = focus_in(dialog);
    if (focus != 0 && (dialog_code(focus, nullptr) & kPushButtonCodes)) {
        send_button_command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    const auto answer = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    const auto id = static_cast<int16_t>(HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK);
    send_button_command(dialog, id, GetDlgItem(dialog, id));
}

void move_focus(HWND dialog, HWND target) {
    if (target != 0) select_dialog_control(dialog, target);
}

// The arrow keys move to the next control of the group that takes input:
// labels and group boxes are passed over.
HWND next_in_group(HWND dialog, HWND from, bool previous) {
    HWND next = from;
    const ChildList children(dialog);
    for (std::size_t step = group_members(children, from).size(); step > 0; --step) {
        next = GetNextDlgGroupItem(dialog, next, previous);
        if (next == 0 || next == from) break;
        if (!(dialog_code(next, nullptr) & DLGC_STATIC)) return next;
    }
    return from;
}

bool on_key_down(HWND dialog, const MSG& msg) {
    const LRESULT code = dialog_code(msg.hwnd, &msg);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        move_focus(dialog, GetNextDlgTabItem(dialog, focus_in(dialog), GetKeyState(VK_SHIFT) < 0));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return false;
        const HWND focus = focus_in(dialog);
        if (focus != 0) {
            const HWND next = next_in_group(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
            if (next != focus) move_focus(dialog, next);
        }
        return true;
    }
    case VK_RETURN:
        press_default_button(dialog);
        return true;
    case VK_ESCAPE:
        send_button_command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    }
    return false;
}

// A mnemonic: a push button that carries it is pressed; any other control,
// and the control a label names, gets the focus.
bool on_char(HWND dialog, const MSG& msg, bool with_alt) {
    if (!with_alt && (dialog_code(msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))) return false;
    const char letter = static_cast<char>(msg.wParam & 0xFF);
    if (static_cast<unsigned char>(letter) <= ' ') return false;
    const MnemonicTarget target = find_mnemonic_control(dialog, focus_in(dialog), letter);
    if (target.control == 0) return false;
    move_focus(dialog, target.control);
    if (!target.by_label && (dialog_code(target.control, nullptr) & kPushButtonCodes)) {
        send_button_command(dialog, GetDlgCtrlID(target.control), target.control);
    }
    return true;
}

}  // namespace

}  // namespace dialog

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    if (lpMsg == nullptr || hDlg == 0 || !IsWindow(hDlg)) return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
    switch (lpMsg->message) {
    case WM_KEYDOWN:
        if (dialog::on_key_down(hDlg, *lpMsg)) return TRUE;
        break;
    case WM_CHAR:
        if (dialog::on_char(hDlg, *lpMsg, false)) return TRUE;
        break;
    case WM_SYSCHAR:
        if (dialog::on_char(hDlg, *lpMsg, true)) return TRUE;
        break;
    }
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    return TRUE;
}
