// The host's look at a modal dialog the moment before it is shown: its
// WM_INITDIALOG is done (its texts are set) and nothing of it is on the
// screen yet, so the screen still shows what the program drew beneath it.
// The --run report reads the benchmark's drawing there. One observer at a
// time; none by default.
#pragma once

#include "platform/api/types.h"

namespace dialog {

using OpenObserver = void (*)(HWND dialog);
void set_open_observer(OpenObserver observer);

// Called by DialogBox between WM_INITDIALOG and showing the dialog.
void notify_dialog_opening(HWND dialog);

}  // namespace dialog
