// The dialog manager's journal events (a contract of the end-to-end tests):
//   dialog-open  {hwnd, template, caption, controls: [{id, class, text}]}
//                written once WM_INITDIALOG is done, so the texts are those
//                the dialog procedure set;
//   dialog-end   {hwnd, template, result}.
#pragma once

#include "platform/dialog/dialog_state.h"

namespace dialog {

void journal_dialog_open(HWND dialog, const DialogState& state);
void journal_dialog_end(HWND dialog, const DialogState& state, int16_t result);

}  // namespace dialog
