// The window object and the window tree.
//
// Every window lives behind a handle of kind Window. The desktop is the root
// of the tree (a permanent handle, not counted as alive); top-level windows
// are its children, and each window keeps its children front to back.
// Rectangles are kept in the parent's client coordinates, so moving a parent
// moves its children with it; the desktop's client area is the screen.
//
// Code that sends a message must look its Window up again afterwards: the
// window procedure may have destroyed it.
#pragma once

#include <string>
#include <vector>

#include "platform/api/user.h"
#include "platform/gdi/region.h"
#include "platform/kernel/handle_list.h"
#include "platform/kernel/handles.h"

namespace user {

struct WindowClass;

enum class ShowState : uint8_t { Normal, Minimized, Maximized };

struct Window final : kernel::HandleObject {
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Window;

    HWND hwnd = 0;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = 0;              // the desktop for top-level windows; 0 for the desktop
    HWND owner = 0;               // top-level windows owned by another one
    std::vector<HWND> children;   // front to back
    gdi::Rect rect;               // window rectangle, parent client coordinates
    gdi::Rect client;             // client rectangle, parent client coordinates
    std::string text;             // Windows-1252
    WORD id = 0;                  // child windows: the control id
    HMENU menu = 0;               // top-level windows: the menu bar
    HMENU system_menu = 0;
    HINSTANCE instance = 0;
    std::vector<uint8_t> extra;   // cbWndExtra bytes

    ShowState state = ShowState::Normal;
    gdi::Rect normal_rect;        // where a minimised or maximised window is restored to
    bool has_icon_position = false;
    gdi::Point icon_position;     // remembered slot of a minimised window

    gdi::Region update;           // client coordinates
    bool erase_pending = false;
    // The non-client area needs WM_NCPAINT: in frame_update (window
    // coordinates), and where its look follows activation when
    // frame_activation is set. While WM_NCPAINT is sent, frame_painting and
    // painting_activation hold the part it paints.
    bool frame_dirty = false;
    gdi::Region frame_update;
    bool frame_activation = false;
    gdi::Region frame_painting;
    bool painting_activation = false;
    // Some window below may need painting. Set on the whole ancestor chain
    // when a window comes to need painting (or is linked in needing it) and
    // cleared only by the paint search once it found the subtree clean, so
    // a set flag on a window implies a set flag on its parent.
    bool paint_below = false;
    // How many of the first children the paint search found clean: it
    // starts after them. Reset whenever the child list changes or a window
    // below comes to need painting.
    std::size_t paint_scan_from = 0;
    mutable std::size_t position_hint = 0;  // where it was last found in its parent's list
    bool caption_active = false;  // as WM_NCACTIVATE last said
    bool created = false;         // WM_CREATE has succeeded
    bool destroying = false;
    bool separate_task = false;   // stands for another program (the help window)

    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool iconic() const { return state == ShowState::Minimized; }
    bool zoomed() const { return state == ShowState::Maximized; }
    bool needs_paint() const { return frame_dirty || !update.is_empty(); }
};

// The live window behind a handle (the desktop included), or nullptr.
inline Window* find_window(HWND hwnd) { return kernel::handle_get<Window>(hwnd); }

// A window that exists and is not being destroyed: modal loops end when
// theirs is not.
bool is_alive(HWND hwnd);

// The desktop window, made on first use; its rectangle follows the screen size.
Window& desktop();
namespace detail {
extern HWND g_desktop;  // 0 until the desktop is made
}  // namespace detail
// The handle never changes once the desktop is made; the screen's changes
// are followed by desktop() itself, which the paint search calls.
inline HWND desktop_hwnd() { return detail::g_desktop != 0 ? detail::g_desktop : desktop().hwnd; }
inline bool is_desktop(const Window& window) { return window.parent == 0; }
// A child of the desktop.
inline bool is_top_level(const Window& window) { return window.parent != 0 && window.parent == desktop_hwnd(); }
// nullptr for the desktop.
inline Window* parent_of(const Window& window) { return window.parent != 0 ? find_window(window.parent) : nullptr; }

// The top-level window that holds `window` (itself when it is top-level).
Window* top_level_of(Window* window);

// Screen position of the parent's client origin, and rectangles on screen.
gdi::Point parent_client_origin(const Window& window);
gdi::Point client_origin(const Window& window);
gdi::Rect window_rect_on_screen(const Window& window);
gdi::Rect client_rect_on_screen(const Window& window);

// Visible on screen: the window and all its ancestors are WS_VISIBLE and no
// ancestor is minimised.
bool is_shown(const Window& window);

// True when `ancestor` is `window` or holds it.
bool is_ancestor_or_self(const Window& ancestor, const Window& window);

// A copy of a child list, taken before messages are sent that may change
// the tree; a dialog's controls fit it without the heap.
class ChildSnapshot : public kernel::HandleList<128> {
public:
    explicit ChildSnapshot(const std::vector<HWND>& children) {
        for (HWND hwnd : children) push_back(hwnd);
    }
};

// Tree order: pre-order, front to back, starting below the desktop.
// Visits every window of the subtree of `root` (root included) and stops
// early when `visit` returns false.
// The child list is copied first: `visit` may send messages that change the
// tree or destroy the window.
template <class Visit>
bool for_each_in_subtree(HWND root, Visit&& visit) {
    Window* window = find_window(root);
    if (window == nullptr) return true;
    const ChildSnapshot children(window->children);
    if (!visit(*window)) return false;
    for (HWND child : children) {
        if (!for_each_in_subtree(child, visit)) return false;
    }
    return true;
}

// Marks the chain from `window` up to the desktop as having paint work
// below (see Window::paint_below) and has the paint search look at all of
// their children again.
void note_paint_below(Window& window);

// The position of `child` in its parent's list, or the list's size when it
// is not there. A hint kept in the window makes the usual case one compare.
std::size_t position_in_parent(const Window& parent, const Window& child);

// Child list maintenance (z-order). Linking a window that needs painting,
// or has windows below it that may, marks its new ancestors.
void unlink_child(Window& parent, HWND child);
void link_child_front(Window& parent, HWND child);
void link_child_back(Window& parent, HWND child);
// The same for a window just made, which is in no list yet.
void link_new_child(Window& parent, HWND child, bool at_front);
void link_child_after(Window& parent, HWND child, HWND after);

// Live windows the program made (the desktop is not counted).
std::size_t live_window_count();

}  // namespace user
