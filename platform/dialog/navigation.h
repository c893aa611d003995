// Moving through a dialog's controls: in creation order, by tab stops, inside
// groups, and by mnemonic.
#pragma once

#include <vector>

#include "platform/api/dialog.h"

namespace dialog {

// The dialog's child windows in order (the order the template made them).
std::vector<HWND> dialog_children(HWND dialog);

// Visible and enabled by its own style bits, so a control of a dialog not
// shown yet counts too.
bool can_take_focus(HWND control);

// The control whose text carries the mnemonic `letter`, searching from the
// one after `from` and wrapping around; for a static label, the tab stop
// after it (`by_label` then). control 0 when none does.
struct MnemonicTarget {
    HWND control = 0;
    bool by_label = false;
};
MnemonicTarget find_mnemonic_control(HWND dialog, HWND from, char letter);

}  // namespace dialog
