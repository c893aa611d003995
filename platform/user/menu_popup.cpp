// The popup menu window class.
#include "platform/user/menu_popup.h"

#include <algorithm>

#include "platform/user/menu_draw.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Shows a menu in a small window of its own and maps screen points back to its entries. The
// window's extra word 0 holds the menu handle, and the layout is worked out from that handle again
// for sizing, painting and hit testing. So the handle must be stored before the window is first
// shown, because painting reads it.
constexpr const char* kPopupClass = "#MenuPopup";

HMENU menu_of(HWND popup) { return GetWindowWord(popup, 0); }

LRESULT popup_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hdc != 0) draw_popup_menu(hdc, menu_of(hwnd), popup_layout(menu_of(hwnd)));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;  // painting covers every pixel
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

WindowClass& popup_class() {
    WindowClass* wc = register_internal_class(kPopupClass, popup_proc, CS_SAVEBITS, COLOR_MENU);
    wc->never_active = true;
    wc->window_extra_size = 2;
    return *wc;
}

}  // namespace

HWND open_popup_window(HMENU hmenu, HWND owner, const gdi::Rect& anchor, bool beside) {
    popup_class();
    PopupLayout layout = popup_layout(hmenu);
    // WS_BORDER takes one pixel on each side: a layout of 100 by 60 needs a window of 102 by 62.
    int width = layout.width + 2;
    int height = layout.height + 2;
    gdi::Rect screen = screen_rect();
    int x = beside ? anchor.right : anchor.left;
    int y = beside ? anchor.top : anchor.bottom;
    // On a screen 640 wide, a popup 102 wide beside an anchor from 500 to 600 would end at 702, so
    // it flips to 500 - 102 = 398. Below a bar title it only slides left, to 640 - 102 = 538.
    if (x + width > screen.right) x = beside ? anchor.left - width : screen.right - width;
    if (y + height > screen.bottom) y = beside ? screen.bottom - height : anchor.top - height;
    // Comes last, so a popup larger than the screen still shows its top-left corner.
    x = std::max(x, screen.left);
    y = std::max(y, screen.top);
    HWND popup = CreateWindow(kPopupClass, "", WS_POPUP | WS_BORDER, static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<int16_t>(width), static_cast<int16_t>(height), owner, 0, 0, nullptr);
    if (popup == 0) return 0;
    SetWindowWord(popup, 0, hmenu);
    ShowWindow(popup, SW_SHOWNA);
    UpdateWindow(popup);
    return popup;
}

void redraw_popup_window(HWND popup) {
    InvalidateRect(popup, nullptr, FALSE);
    UpdateWindow(popup);
}

int popup_item_at(HWND popup, gdi::Point screen_point) {
    Window* window = find_window(popup);
    if (window == nullptr) return -1;
    gdi::Point origin = client_origin(*window);
    PopupLayout layout = popup_layout(menu_of(popup));
    return item_at(layout.items, {screen_point.x - origin.x, screen_point.y - origin.y});
}

}  // namespace user
