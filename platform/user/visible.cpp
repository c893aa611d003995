// Visible regions, and the invalidation of what a change uncovers.
#include "platform/user/visible.h"

#include <algorithm>

#include "platform/gdi/dc_seam.h"
#include "platform/user/dc_registry.h"
#include "platform/user/paint.h"
#include "platform/user/saved_bits.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// The window's place among its siblings, front first; -1 for none.
std::ptrdiff_t z_index_of(const Window& window) {
    const Window* parent = parent_of(window);
    if (parent == nullptr) return -1;
    auto it = std::find(parent->children.begin(), parent->children.end(), window.hwnd);
    return it == parent->children.end() ? -1 : it - parent->children.begin();
}

bool saves_bits(const Window& window) {
    return is_top_level(window) && window.window_class != nullptr && (window.window_class->style & CS_SAVEBITS) != 0;
}

void subtract_rect(gdi::Region& region, const gdi::Rect& rect) {
    if (!rect.is_empty() && region.intersects(rect)) region.subtract(gdi::Region(rect));
}

// Everything the window and its descendants cover: its rectangle, clipped
// like its visible region but not cut by its own children.
gdi::Region footprint(const Window& window) { return visible_region(window, VisiblePart::Whole, false); }

// Gives every window of `window`'s subtree, except `changed` and its own
// subtree, what of `exposed` it shows. A subtree is passed over as a whole
// where its window's rectangle misses the exposed bounds, or it is hidden,
// since its windows show nothing outside it (nothing below a minimised
// window shows either). Sends no message.
void invalidate_exposed(Window& window, const Window* changed, const gdi::Region& exposed, const gdi::Rect& bounds) {
    if (&window == changed) return;
    if (window_rect_on_screen(window).intersected(bounds).is_empty()) return;
    if (!is_desktop(window) && !window.visible()) return;
    invalidate_own_pixels(window, own_pixels(window).intersected(exposed));
    if (window.iconic()) return;
    for (HWND hwnd : window.children) {
        if (Window* child = find_window(hwnd)) invalidate_exposed(*child, changed, exposed, bounds);
    }
}

}  // namespace

namespace {

// The window's rectangle (or client area) on the screen, `above` being its
// parent's client origin there, cut to the screen and to every ancestor's
// client area. Each ancestor's parent's client origin is found by taking the
// ancestor's own client origin off again on the way up.
gdi::Rect cut_to_ancestors(const Window& window, VisiblePart part, gdi::Point above) {
    gdi::Rect rect = (part == VisiblePart::Client ? window.client : window.rect).translated(above.x, above.y);
    rect = rect.intersected(screen_rect());
    gdi::Point origin = above;
    for (const Window* p = parent_of(window); p != nullptr && !is_desktop(*p); p = parent_of(*p)) {
        origin.x -= p->client.left;
        origin.y -= p->client.top;
        rect = rect.intersected(p->client.translated(origin.x, origin.y));
    }
    return rect;
}

}  // namespace

gdi::Region visible_region(const Window& window, VisiblePart part, bool clip_children) {
    if (is_desktop(window)) {
        gdi::Region region(screen_rect());
        if (clip_children) {
            for (HWND hwnd : window.children) {
                const Window* child = find_window(hwnd);
                if (child != nullptr && child->visible()) subtract_rect(region, window_rect_on_screen(*child));
            }
        }
        return region;
    }
    // One walk up: shown (the window and its ancestors visible, no ancestor
    // minimised, all under the desktop), and where the parent's client area
    // lies on the screen.
    if (!window.visible()) return {};
    gdi::Point above{0, 0};
    const Window* ancestor = parent_of(window);
    for (; ancestor != nullptr && !is_desktop(*ancestor); ancestor = parent_of(*ancestor)) {
        if (!ancestor->visible() || ancestor->iconic()) return {};
        above.x += ancestor->client.left;
        above.y += ancestor->client.top;
    }
    if (ancestor == nullptr) return {};
    gdi::Rect rect = cut_to_ancestors(window, part, above);
    if (rect.is_empty()) return {};

    // Less the windows in front: top-level windows always, children with
    // WS_CLIPSIBLINGS. Siblings share the parent, so their rectangles are
    // placed by the same origin.
    gdi::Region region(rect);
    gdi::Point origin = above;
    for (const Window* current = &window; !is_desktop(*current);) {
        const Window* parent = parent_of(*current);
        if (parent == nullptr) break;
        if (is_top_level(*current) || (current->style & WS_CLIPSIBLINGS) != 0) {
            for (HWND hwnd : parent->children) {
                if (hwnd == current->hwnd) break;
                const Window* sibling = find_window(hwnd);
                if (sibling != nullptr && sibling->visible()) {
                    subtract_rect(region, sibling->rect.translated(origin.x, origin.y));
                }
            }
            if (region.is_empty()) return region;
        }
        if (!is_desktop(*parent)) {
            origin.x -= parent->client.left;
            origin.y -= parent->client.top;
        }
        current = parent;
    }
    if (clip_children) {
        const gdi::Point client{above.x + window.client.left, above.y + window.client.top};
        for (HWND hwnd : window.children) {
            const Window* child = find_window(hwnd);
            if (child != nullptr && child->visible()) subtract_rect(region, child->rect.translated(client.x, client.y));
        }
    }
    return region;
}

gdi::Rect unobscured_rect(const Window& window, VisiblePart part) {
    if (is_desktop(window)) return screen_rect();
    return cut_to_ancestors(window, part, parent_client_origin(window));
}

gdi::Region own_pixels(const Window& window) {
    return visible_region(window, VisiblePart::Whole, (window.style & WS_CLIPCHILDREN) != 0);
}

void invalidate_own_pixels(Window& window, const gdi::Region& screen_region) {
    if (screen_region.is_empty()) return;
    gdi::Rect client = client_rect_on_screen(window);
    gdi::Region in_client = screen_region.intersected(client);
    if (!in_client.is_empty()) {
        in_client.offset(-client.left, -client.top);
        add_update_region(window, std::move(in_client), true);
    }
    // A window without a frame, or a region inside the client area, leaves
    // the frame alone.
    if (window.rect == window.client || client.contains(screen_region.bounds())) return;
    gdi::Region frame = screen_region.subtracted(gdi::Region(client));
    if (frame.is_empty()) return;
    const gdi::Rect rect = window_rect_on_screen(window);
    frame.offset(-rect.left, -rect.top);
    mark_frame_dirty(window, frame);
}

ExposureTracker::ExposureTracker(HWND changed, bool keeps_pixels) : m_hwnd(changed) {
    Window* window = find_window(changed);
    if (window == nullptr || !is_shown(*window)) return;
    m_was_shown = true;
    m_footprint = footprint(*window);
    m_rect = window_rect_on_screen(*window);
    m_z_index = z_index_of(*window);
    if (!keeps_pixels) return;
    for_each_in_subtree(changed, [this](Window& w) {
        if (!is_shown(w)) return true;
        gdi::Region pixels = own_pixels(w);
        gdi::Region client = pixels.intersected(client_rect_on_screen(w));
        m_before.push_back({w.hwnd, client, pixels.subtracted(client), window_rect_on_screen(w), client_origin(w)});
        return true;
    });
}

gdi::Region ExposureTracker::track_saved_bits(const Window* window, bool now_shown,
                                              const gdi::Region& after_footprint, bool redraw) {
    if (!m_was_shown && !now_shown) return {};
    gdi::Rect rect = now_shown ? window_rect_on_screen(*window) : gdi::Rect{};
    if (m_was_shown && now_shown && rect == m_rect && z_index_of(*window) == m_z_index) return {};
    gdi::Region restored;
    if (!m_was_shown) {
        if (saves_bits(*window)) save_bits_under(*window, after_footprint);
    } else if (!now_shown && redraw) {
        restored = restore_bits_under(m_hwnd, m_footprint);
    } else {
        discard_saved_bits(m_hwnd);  // moved or sized: the bits are for another place
    }
    // What lies under the saved windows in front of this one changed.
    if (m_was_shown) note_change_under(window, m_rect);
    if (now_shown) note_change_under(window, rect);
    return restored;
}

void ExposureTracker::finish(bool keep_pixels, bool redraw) {
    Window* window = find_window(m_hwnd);
    bool now_shown = window != nullptr && is_shown(*window);
    gdi::Region after_footprint = now_shown ? footprint(*window) : gdi::Region();
    gdi::Region restored = track_saved_bits(window, now_shown, after_footprint, redraw);
    if (!redraw || (!m_was_shown && !now_shown)) {
        refresh_window_dcs();
        return;
    }

    // Pixels the window used to cover and no longer does belong to whatever
    // is now visible there, unless its saved bits were put back.
    gdi::Region exposed = m_footprint.subtracted(after_footprint).subtracted(restored);
    if (!exposed.is_empty()) invalidate_exposed(desktop(), window, exposed, exposed.bounds());
    if (!now_shown) {
        refresh_window_dcs();
        return;
    }

    gdi::Rect rect = window_rect_on_screen(*window);
    gdi::Point delta{rect.left - m_rect.left, rect.top - m_rect.top};
    bool moved = delta.x != 0 || delta.y != 0;
    bool same_size = rect.width() == m_rect.width() && rect.height() == m_rect.height();
    gdi::Region copied;
    if (keep_pixels && m_was_shown && moved && same_size) {
        gdi::Region source = m_footprint;
        source.offset(delta.x, delta.y);
        copied = source.intersected(after_footprint);
        gdi::copy_screen_pixels(copied, delta);
        if (!copied.is_empty()) note_screen_written(copied.bounds());
    }
    for_each_in_subtree(m_hwnd, [&](Window& w) {
        if (!is_shown(w)) return true;
        gdi::Region now = own_pixels(w);
        gdi::Region still_valid;
        const Before* before = nullptr;
        for (const Before& b : m_before) {
            if (b.hwnd == w.hwnd) before = &b;
        }
        if (keep_pixels && before != nullptr) {
            gdi::Rect now_rect = window_rect_on_screen(w);
            gdi::Point shift{now_rect.left - before->rect.left, now_rect.top - before->rect.top};
            gdi::Point origin = client_origin(w);
            gdi::Point client_shift{origin.x - before->client_origin.x, origin.y - before->client_origin.y};
            bool shifted = shift.x != 0 || shift.y != 0;
            // Content is where it was, or was carried by the copy.
            if (!shifted || (shift == delta && !copied.is_empty())) {
                gdi::Region now_client = now.intersected(client_rect_on_screen(w));
                if (client_shift == shift) {
                    gdi::Region client = before->client_pixels;
                    client.offset(shift.x, shift.y);
                    still_valid.unite(client.intersected(now_client));
                }
                if (now_rect.width() == before->rect.width() && now_rect.height() == before->rect.height()) {
                    gdi::Region frame = before->frame_pixels;
                    frame.offset(shift.x, shift.y);
                    still_valid.unite(frame.intersected(now.subtracted(now_client)));
                }
                if (shifted) still_valid.intersect(copied);
            }
        }
        invalidate_own_pixels(w, still_valid.is_empty() ? now : now.subtracted(still_valid));
        return true;
    });
    refresh_window_dcs();
}

}  // namespace user
