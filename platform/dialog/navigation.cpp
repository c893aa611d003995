// GetNextDlgTabItem, GetNextDlgGroupItem and the mnemonic search. Each walks
// the dialog's children in creation order, wrapping around.
#include "platform/dialog/navigation.h"

#include "platform/dialog/controls.h"

namespace dialog {

namespace {

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

int index_of(const std::vector<HWND>& children, HWND hwnd) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == hwnd) return static_cast<int>(i);
    }
    return -1;
}

// The statics whose text is shown (and so may carry a mnemonic).
bool is_text_static(HWND hwnd) {
    if (!(SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) return false;
    const DWORD style = style_of(hwnd);
    if (style & SS_NOPREFIX) return false;
    const DWORD type = style & 0x0F;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

}  // namespace

std::vector<HWND> dialog_children(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

bool can_take_focus(HWND control) {
    return (style_of(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

MnemonicTarget find_mnemonic_control(HWND dialog, HWND from, char letter) {
    const std::vector<HWND> children = dialog_children(dialog);
    const int count = static_cast<int>(children.size());
    const int start = index_of(children, from);
    for (int step = 1; step <= count; ++step) {
        const HWND child = children[static_cast<std::size_t>((start + step + count) % count)];
        if (!(style_of(child) & WS_VISIBLE)) continue;
        const char mnemonic = mnemonic_of(window_text(child));
        if (mnemonic == 0 || !same_letter(mnemonic, letter)) continue;
        if (is_text_static(child)) {
            // A label names the control after it.
            const HWND next = GetNextDlgTabItem(dialog, child, FALSE);
            if (next != 0 && next != child) return {next, true};
            continue;
        }
        if (can_take_focus(child)) return {child, false};
    }
    return {};
}

}  // namespace dialog

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    const std::vector<HWND> children = dialog::dialog_children(hDlg);
    const int count = static_cast<int>(children.size());
    if (count == 0) return 0;
    int start = dialog::index_of(children, hCtl);
    if (start < 0) start = bPrevious ? count : -1;
    const int direction = bPrevious ? -1 : 1;
    for (int step = 1; step <= count; ++step) {
        const HWND child = children[static_cast<std::size_t>(((start + direction * step) % count + count) % count)];
        if ((dialog::style_of(child) & WS_TABSTOP) && dialog::can_take_focus(child)) return child;
    }
    return dialog::index_of(children, hCtl) >= 0 ? hCtl : 0;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    const std::vector<HWND> children = dialog::dialog_children(hDlg);
    const int at = dialog::index_of(children, hCtl);
    if (at < 0) return 0;
    // The group runs from the nearest WS_GROUP control at or before hCtl to
    // the control before the next WS_GROUP one.
    int first = at;
    while (first > 0 && !(dialog::style_of(children[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
    int end = first + 1;
    while (end < static_cast<int>(children.size()) &&
           !(dialog::style_of(children[static_cast<std::size_t>(end)]) & WS_GROUP)) {
        ++end;
    }
    const int size = end - first;
    const int direction = bPrevious ? -1 : 1;
    for (int step = 1; step < size; ++step) {
        const int index = first + (((at - first) + direction * step) % size + size) % size;
        const HWND child = children[static_cast<std::size_t>(index)];
        if (dialog::can_take_focus(child)) return child;
    }
    return hCtl;
}
