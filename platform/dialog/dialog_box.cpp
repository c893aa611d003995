// DialogBox and EndDialog: the modal dialog from its template to its end.
//
// DialogBox builds the dialog, disables the owner, shows the dialog and runs
// the dialog's own message loop (USER's modal loop): every message goes
// through IsDialogMessage (the dialog keyboard interface) or is dispatched,
// so the owner and every other window of the program are still served.
// Whenever the queue is empty the owner gets WM_ENTERIDLE (MSGF_DIALOGBOX,
// the dialog), unless the template says DS_NOIDLEMSG. EndDialog only marks
// the dialog; the loop ends after the current message, and the owner is
// enabled and the dialog destroyed before DialogBox returns (the owner is
// activated again as the dialog goes). A dialog that ends without EndDialog
// (the quit message, or destroyed by someone else) gives 0.
#include <memory>
#include <string>

#include "platform/api/kernel.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_create.h"
#include "platform/dialog/dialog_journal.h"
#include "platform/dialog/dialog_observer.h"
#include "platform/dialog/template_cache.h"
#include "platform/kernel/resources.h"
#include "platform/user/modal_loop.h"

namespace dialog {

namespace {

std::string template_display_name(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return name;
    std::string display = "#";
    display += std::to_string(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return display;
}

// A dialog's owner is a top-level window: a child given as owner stands for
// the top-level window it lies in.
HWND top_level_owner(HWND hwnd) {
    while (hwnd != 0 && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

bool loop_over(const DialogState& state) { return state.ended || state.destroyed; }

// The dialog's modal loop: USER's, with the dialog keyboard interface as its
// filter. A quit message ends it (and stays posted for the program's loop).
void run_dialog_loop(HWND dialog, DialogState& state, bool idle_messages) {
    if (loop_over(state)) return;
    user::run_modal_loop(idle_messages ? state.owner : 0, dialog, MSGF_DIALOGBOX, state.ended,
                         [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != 0; });
}

// The owner is enabled first, so that it can take the activation; the
// dialog is then destroyed, which hides it before the activation passes on:
// its saved screen bits go back first, and the owner's frame is redrawn
// active over them.
void end_dialog_window(HWND dialog, DialogState& state, bool owner_was_enabled) {
    if (owner_was_enabled) EnableWindow(state.owner, TRUE);
    if (!state.destroyed) DestroyWindow(dialog);
    detach_dialog_state(dialog);
}

}  // namespace

}  // namespace dialog

int16_t DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc,
                       LPARAM dwInitParam) {
    if (lpTemplateName == nullptr || lpDialogFunc == nullptr || !dialog::ensure_dialog_classes()) return -1;
    const auto bytes = kernel::find_resource(RT_DIALOG, lpTemplateName);
    if (bytes.empty()) return -1;
    const std::shared_ptr<const kernel::DialogTemplate> parsed = dialog::parsed_template(bytes);
    if (!parsed) return -1;

    dialog::DialogState state;
    state.proc = reinterpret_cast<DLGPROC>(lpDialogFunc);
    state.owner = dialog::top_level_owner(hWndParent);
    state.template_name = dialog::template_display_name(lpTemplateName);
    const HWND hDlg = dialog::create_dialog(hInstance, *parsed, state, dwInitParam);
    if (hDlg == 0) return -1;
    const bool opened = !state.destroyed;  // not destroyed by its own WM_INITDIALOG
    if (opened) {
        dialog::journal_dialog_open(hDlg, state);
        dialog::notify_dialog_opening(hDlg);
    }

    const bool owner_was_enabled = state.owner != 0 && IsWindowEnabled(state.owner);
    if (owner_was_enabled) EnableWindow(state.owner, FALSE);
    if (!dialog::loop_over(state)) ShowWindow(hDlg, SW_SHOWNORMAL);
    dialog::run_dialog_loop(hDlg, state, !(parsed->style & DS_NOIDLEMSG));
    dialog::end_dialog_window(hDlg, state, owner_was_enabled);

    const int16_t result = state.ended ? state.result : 0;
    if (opened) dialog::journal_dialog_end(hDlg, state, result);
    return result;
}

int16_t DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc) {
    return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

void EndDialog(HWND hDlg, int16_t nResult) {
    dialog::DialogState* state = dialog::dialog_state(hDlg);
    if (state == nullptr) return;
    state->ended = true;  // a second call before the loop ends changes the result
    state->result = nResult;
}
