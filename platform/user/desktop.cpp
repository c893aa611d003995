// The desktop: the root window, which covers the screen, paints the
// background colour (COLOR_BACKGROUND) wherever no window is, and draws the
// titles under the icons of minimised windows. It is the system's, so it is
// painted as soon as paint work is looked for, never through the program's
// message loop.
#include <memory>

#include "platform/api/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/activation.h"
#include "platform/user/paint.h"
#include "platform/user/placement.h"
#include "platform/user/sys_colors.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

uint32_t g_screen_generation = 0;

void draw_icon_titles(HDC hdc) {
    SetBkMode(hdc, TRANSPARENT);
    for (HWND hwnd : desktop().children) {
        const Window* window = find_window(hwnd);
        if (window == nullptr || !window->visible() || !window->iconic() || window->text.empty()) continue;
        gdi::Rect label = icon_title_rect(*window);
        RECT rect{static_cast<int16_t>(label.left), static_cast<int16_t>(label.top),
                  static_cast<int16_t>(label.right), static_cast<int16_t>(label.bottom)};
        bool active = hwnd == active_window();
        if (active) FillRect(hdc, &rect, system_brush(COLOR_ACTIVECAPTION));
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
        DrawText(hdc, window->text.c_str(), -1, &rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT desktop_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hdc != 0) draw_icon_titles(hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCPAINT: return 0;
        default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

}  // namespace

HWND detail::g_desktop = 0;

Window& desktop() {
    Window* window = find_window(detail::g_desktop);
    gdi::Rect screen = screen_rect();
    if (window == nullptr) {
        WindowClass* wc = register_internal_class("#Desktop", desktop_proc, 0, COLOR_BACKGROUND);
        auto object = std::make_unique<Window>();
        window = object.get();
        detail::g_desktop = kernel::handle_create(kernel::HandleKind::Window, std::move(object), true);
        window->hwnd = detail::g_desktop;
        window->window_class = wc;
        window->proc = desktop_proc;
        window->style = WS_VISIBLE | WS_CLIPCHILDREN;
        window->rect = window->client = window->normal_rect = screen;
        window->created = true;
        add_update_region(*window, gdi::Region(screen), true);
        g_screen_generation = gdi::screen_generation();
    } else if (window->rect != screen || g_screen_generation != gdi::screen_generation()) {
        // A new screen (or one of another size) shows nothing yet: all of
        // it is painted again.
        window->rect = window->client = window->normal_rect = screen;
        g_screen_generation = gdi::screen_generation();
        redraw_screen();
    }
    return *window;
}

}  // namespace user
