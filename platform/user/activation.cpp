// Activation, focus and capture, and their API calls.
#include "platform/user/activation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Keeps one process-wide record of the active, focused and capturing windows and changes it while
// sending the matching messages. Handlers of those messages may destroy windows or change
// activation again, so the code passes HWNDs around and looks windows up anew after sending.
// SetFocus and activate_window call each other: focusing into an inactive top-level window
// activates it first, and activation takes the focus out of the old window with SetFocus(0). The
// record may hold the handle of a window that is gone; the three getters turn that into 0.
struct FocusState {
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;
    bool program_active = false;
};

FocusState& state() {
    static auto* focus = new FocusState();  // lives until exit
    return *focus;
}

void broadcast_activate_app(BOOL active) {
    // A copy, because handlers may create, destroy or reorder top-level windows and so change the
    // desktop's own list during the loop. The lookup below skips windows that have vanished
    // meanwhile.
    const std::vector<HWND> top_levels = desktop().children;
    for (HWND hwnd : top_levels) {
        if (find_window(hwnd) != nullptr) SendMessage(hwnd, WM_ACTIVATEAPP, active, 0);
    }
}

BOOL iconic_flag(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && window->iconic() ? TRUE : FALSE;
}

bool focus_is_inside(HWND hwnd) {
    Window* root = find_window(hwnd);
    Window* focus = find_window(state().focus);
    return root != nullptr && focus != nullptr && is_ancestor_or_self(*root, *focus);
}

// Appends directly owned windows only, in desktop order. The owner comes by value, so
// bring_to_front can pass an element of the same vector that grows here.
void collect_owned(HWND owner, std::vector<HWND>& out) {
    for (HWND hwnd : desktop().children) {
        Window* window = find_window(hwnd);
        if (window != nullptr && window->owner == owner) out.push_back(hwnd);
    }
}

void deactivate_all() {
    HWND old = state().active;
    // Cleared before the messages go out, so a handler that asks for the active window already
    // gets 0.
    state().active = 0;
    if (find_window(old) != nullptr) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(0, iconic_flag(old)));
    }
    if (state().program_active) {
        state().program_active = false;
        broadcast_activate_app(FALSE);
    }
    if (state().focus != 0) SetFocus(0);
}

}  // namespace

HWND active_window() { return find_window(state().active) != nullptr ? state().active : 0; }
HWND focus_window() { return find_window(state().focus) != nullptr ? state().focus : 0; }
HWND capture_window() { return find_window(state().capture) != nullptr ? state().capture : 0; }

// Used to pick a replacement window. It also demands visibility, which activate_window does not,
// so a hidden window can be activated by an explicit call but is not chosen here.
bool can_activate(const Window& window) {
    return is_top_level(window) && window.visible() && window.enabled() && !window.destroying &&
           !(window.window_class != nullptr && window.window_class->never_active);
}

bool activate_window(HWND hwnd, WORD how) {
    Window* window = top_level_of(find_window(hwnd));
    if (window == nullptr || window->destroying || !window->enabled()) return false;
    if (window->window_class != nullptr && window->window_class->never_active) return false;
    hwnd = window->hwnd;
    HWND old = active_window();
    if (old == hwnd) {
        bring_to_front(hwnd);
        return true;
    }
    if (old != 0) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        // The low word names the window gaining activation; the high word tells whether the
        // recipient is minimised.
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, iconic_flag(old)));
        if (focus_is_inside(old)) SetFocus(0);
    }
    // The old window's handlers may have destroyed the new one, so nothing is recorded until it is
    // found again.
    if (find_window(hwnd) == nullptr) return false;
    state().active = hwnd;
    if (!state().program_active) {
        state().program_active = true;
        broadcast_activate_app(TRUE);
    }
    bring_to_front(hwnd);
    // A handler of the broadcast may have activated another window. That nested call has sent its
    // own messages, so continuing here would announce an activation that no longer holds.
    if (state().active != hwnd) return false;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, how, MAKELONG(old, iconic_flag(hwnd)));
    return true;
}

void activate_other_than(HWND hwnd) {
    // Losing a window that is not the active one leaves activation alone, unless no window is
    // active at all.
    if (active_window() != hwnd && active_window() != 0) return;
    Window* leaving = find_window(hwnd);
    if (leaving != nullptr && leaving->owner != 0) {
        Window* owner = find_window(leaving->owner);
        if (owner != nullptr && can_activate(*owner)) {
            activate_window(owner->hwnd, WA_ACTIVE);
            return;
        }
    }
    // The list runs front to back, so the first match is the frontmost. The loop must end right
    // after activate_window, which reorders the very list being walked.
    for (HWND candidate : desktop().children) {
        Window* window = find_window(candidate);
        if (candidate != hwnd && window != nullptr && can_activate(*window) && !window->iconic()) {
            activate_window(candidate, WA_ACTIVE);
            return;
        }
    }
    // A window minimised with nothing else to activate stays active as an
    // icon, so the keyboard still reaches it (Alt+Space, Alt+F4).
    if (leaving != nullptr && leaving->iconic() && leaving->visible() && !leaving->destroying) return;
    deactivate_all();
}

void bring_to_front(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || is_desktop(*window)) return;
    // Both result and work queue: the loop below appends while it advances, so indirectly owned
    // windows are found too. If A owns B and B owns C, this becomes A, B, C, and the reversed copy
    // puts C, B, A at the front.
    std::vector<HWND> order{hwnd};
    if (is_top_level(*window)) {
        // The owned windows stay in front of their owner, in their order.
        for (std::size_t i = 0; i < order.size(); ++i) collect_owned(order[i], order);
    }
    // Owned windows go in front of their owner.
    std::vector<HWND> front(order.rbegin(), order.rend());
    Window* parent = parent_of(*window);
    // Already in front, so there is nothing to relink or expose. The size test comes first because
    // std::equal reads front.size() elements from the child list.
    if (parent->children.size() >= front.size() &&
        std::equal(front.begin(), front.end(), parent->children.begin())) {
        return;
    }
    std::vector<std::unique_ptr<ExposureTracker>> trackers;
    // Every tracker has to exist before the list changes and is finished after it, so that it
    // spans the whole move.
    for (HWND moving : order) trackers.push_back(std::make_unique<ExposureTracker>(moving));
    for (HWND moving : order) unlink_child(*parent, moving);
    parent->children.insert(parent->children.begin(), front.begin(), front.end());
    for (auto& tracker : trackers) tracker->finish(true);
}

void move_focus_out_of(HWND hwnd) {
    if (focus_is_inside(hwnd)) SetFocus(0);
    // Looked up after SetFocus, whose WM_KILLFOCUS handler may have destroyed the window. The
    // capture is then cleared without a message.
    Window* root = find_window(hwnd);
    Window* capture = find_window(state().capture);
    if (root != nullptr && capture != nullptr && is_ancestor_or_self(*root, *capture)) state().capture = 0;
}

void forget_window(HWND hwnd) {
    FocusState& s = state();
    if (s.active == hwnd) s.active = 0;
    if (s.focus == hwnd) s.focus = 0;
    if (s.capture == hwnd) s.capture = 0;
}

void reset_activation() { state() = FocusState{}; }

}  // namespace user

HWND SetActiveWindow(HWND hWnd) {
    HWND old = user::active_window();
    user::activate_window(hWnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow(void) { return user::active_window(); }

HWND SetFocus(HWND hWnd) {
    user::FocusState& s = user::state();
    HWND old = user::focus_window();
    if (hWnd == 0) {
        // Stored before WM_KILLFOCUS is sent, so GetFocus inside that handler returns 0.
        s.focus = 0;
        if (old != 0) SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    user::Window* window = user::find_window(hWnd);
    if (window == nullptr || !window->enabled() || window->destroying) return 0;
    user::Window* top = user::top_level_of(window);
    if (top != nullptr && top->hwnd != user::active_window()) {
        if (!user::activate_window(top->hwnd, WA_ACTIVE)) return 0;
        // Activation may itself have moved the focus, so the earlier value is out of date. If the
        // focus has already landed on hWnd, its messages have been sent and must not be repeated.
        old = user::focus_window();
        if (old == hWnd) return old;
    }
    if (old == hWnd) return old;
    s.focus = hWnd;
    if (old != 0) SendMessage(old, WM_KILLFOCUS, hWnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed hWnd; WM_SETFOCUS is then
    // withheld.
    if (s.focus == hWnd && user::find_window(hWnd) != nullptr) SendMessage(hWnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus(void) { return user::focus_window(); }

HWND SetCapture(HWND hWnd) {
    HWND old = user::capture_window();
    if (user::find_window(hWnd) != nullptr) user::state().capture = hWnd;
    return old;
}

void ReleaseCapture(void) { user::state().capture = 0; }

HWND GetCapture(void) { return user::capture_window(); }
