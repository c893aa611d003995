/*
 * Holds one process-wide callback and, when one is set, calls it with the dialog being opened.
 */
#include "platform/dialog/dialog_observer.h"

namespace dialog {
namespace {

OpenObserver g_observer = nullptr;

}  // namespace

void set_open_observer(OpenObserver observer) { g_observer = observer; }

void notify_dialog_opening(HWND dialog) {
    if (g_observer != nullptr) g_observer(dialog);
}

}  // namespace dialog
