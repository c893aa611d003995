// Moving through a dialog's controls: in creation order, by tab stops, inside
// groups, and by mnemonic.
#pragma once

#include <span>

#include "platform/api/dialog.h"
#include "platform/kernel/handle_list.h"

namespace dialog {

// The dialog's child windows in order (the order the template made them),
// read when the list is made; a template's controls (255 at most) need no
// heap.
class ChildList : public kernel::HandleList<256> {
public:
    explicit ChildList(HWND dialog);
    // The position of `hwnd` in the list, -1 when it is not there.
    int index_of(HWND hwnd) const;
};

// The controls of `control`'s group, in order: from the nearest WS_GROUP
// control at or before it to the one before the next WS_GROUP control.
// Empty when `control` is not in `children`.
std::span<const HWND> group_members(const ChildList& children, HWND control);

// The first tab stop that can take the focus, 0 when there is none: what
// GetNextDlgTabItem(dialog, 0, FALSE) answers.
HWND first_tab_stop(HWND dialog);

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
