// The window tree: lookups, coordinates and the child lists.
#include "platform/user/window.h"

#include <algorithm>

namespace user {

namespace {

// A linked window that needs painting, or may have windows below that do,
// makes its new parent's chain look below it.
void note_linked(Window& parent, HWND child, std::size_t position) {
    const Window* window = find_window(child);
    if (window == nullptr) return;
    // The caller has just placed the child, so the next position_in_parent for it needs only one
    // compare.
    window->position_hint = position;
    if (window->paint_below || window->needs_paint()) note_paint_below(parent);
}

}  // namespace

void note_paint_below(Window& window) {
    // Above the first window that had the flag already, nothing changes: its
    // parent never counted it clean.
    for (Window* current = &window; current != nullptr; current = parent_of(*current)) {
        // Reset before the flag is tested: a window whose flag is already set may have had its
        // scan move past some children, and the climb must not stop there without sending the
        // search back to the first one.
        current->paint_scan_from = 0;
        if (current->paint_below) break;
        current->paint_below = true;
    }
}

bool is_alive(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && !window->destroying;
}

// Gives nullptr for the desktop, for a null argument and when a parent handle in the chain no
// longer resolves.
Window* top_level_of(Window* window) {
    while (window != nullptr && !is_desktop(*window) && !is_top_level(*window)) window = parent_of(*window);
    return (window != nullptr && !is_desktop(*window)) ? window : nullptr;
}

gdi::Point parent_client_origin(const Window& window) {
    const Window* parent = parent_of(window);
    return parent != nullptr ? client_origin(*parent) : gdi::Point{};
}

// Recurses through parent_client_origin up to the desktop, which has no parent and starts from (0,
// 0). With a top-level client area at (100, 50), a child whose client starts at (10, 20) gets
// (110, 70).
gdi::Point client_origin(const Window& window) {
    gdi::Point origin = parent_client_origin(window);
    return {origin.x + window.client.left, origin.y + window.client.top};
}

gdi::Rect window_rect_on_screen(const Window& window) {
    gdi::Point origin = parent_client_origin(window);
    return window.rect.translated(origin.x, origin.y);
}

gdi::Rect client_rect_on_screen(const Window& window) {
    gdi::Point origin = parent_client_origin(window);
    return window.client.translated(origin.x, origin.y);
}

bool is_shown(const Window& window) {
    const Window* current = &window;
    while (current != nullptr && !is_desktop(*current)) {
        if (!current->visible()) return false;
        if (current != &window && current->iconic()) return false;
        current = parent_of(*current);
    }
    // Null means the chain broke before it reached the desktop, which counts as not shown.
    return current != nullptr;
}

bool is_ancestor_or_self(const Window& ancestor, const Window& window) {
    for (const Window* current = &window; current != nullptr; current = parent_of(*current)) {
        if (current == &ancestor) return true;
    }
    return false;
}

std::size_t position_in_parent(const Window& parent, const Window& child) {
    const std::vector<HWND>& list = parent.children;
    // The hint is checked against the list before it is used, so a stale one costs a search, not a
    // wrong answer.
    if (child.position_hint < list.size() && list[child.position_hint] == child.hwnd) return child.position_hint;
    const auto it = std::find(list.begin(), list.end(), child.hwnd);
    child.position_hint = static_cast<std::size_t>(it - list.begin());
    return child.position_hint;
}

void unlink_child(Window& parent, HWND child) {
    auto& list = parent.children;
    const Window* window = find_window(child);
    // A handle that no longer resolves has no hint; list.size() sends it to the removal by value
    // below, which changes nothing when the child is not listed.
    const std::size_t at = window != nullptr ? position_in_parent(parent, *window) : list.size();
    if (at < list.size()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
    }
    parent.paint_scan_from = 0;  // the positions have changed
}

void link_child_front(Window& parent, HWND child) {
    // Taking the child out first lets a window already in the list be reordered without being
    // entered twice.
    unlink_child(parent, child);
    parent.children.insert(parent.children.begin(), child);
    note_linked(parent, child, 0);
}

void link_child_back(Window& parent, HWND child) {
    unlink_child(parent, child);
    parent.children.push_back(child);
    note_linked(parent, child, parent.children.size() - 1);
}

void link_new_child(Window& parent, HWND child, bool at_front) {
    if (at_front) {
        parent.children.insert(parent.children.begin(), child);
        parent.paint_scan_from = 0;  // the positions have changed
    } else {
        // Appending leaves the earlier positions alone, so paint_scan_from still holds;
        // note_linked resets it if the new window has paint work.
        parent.children.push_back(child);
    }
    note_linked(parent, child, at_front ? 0 : parent.children.size() - 1);
}

void link_child_after(Window& parent, HWND child, HWND after) {
    unlink_child(parent, child);
    // Searched after the unlink, so the position fits the shortened list. Moving A after B in [A,
    // B, C] leaves [B, C], finds B at 0 and inserts at 1, giving [B, A, C]. When `after` is not
    // found, the child goes to the back.
    auto it = std::find(parent.children.begin(), parent.children.end(), after);
    std::size_t position = parent.children.size();
    if (it == parent.children.end()) {
        parent.children.push_back(child);
    } else {
        position = static_cast<std::size_t>(it - parent.children.begin()) + 1;
        parent.children.insert(it + 1, child);
    }
    note_linked(parent, child, position);
}

std::size_t live_window_count() { return kernel::handle_count(kernel::HandleKind::Window); }

}  // namespace user
