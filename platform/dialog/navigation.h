// Moving through a dialog's controls: in creation order, by tab stops, inside
// groups, and by mnemonic.
#pragma once

#include <vector>

#include "platform/api/dialog.h"

namespace dialog {

// The dialog's child windows in order (the order the template made them).
std::vector<HWND> dialog_children(HWND dialog);

// The controls of `control`'s group, in order: from the nearest WS_GROUP
// control at or before it to the one before the next WS_GROUP control.
// Empty when `control` is not a child of `dialog`.
std::vector<HWND> group_members(HWND dialog, HWND control);

// Visible and enabled by its own style bits, so a control of a dialog not
// shown yet counts too.
bool can_take_focus(HWND control);

// The control whose text carries the mnemonic `letter`, searching from the
// one after `from` and wrapping around; for a label (a static text or a
// group box), the tab stop after it (`by_label` then). control 0 when none does.
struct MnemonicTarget {
    HWND control = 0;
    bool by_label = false;
};
MnemonicTarget find_mnemonic_control(HWND dialog, HWND from, char letter);

}  // namespace dialog
