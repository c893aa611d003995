// Update regions, the search for paint work, and the painting calls.
#include "platform/user/paint.h"

#include "platform/gdi/objects.h"
#include "platform/user/dc_registry.h"
#include "platform/user/saved_bits.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

gdi::Rect client_bounds(const Window& window) { return {0, 0, window.client.width(), window.client.height()}; }

gdi::Region client_region_of(const Window& window, const RECT* rect) {
    gdi::Rect bounds = client_bounds(window);
    if (rect == nullptr) return gdi::Region(bounds);
    return gdi::Region(gdi::Rect::from_win16(*rect).intersected(bounds));
}

}  // namespace

void add_update_region(Window& window, const gdi::Region& client_region, bool erase) {
    gdi::Region region = client_region.intersected(client_bounds(window));
    if (region.is_empty()) return;
    gdi::Point origin = client_origin(window);
    note_change_under(&window, region.bounds().translated(origin.x, origin.y));
    window.update.unite(region);
    if (erase) window.erase_pending = true;
}

void invalidate_client_tree(Window& window, const gdi::Region& client_region, bool erase) {
    gdi::Region region = client_region.intersected(client_bounds(window));
    if (region.is_empty()) return;
    add_update_region(window, region, erase);
    if ((window.style & WS_CLIPCHILDREN) != 0) return;
    for (HWND hwnd : window.children) {
        Window* child = find_window(hwnd);
        if (child == nullptr || !child->visible()) continue;
        gdi::Region covered = region.intersected(child->rect);
        if (covered.is_empty()) continue;
        if (!covered.subtracted(gdi::Region(child->client)).is_empty()) mark_frame_dirty(*child);
        covered.offset(-child->client.left, -child->client.top);
        invalidate_client_tree(*child, covered, erase);
    }
}

void validate_client(Window& window, const gdi::Region& client_region) {
    window.update.subtract(client_region);
    if (window.update.is_empty()) window.erase_pending = false;
}

void mark_frame_dirty(Window& window) {
    if (window.rect != window.client) window.frame_dirty = true;
}

void paint_frame_now(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !window->frame_dirty) return;
    window->frame_dirty = false;
    if (is_shown(*window)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

WORD paint_message_for(const Window& window) {
    bool has_icon = window.window_class != nullptr && window.window_class->icon != 0;
    return window.iconic() && has_icon ? WM_PAINTICON : WM_PAINT;
}

HWND find_window_to_paint(HWND filter) {
    Window& root = desktop();
    if (!root.update.is_empty()) SendMessage(root.hwnd, WM_PAINT, 0, 0);
    HWND found = 0;
    for_each_in_subtree(root.hwnd, [&](Window& window) {
        if (is_desktop(window) || !is_shown(window)) return true;
        if (window.frame_dirty && window.update.is_empty()) {
            paint_frame_now(window.hwnd);
            return true;
        }
        if (!window.update.is_empty() && (filter == 0 || window.hwnd == filter)) {
            found = window.hwnd;
            return false;
        }
        return true;
    });
    return found;
}

void redraw_screen() {
    for_each_in_subtree(desktop_hwnd(), [](Window& window) {
        mark_frame_dirty(window);
        add_update_region(window, gdi::Region(client_bounds(window)), true);
        return true;
    });
}

}  // namespace user

using user::Window;

void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) {
        // Windows 3.0 takes 0 as the desktop: everything is repainted.
        if (hWnd == 0) user::redraw_screen();
        return;
    }
    user::invalidate_client_tree(*window, user::client_region_of(*window, lpRect), bErase != 0);
}

void ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* window = user::find_window(hWnd);
    if (window != nullptr) user::validate_client(*window, user::client_region_of(*window, lpRect));
}

void InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return;
    if (hRgn == 0) {
        user::invalidate_client_tree(*window, user::client_region_of(*window, nullptr), bErase != 0);
        return;
    }
    auto* region = kernel::handle_get<gdi::RegionObject>(hRgn);
    if (region != nullptr) user::invalidate_client_tree(*window, region->region(), bErase != 0);
}

void ValidateRgn(HWND hWnd, HRGN hRgn) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return;
    if (hRgn == 0) {
        user::validate_client(*window, user::client_region_of(*window, nullptr));
        return;
    }
    auto* region = kernel::handle_get<gdi::RegionObject>(hRgn);
    if (region != nullptr) user::validate_client(*window, region->region());
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window* window = user::find_window(hWnd);
    if (window == nullptr) return FALSE;
    gdi::Rect bounds = window->update.bounds();
    if (lpRect != nullptr) {
        *lpRect = RECT{static_cast<int16_t>(bounds.left), static_cast<int16_t>(bounds.top),
                       static_cast<int16_t>(bounds.right), static_cast<int16_t>(bounds.bottom)};
    }
    if (window->update.is_empty()) return FALSE;
    if (bErase && window->erase_pending) {
        // Erase now, as BeginPaint would, and keep the region for WM_PAINT.
        HDC hdc = user::open_window_dc(hWnd, user::DcKind::Paint, window->update);
        window->erase_pending = false;
        if (hdc != 0) {
            if (SendMessage(hWnd, WM_ERASEBKGND, hdc, 0) == 0) {
                if (Window* again = user::find_window(hWnd)) again->erase_pending = true;
            }
            user::close_window_dc(hdc);
        }
    }
    return TRUE;
}

void UpdateWindow(HWND hWnd) {
    user::for_each_in_subtree(hWnd, [](Window& window) {
        if (!user::is_shown(window)) return true;
        HWND hwnd = window.hwnd;
        user::paint_frame_now(hwnd);
        Window* again = user::find_window(hwnd);
        if (again != nullptr && !again->update.is_empty()) {
            SendMessage(hwnd, user::paint_message_for(*again), 0, 0);
        }
        return true;
    });
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    user::paint_frame_now(hWnd);
    Window* window = user::find_window(hWnd);
    if (window == nullptr || lpPaint == nullptr) return 0;
    gdi::Region region = window->update.intersected(user::client_bounds(*window));
    bool erase = window->erase_pending;
    bool iconic_with_icon = user::paint_message_for(*window) == WM_PAINTICON;
    window->update = {};
    window->erase_pending = false;
    HDC hdc = user::open_window_dc(hWnd, user::DcKind::Paint, region);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    gdi::Rect bounds = region.bounds();
    lpPaint->rcPaint = RECT{static_cast<int16_t>(bounds.left), static_cast<int16_t>(bounds.top),
                            static_cast<int16_t>(bounds.right), static_cast<int16_t>(bounds.bottom)};
    if (hdc != 0 && erase) {
        LRESULT erased = SendMessage(hWnd, iconic_with_icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, hdc, 0);
        lpPaint->fErase = erased == 0 ? TRUE : FALSE;
    }
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
    if (lpPaint != nullptr && user::is_paint_dc(lpPaint->hdc)) user::close_window_dc(lpPaint->hdc);
}
