// GetNextDlgTabItem, GetNextDlgGroupItem and the mnemonic search. Each walks
// the dialog's children in creation order, wrapping around.
#include "platform/dialog/navigation.h"

#include "platform/api/kernel.h"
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

bool is_class(HWND hwnd, const char* name) {
    char class_name[16] = {};
    GetClassName(hwnd, class_name, static_cast<int16_t>(sizeof(class_name)));
    return lstrcmpi(class_name, name) == 0;
}

// The controls whose text names the control after them: the statics that
// show their text, and group boxes (the buttons that call themselves static).
bool is_label(HWND hwnd) {
    if (!(SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) return false;
    const DWORD style = style_of(hwnd);
    if (is_class(hwnd, "BUTTON")) return true;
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

std::vector<HWND> group_members(HWND dialog, HWND control) {
    const std::vector<HWND> children = dialog_children(dialog);
    const int at = index_of(children, control);
    if (at < 0) return {};
    int first = at;
    while (first > 0 && !(style_of(children[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
    int end = first + 1;
    while (end < static_cast<int>(children.size()) && !(style_of(children[static_cast<std::size_t>(end)]) & WS_GROUP)) {
        ++end;
    }
    return std::vector<HWND>(children.begin() + first, children.begin() + end);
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
        if (is_label(child)) {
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
    const std::vector<HWND> group = dialog::group_members(hDlg, hCtl);
    const int at = dialog::index_of(group, hCtl);
    if (at < 0) return 0;
    const int size = static_cast<int>(group.size());
    const int direction = bPrevious ? -1 : 1;
    for (int step = 1; step < size; ++step) {
        const HWND child = group[static_cast<std::size_t>(((at + direction * step) % size + size) % size)];
        if (dialog::can_take_focus(child)) return child;
    }
    return hCtl;
}
