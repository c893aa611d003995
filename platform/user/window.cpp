// The window tree: lookups, coordinates and the child lists.
#include "platform/user/window.h"

#include <algorithm>

namespace user {

Window* find_window(HWND hwnd) { return kernel::handle_get<Window>(hwnd); }

bool is_alive(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && !window->destroying;
}

bool is_desktop(const Window& window) { return window.parent == 0; }

bool is_top_level(const Window& window) { return window.parent != 0 && window.parent == desktop_hwnd(); }

Window* parent_of(const Window& window) { return window.parent != 0 ? find_window(window.parent) : nullptr; }

Window* top_level_of(Window* window) {
    while (window != nullptr && !is_desktop(*window) && !is_top_level(*window)) window = parent_of(*window);
    return (window != nullptr && !is_desktop(*window)) ? window : nullptr;
}

gdi::Point parent_client_origin(const Window& window) {
    const Window* parent = parent_of(window);
    return parent != nullptr ? client_origin(*parent) : gdi::Point{};
}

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
    return current != nullptr;
}

bool is_ancestor_or_self(const Window& ancestor, const Window& window) {
    for (const Window* current = &window; current != nullptr; current = parent_of(*current)) {
        if (current == &ancestor) return true;
    }
    return false;
}

void unlink_child(Window& parent, HWND child) {
    auto& list = parent.children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

void link_child_front(Window& parent, HWND child) {
    unlink_child(parent, child);
    parent.children.insert(parent.children.begin(), child);
}

void link_child_back(Window& parent, HWND child) {
    unlink_child(parent, child);
    parent.children.push_back(child);
}

void link_child_after(Window& parent, HWND child, HWND after) {
    unlink_child(parent, child);
    auto it = std::find(parent.children.begin(), parent.children.end(), after);
    if (it == parent.children.end()) {
        parent.children.push_back(child);
    } else {
        parent.children.insert(it + 1, child);
    }
}

std::size_t live_window_count() { return kernel::handle_count(kernel::HandleKind::Window); }

}  // namespace user
