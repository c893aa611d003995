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

// The window has paint work: its ancestors are told to look below them.
void note_needs_paint(Window& window) {
    if (Window* parent = parent_of(window)) note_paint_below(*parent);
}

// The search for paint work among the children of a shown window that is
// not minimised (or of the desktop), front to back, each child before its
// own children. Only children that need painting or have the flag for work
// below them are looked at; hidden ones keep their marks for when they are
// shown. Frames that need painting on their own are painted on the way.
//
// Each window remembers how many of its first children were found clean
// (Window::paint_scan_from), so painting the children one after the other
// does not look at the painted ones again.
class PaintSearch {
public:
    explicit PaintSearch(HWND filter) : m_filter(filter) {}

    // The first window that needs WM_PAINT below `parent`, or 0. `clean`
    // says afterwards whether nothing below it needs painting any more.
    HWND below(HWND parent, bool& clean) {
        clean = true;
        Window* window = find_window(parent);
        if (window == nullptr) return 0;
        bool clean_so_far = true;  // every child from the scan start on, up to here
        for (std::size_t i = window->paint_scan_from;; ++i) {
            window = find_window(parent);
            if (window == nullptr) {
                clean = false;  // gone meanwhile: nothing can be said of it
                return 0;
            }
            if (i >= window->children.size()) return 0;
            const HWND hwnd = window->children[i];
            bool child_clean = true;
            if (HWND found = look_at(hwnd, child_clean)) return found;
            if (!child_clean) clean = clean_so_far = false;
            if (clean_so_far && !sent()) {
                if (Window* again = find_window(parent)) again->paint_scan_from = i + 1;
            }
        }
    }

    // Whether a frame was painted: a window procedure ran, and may have
    // changed the tree under the search, so what it saw clean may not be.
    bool sent() const { return m_sent != 0; }

private:
    // One child and what lies below it.
    HWND look_at(HWND hwnd, bool& clean) {
        Window* child = find_window(hwnd);
        if (child == nullptr || (!child->paint_below && !child->needs_paint())) return 0;
        if (!child->visible()) {
            clean = false;
            return 0;
        }
        if (HWND found = at(hwnd)) return found;
        child = find_window(hwnd);
        if (child == nullptr) return 0;
        if (child->needs_paint()) clean = false;
        if (!child->paint_below) return 0;
        if (child->iconic()) {
            clean = false;  // nothing below a minimised window shows, but it keeps its marks
            return 0;
        }
        bool below_clean = true;
        if (HWND found = below(hwnd, below_clean)) return found;
        if (below_clean && !sent()) {
            if (Window* again = find_window(hwnd)) again->paint_below = false;
        }
        if (!below_clean) clean = false;
        return 0;
    }

    // A shown window: the one that is found, or its frame painted now.
    HWND at(HWND hwnd) {
        Window* window = find_window(hwnd);
        if (window->frame_dirty && window->update.is_empty()) {
            ++m_sent;
            paint_frame_now(hwnd);
            return 0;
        }
        if (!window->update.is_empty() && (m_filter == 0 || hwnd == m_filter)) return hwnd;
        return 0;
    }

    HWND m_filter;
    unsigned m_sent = 0;
};

}  // namespace

void add_update_region(Window& window, gdi::Region client_region, bool erase) {
    const gdi::Rect bounds = client_bounds(window);
    gdi::Region region =
        bounds.contains(client_region.bounds()) ? std::move(client_region) : client_region.intersected(bounds);
    if (region.is_empty()) return;
    gdi::Point origin = client_origin(window);
    note_change_under(&window, region.bounds().translated(origin.x, origin.y));
    if (window.update.is_empty()) {
        window.update = std::move(region);
    } else {
        window.update.unite(region);
    }
    if (erase) window.erase_pending = true;
    note_needs_paint(window);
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
        gdi::Region frame = covered.subtracted(gdi::Region(child->client));
        if (!frame.is_empty()) {
            frame.offset(-child->rect.left, -child->rect.top);
            mark_frame_dirty(*child, frame);
        }
        covered.offset(-child->client.left, -child->client.top);
        invalidate_client_tree(*child, covered, erase);
    }
}

void validate_client(Window& window, const gdi::Region& client_region) {
    window.update.subtract(client_region);
    if (window.update.is_empty()) window.erase_pending = false;
}

void mark_frame_dirty(Window& window) {
    mark_frame_dirty(window, gdi::Region({0, 0, window.rect.width(), window.rect.height()}));
}

void mark_frame_dirty(Window& window, const gdi::Region& window_region) {
    if (window.rect == window.client) return;
    const gdi::Region part = window_region.intersected(gdi::Rect{0, 0, window.rect.width(), window.rect.height()});
    if (part.is_empty()) return;
    if (window.frame_dirty) {
        window.frame_update.unite(part);
    } else {
        window.frame_update = part;
    }
    window.frame_dirty = true;
    note_needs_paint(window);
}

void mark_activation_frame_dirty(Window& window) {
    if (window.rect == window.client) return;
    if (!window.frame_dirty) window.frame_update = {};
    window.frame_activation = true;
    window.frame_dirty = true;
    note_needs_paint(window);
}

void paint_frame_now(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !window->frame_dirty) return;
    window->frame_dirty = false;
    gdi::Region part = std::move(window->frame_update);
    window->frame_update = {};
    const bool activation = window->frame_activation;
    window->frame_activation = false;
    if (!is_shown(*window)) return;
    // A WM_NCPAINT being handled already gets its part back afterwards.
    gdi::Region outer = std::move(window->frame_painting);
    const bool outer_activation = window->painting_activation;
    window->frame_painting = std::move(part);
    window->painting_activation = activation;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (Window* again = find_window(hwnd)) {
        again->frame_painting = std::move(outer);
        again->painting_activation = outer_activation;
    }
}

WORD paint_message_for(const Window& window) {
    bool has_icon = window.window_class != nullptr && window.window_class->icon != 0;
    return window.iconic() && has_icon ? WM_PAINTICON : WM_PAINT;
}

HWND find_window_to_paint(HWND filter) {
    Window& root = desktop();
    const HWND desktop_window = root.hwnd;
    if (!root.update.is_empty()) SendMessage(desktop_window, WM_PAINT, 0, 0);
    Window* desktop_again = find_window(desktop_window);
    if (desktop_again == nullptr || !desktop_again->paint_below) return 0;
    bool clean = true;
    PaintSearch search(filter);
    const HWND found = search.below(desktop_window, clean);
    if (found == 0 && clean && !search.sent()) {
        if (Window* again = find_window(desktop_window)) again->paint_below = false;
    }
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
    // The update region is taken, and validated with that.
    gdi::Region region = std::move(window->update);
    window->update = {};
    const gdi::Rect bounds = user::client_bounds(*window);
    if (!bounds.contains(region.bounds())) region = region.intersected(bounds);
    bool erase = window->erase_pending;
    bool iconic_with_icon = user::paint_message_for(*window) == WM_PAINTICON;
    window->erase_pending = false;
    const gdi::Rect paint_bounds = region.bounds();
    HDC hdc = user::open_window_dc(hWnd, user::DcKind::Paint, std::move(region));
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = RECT{static_cast<int16_t>(paint_bounds.left), static_cast<int16_t>(paint_bounds.top),
                            static_cast<int16_t>(paint_bounds.right), static_cast<int16_t>(paint_bounds.bottom)};
    if (hdc != 0 && erase) {
        LRESULT erased = SendMessage(hWnd, iconic_with_icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, hdc, 0);
        lpPaint->fErase = erased == 0 ? TRUE : FALSE;
    }
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
    if (lpPaint != nullptr && user::is_paint_dc(lpPaint->hdc)) user::close_window_dc(lpPaint->hdc);
}
