// create_dialog: the dialog window and its controls from a parsed template.
//
// Positions and sizes are dialog units. The template gives the dialog's
// client area: its top-left relative to the owner's client area (the
// screen with DS_ABSALIGN) and its size; the frame and caption are added
// around it, and the whole is kept on the screen where it fits.
#include "platform/dialog/dialog_create.h"

#include "platform/api/kernel.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_units.h"
#include "platform/dialog/navigation.h"

namespace dialog {

namespace {

constexpr DWORD kButtonTypeMask = 0x0F;

// The font a template names: 0 for none (the System font). FIXME: GDI makes
// only its stock fonts yet, so a template may name the System font alone;
// any other face refuses the dialog (`ok` false) rather than show it wrong.
HFONT template_font(const kernel::DialogTemplate& t, bool& ok) {
    ok = true;
    if (!t.has_font) return 0;
    if (lstrcmpi(t.face_name.c_str(), "System") == 0) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    ok = false;
    return 0;
}

HMENU template_menu(HINSTANCE instance, const kernel::DialogTemplate& t) {
    if (t.menu_id != 0) return LoadMenu(instance, MAKEINTRESOURCE(t.menu_id));
    if (!t.menu_name.empty()) return LoadMenu(instance, t.menu_name.c_str());
    return 0;
}

int16_t clamp_into(int position, int size, int screen) {
    if (position + size > screen) position = screen - size;
    if (position < 0) position = 0;
    return static_cast<int16_t>(position);
}

// Sizes the window so its client area is exactly `client` (screen
// coordinates), whatever frame and caption the window manager gives it.
void place_dialog(HWND dialog, const RECT& client) {
    RECT window_rect, client_rect;
    GetWindowRect(dialog, &window_rect);
    GetClientRect(dialog, &client_rect);
    POINT client_origin = {0, 0};
    ClientToScreen(dialog, &client_origin);
    const int left = client.left - (client_origin.x - window_rect.left);
    const int top = client.top - (client_origin.y - window_rect.top);
    const int width = (client.right - client.left) + (window_rect.right - window_rect.left) - client_rect.right;
    const int height = (client.bottom - client.top) + (window_rect.bottom - window_rect.top) - client_rect.bottom;
    SetWindowPos(dialog, 0, clamp_into(left, width, GetSystemMetrics(SM_CXSCREEN)),
                 clamp_into(top, height, GetSystemMetrics(SM_CYSCREEN)), static_cast<int16_t>(width),
                 static_cast<int16_t>(height), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

HWND create_window(HINSTANCE instance, const kernel::DialogTemplate& t, const DialogState& state,
                   const BaseUnits& units) {
    POINT origin = {x_pixels(t.x, units), y_pixels(t.y, units)};
    if (!(t.style & DS_ABSALIGN) && state.owner != 0) ClientToScreen(state.owner, &origin);
    const int16_t width = x_pixels(t.cx, units), height = y_pixels(t.cy, units);
    const DWORD ex_style = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    const char* class_name = t.class_name.empty() ? kDialogClassName : t.class_name.c_str();
    const HMENU menu = template_menu(instance, t);
    // Created hidden: DialogBox shows it once WM_INITDIALOG is done.
    const HWND dialog = CreateWindowEx(ex_style, class_name, t.caption.c_str(), t.style & ~WS_VISIBLE, origin.x,
                                       origin.y, width, height, state.owner, menu, instance, nullptr);
    if (dialog == 0) {
        if (menu != 0) DestroyMenu(menu);
        return 0;
    }
    const RECT client = {origin.x, origin.y, static_cast<int16_t>(origin.x + width),
                         static_cast<int16_t>(origin.y + height)};
    place_dialog(dialog, client);
    return dialog;
}

bool create_controls(HWND dialog, HINSTANCE instance, const kernel::DialogTemplate& t, DialogState& state,
                     const BaseUnits& units) {
    for (const kernel::DialogControl& c : t.controls) {
        // A control is a child of the dialog, whatever its template says.
        const DWORD style = (c.style & ~WS_POPUP) | WS_CHILD;
        void* creation = c.creation_data.empty() ? nullptr : const_cast<uint8_t*>(c.creation_data.data());
        const HWND control =
            CreateWindow(c.class_name.c_str(), c.text.c_str(), style, x_pixels(c.x, units), y_pixels(c.y, units),
                         x_pixels(c.cx, units), y_pixels(c.cy, units), dialog, c.id, instance, creation);
        if (control == 0) return false;
        if (state.font != 0) SendMessage(control, WM_SETFONT, state.font, 0);
        if (state.default_id == 0 && lstrcmpi(c.class_name.c_str(), "BUTTON") == 0 &&
            (c.style & kButtonTypeMask) == BS_DEFPUSHBUTTON) {
            state.default_id = c.id;
        }
    }
    return true;
}

}  // namespace

HWND create_dialog(HINSTANCE instance, const kernel::DialogTemplate& t, DialogState& state, LPARAM init_param) {
    bool font_ok = true;
    const HFONT font = template_font(t, font_ok);
    if (!font_ok) return 0;
    const BaseUnits units = font_base_units(font);
    if (units.width <= 0 || units.height <= 0) return 0;
    state.unit_width = units.width;
    state.unit_height = units.height;

    const HWND dialog = create_window(instance, t, state, units);
    if (dialog == 0) return 0;
    attach_dialog_state(dialog, &state);
    if (font != 0) SendMessage(dialog, WM_SETFONT, font, 0);
    if (!create_controls(dialog, instance, t, state, units)) {
        // The procedure never saw WM_INITDIALOG, so it sees nothing of the end either.
        detach_dialog_state(dialog);
        DestroyWindow(dialog);
        return 0;
    }

    const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    const LRESULT take_focus = SendMessage(dialog, WM_INITDIALOG, first, init_param);
    if (state.destroyed) return dialog;
    if (take_focus != 0) {
        const HWND target = GetNextDlgTabItem(dialog, 0, FALSE);  // the procedure may have changed the controls
        if (target != 0) select_dialog_control(dialog, target);
        state.saved_focus = target;
    } else {
        const HWND focus = GetFocus();
        if (focus != 0 && IsChild(dialog, focus)) state.saved_focus = focus;
    }
    return dialog;
}

}  // namespace dialog
