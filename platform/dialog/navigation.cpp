// GetNextDlgTabItem, GetNextDlgGroupItem and the mnemonic search. Each walks
// the dialog's children in creation order, wrapping around.
#include "platform/dialog/navigation.h"

#include <algorithm>

#include "platform/api/kernel.h"
#include "platform/dialog/controls.h"

namespace dialog {

namespace {

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool is_class(HWND hwnd, const char* name) {
    // Starts zeroed, so a failed GetClassName leaves an empty name that matches no class asked for
    // here. A name of more than 15 characters is cut short.
    char class_name[16] = {};
    GetClassName(hwnd, class_name, static_cast<int16_t>(sizeof(class_name)));
    return lstrcmpi(class_name, name) == 0;
}

// The controls whose text names the control after them: the statics that
// show their text, and group boxes (the buttons that call themselves static).
bool is_label(HWND hwnd) {
    if (!(SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) return false;
    const DWORD style = style_of(hwnd);
    // Buttons must be settled before the SS_ tests, because their low style bits hold BS_ types:
    // BS_GROUPBOX is 7, which would read as SS_BLACKFRAME and be refused.
    if (is_class(hwnd, "BUTTON")) return true;
    if (style & SS_NOPREFIX) return false;
    const DWORD type = style & 0x0F;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

}  // namespace

ChildList::ChildList(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) push_back(child);
}

int ChildList::index_of(HWND hwnd) const {
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == hwnd) return static_cast<int>(i);
    }
    return -1;
}

std::span<const HWND> group_members(const ChildList& children, HWND control) {
    const int at = children.index_of(control);
    if (at < 0) return {};
    int first = at;
    while (first > 0 && !(style_of(children[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
    // Starting one past `first` keeps the leader's own WS_GROUP from ending its group. With
    // WS_GROUP on controls 0 and 3 of 5, control 4 gives first 3 and end 5. The result is a view
    // into `children`, which must outlive it.
    int end = first + 1;
    while (end < static_cast<int>(children.size()) && !(style_of(children[static_cast<std::size_t>(end)]) & WS_GROUP)) {
        ++end;
    }
    return children.all().subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
}

bool can_take_focus(HWND control) {
    return (style_of(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

MnemonicTarget find_mnemonic_control(HWND dialog, HWND from, char letter) {
    const ChildList children(dialog);
    const int count = static_cast<int>(children.size());
    // -1 when `from` is not a child, so step 1 lands on index 0. With 5 children and start 3 the
    // order is 4, 0, 1, 2, 3: `from` comes last, so repeating a letter cycles through the controls
    // that share it.
    const int start = children.index_of(from);
    for (int step = 1; step <= count; ++step) {
        const HWND child = children[static_cast<std::size_t>((start + step + count) % count)];
        if (!(style_of(child) & WS_VISIBLE)) continue;
        const char mnemonic = mnemonic_of(WindowText(child).view());
        if (mnemonic == 0 || !same_letter(mnemonic, letter)) continue;
        if (is_label(child)) {
            // A label names the control after it.
            const HWND next = GetNextDlgTabItem(dialog, child, FALSE);
            // GetNextDlgTabItem hands back `child` itself when there is no tab stop, so that
            // answer means the label names nothing and the search goes on.
            if (next != 0 && next != child) return {next, true};
            continue;
        }
        if (can_take_focus(child)) return {child, false};
    }
    return {};
}

// The first control in order that takes the focus by Tab; the children
// are read only up to it (the usual dialog's first control is one).
HWND first_tab_stop(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((style_of(child) & WS_TABSTOP) && can_take_focus(child)) return child;
    }
    return 0;
}

}  // namespace dialog

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (hCtl == 0 && !bPrevious) return dialog::first_tab_stop(hDlg);
    const dialog::ChildList children(hDlg);
    const int count = static_cast<int>(children.size());
    if (count == 0) return 0;
    int start = children.index_of(hCtl);
    // A start just outside the list makes the first step land on its last child going back, or its
    // first going forward.
    if (start < 0) start = bPrevious ? count : -1;
    const int direction = bPrevious ? -1 : 1;
    for (int step = 1; step <= count; ++step) {
        // % keeps the sign of a negative dividend, hence the added count: going back from 0 among
        // 4 gives -1, then 3.
        const HWND child = children[static_cast<std::size_t>(((start + direction * step) % count + count) % count)];
        if ((dialog::style_of(child) & WS_TABSTOP) && dialog::can_take_focus(child)) return child;
    }
    return children.index_of(hCtl) >= 0 ? hCtl : 0;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    const dialog::ChildList children(hDlg);
    const std::span<const HWND> group = dialog::group_members(children, hCtl);
    const auto found = std::ranges::find(group, hCtl);
    if (found == group.end()) return 0;
    const int at = static_cast<int>(found - group.begin());
    const int size = static_cast<int>(group.size());
    const int direction = bPrevious ? -1 : 1;
    // Stops short of a full circle, so `hCtl` is never tested and is the answer when no other
    // member can take the focus. WS_TABSTOP plays no part, and labels are left for next_in_group
    // to pass over.
    for (int step = 1; step < size; ++step) {
        const HWND child = group[static_cast<std::size_t>(((at + direction * step) % size + size) % size)];
        if (dialog::can_take_focus(child)) return child;
    }
    return hCtl;
}
