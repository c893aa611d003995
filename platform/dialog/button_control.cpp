// BUTTON: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons (the looks are button_paint.cpp). A button is pressed
// with the left mouse button or Space and sends BN_CLICKED to its parent
// when released over it; automatic check boxes and radio buttons change
// their own check state first. A group box takes no input: the mouse passes
// through it to the controls it frames.
#include "platform/dialog/button.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/navigation.h"

namespace dialog::button {

namespace {

constexpr LRESULT kButton = DLGC_BUTTON;

// The button types this system builds. BS_USERBUTTON, obsolete since
// Windows 3.0, is not among them.
constexpr ButtonType kButtonTypes[] = {
    {BS_PUSHBUTTON, Look::Push, kButton | DLGC_UNDEFPUSHBUTTON, 0, false},
    {BS_DEFPUSHBUTTON, Look::DefaultPush, kButton | DLGC_DEFPUSHBUTTON, 0, false},
    {BS_CHECKBOX, Look::Check, kButton, 2, false},
    {BS_AUTOCHECKBOX, Look::Check, kButton, 2, true},
    {BS_RADIOBUTTON, Look::Radio, kButton | DLGC_RADIOBUTTON, 2, false},
    {BS_3STATE, Look::Check, kButton, 3, false},
    {BS_AUTO3STATE, Look::Check, kButton, 3, true},
    {BS_GROUPBOX, Look::Group, DLGC_STATIC, 0, false},
    {BS_AUTORADIOBUTTON, Look::Radio, kButton | DLGC_RADIOBUTTON, 2, true},
    {BS_OWNERDRAW, Look::OwnerDraw, kButton, 0, false},
};

uint8_t style_type(HWND hwnd) { return static_cast<uint8_t>(GetWindowLong(hwnd, GWL_STYLE) & kTypeMask); }

// Shows a change of the state at once, as a button shows a press before the
// next message. An owner-drawn button asks its parent, naming what changed.
void show_change(HWND hwnd, UINT owner_draw_action) {
    const ButtonType* type = type_of(hwnd);
    if (type != nullptr && type->look == Look::OwnerDraw) {
        const HDC hdc = GetDC(hwnd);
        if (hdc == 0) return;
        send_draw_item(hwnd, hdc, owner_draw_action, state_of(hwnd));
        ReleaseDC(hwnd, hdc);
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void set_check(HWND hwnd, WPARAM value) {
    const ButtonType* type = type_of(hwnd);
    if (type == nullptr || type->check_states == 0) return;
    const WORD check = type->check_states == 3 ? static_cast<WORD>(value > 2 ? 2 : value) : (value != 0 ? 1 : 0);
    const WORD state = state_of(hwnd);
    const auto changed = static_cast<WORD>((state & ~kCheckMask) | (check << kCheckShift));
    if (changed == state) return;
    set_state(hwnd, changed);
    show_change(hwnd, ODA_DRAWENTIRE);
}

bool is_auto_radio(HWND hwnd) {
    return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) && style_type(hwnd) == BS_AUTORADIOBUTTON;
}

// What a click does to the check state of an automatic button: a check box
// steps to its next state; a radio button is checked and the other automatic
// radio buttons of its group are cleared.
void apply_automatic_check(HWND hwnd) {
    const ButtonType* type = type_of(hwnd);
    if (type == nullptr || !type->automatic) return;
    if (type->look == Look::Radio) {
        const ChildList siblings(GetParent(hwnd));
        for (HWND member : group_members(siblings, hwnd)) {
            if (member != hwnd && is_auto_radio(member)) SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        set_check(hwnd, BST_CHECKED);
        return;
    }
    set_check(hwnd, static_cast<WPARAM>((check_of(state_of(hwnd)) + 1) % type->check_states));
}

// Ends a press; on a click the check state changes and BN_CLICKED goes out
// (the parent may destroy the button while it handles it, so nothing of the
// button is touched after).
void release(HWND hwnd, WORD cleared, bool click) {
    set_state(hwnd, static_cast<WORD>(state_of(hwnd) & ~(cleared | kPressed)));
    show_change(hwnd, ODA_SELECT);
    if (!click) return;
    apply_automatic_check(hwnd);
    notify_parent(hwnd, BN_CLICKED);
}

void press(HWND hwnd, WORD flags) {
    set_state(hwnd, static_cast<WORD>(state_of(hwnd) | flags | kPressed));
    show_change(hwnd, ODA_SELECT);
}

void on_button_down(HWND hwnd) {
    set_dialog_focus(GetParent(hwnd), hwnd);
    SetCapture(hwnd);
    press(hwnd, kMouseDown);
}

void on_mouse_move(HWND hwnd, LPARAM lparam) {
    const WORD state = state_of(hwnd);
    if (!(state & kMouseDown)) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const bool inside = PtInRect(&client, MAKEPOINT(lparam)) != 0;
    if (inside == ((state & kPressed) != 0)) return;
    set_state(hwnd, static_cast<WORD>(inside ? state | kPressed : state & ~kPressed));
    show_change(hwnd, ODA_SELECT);
}

void on_button_up(HWND hwnd) {
    const WORD state = state_of(hwnd);
    if (!(state & kMouseDown)) return;
    ReleaseCapture();
    release(hwnd, kMouseDown, (state & kPressed) != 0);
}

void on_focus(HWND hwnd, bool gained) {
    const WORD state = state_of(hwnd);
    if (gained) {
        set_state(hwnd, static_cast<WORD>(state | kFocus));
        show_change(hwnd, ODA_FOCUS);
        return;
    }
    if (state & kMouseDown) ReleaseCapture();
    if (state & (kPressed | kMouseDown | kSpaceDown)) release(hwnd, kMouseDown | kSpaceDown, false);
    set_state(hwnd, static_cast<WORD>(state_of(hwnd) & ~kFocus));
    show_change(hwnd, ODA_FOCUS);
}

void on_paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    const WORD state = state_of(hwnd);
    if (const ButtonType* type = type_of(hwnd)) {
        switch (type->look) {
        case Look::Push:
        case Look::DefaultPush:
            paint_push(hwnd, hdc, state, type->look == Look::DefaultPush);
            break;
        case Look::Check:
        case Look::Radio:
            paint_check(hwnd, hdc, state, type->look == Look::Radio);
            break;
        case Look::Group:
            paint_group(hwnd, hdc);
            break;
        case Look::OwnerDraw:
            send_draw_item(hwnd, hdc, ODA_DRAWENTIRE, state);
            break;
        }
    }
    EndPaint(hwnd, &ps);
}

void on_set_style(HWND hwnd, WPARAM style, LPARAM redraw_now) {
    const intptr_t old = GetWindowLong(hwnd, GWL_STYLE);
    SetWindowLong(hwnd, GWL_STYLE, (old & ~static_cast<intptr_t>(kTypeMask)) | (style & kTypeMask));
    if (redraw_now) show_change(hwnd, ODA_DRAWENTIRE);
}

// The input a button takes; a group box takes none.
bool on_input(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        on_button_down(hwnd);
        return true;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, lparam);
        return true;
    case WM_LBUTTONUP:
        on_button_up(hwnd);
        return true;
    case WM_KEYDOWN:
        if (wparam != VK_SPACE || (state_of(hwnd) & (kSpaceDown | kMouseDown))) return false;
        press(hwnd, kSpaceDown);
        return true;
    case WM_KEYUP:
        if (wparam != VK_SPACE || !(state_of(hwnd) & kSpaceDown)) return false;
        release(hwnd, kSpaceDown, true);
        return true;
    case WM_CANCELMODE: {
        const WORD state = state_of(hwnd);
        if (state & kMouseDown) ReleaseCapture();
        release(hwnd, kMouseDown | kSpaceDown, false);
        return true;
    }
    }
    return false;
}

bool is_input(WORD message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_MOUSEMOVE ||
           message == WM_LBUTTONUP || message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CANCELMODE;
}

}  // namespace

const ButtonType* type_of(HWND hwnd) {
    const uint8_t type = style_type(hwnd);
    for (const ButtonType& entry : kButtonTypes) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

}  // namespace dialog::button

namespace dialog {

LRESULT button_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    using namespace button;
    const ButtonType* type = type_of(hwnd);
    const bool group = type != nullptr && type->look == Look::Group;
    if (is_input(message)) {
        if (group) return 0;
        if (on_input(hwnd, message, wparam, lparam)) return 0;
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    switch (message) {
    case WM_CREATE:
        return type != nullptr ? 0 : -1;  // a type this system does not build
    case WM_PAINT:
        on_paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting covers what each look shows
    case WM_NCHITTEST:
        if (group) return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        return type != nullptr ? type->dialog_code : DLGC_BUTTON;
    case WM_SETFOCUS:
        on_focus(hwnd, true);
        return 0;
    case WM_KILLFOCUS:
        on_focus(hwnd, false);
        return 0;
    case WM_ENABLE:
        show_change(hwnd, ODA_DRAWENTIRE);
        return 0;
    case WM_SETTEXT: {
        if (group) erase_group_text(hwnd);  // a shorter text must not leave the old one's ends
        const LRESULT result = DefWindowProc(hwnd, message, wparam, lparam);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return result;
    }
    case WM_SETFONT:
        SetWindowWord(hwnd, kFontIndex, wparam);
        if (lparam != 0) show_change(hwnd, ODA_DRAWENTIRE);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(hwnd, kFontIndex);
    case BM_GETSTATE: {
        const WORD state = state_of(hwnd);
        return check_of(state) | ((state & kPressed) ? BST_PUSHED : 0) | ((state & kFocus) ? BST_FOCUS : 0);
    }
    case BM_SETSTATE: {
        const WORD state = state_of(hwnd);
        const WORD changed = static_cast<WORD>(wparam ? state | kPressed : state & ~kPressed);
        if (changed != state) {
            set_state(hwnd, changed);
            show_change(hwnd, ODA_SELECT);
        }
        return 0;
    }
    case BM_SETSTYLE:
        on_set_style(hwnd, wparam, lparam);
        return 0;
    case BM_GETCHECK:
        return check_of(state_of(hwnd));
    case BM_SETCHECK:
        set_check(hwnd, wparam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
