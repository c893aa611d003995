// Input to messages: key routing, mouse hit-testing and activation.
#include "platform/user/input_cooking.h"

#include "platform/user/activation.h"
#include "platform/user/keyboard.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

using Kind = InputEvent::Kind;
using Button = InputEvent::Button;

// Turns one raw input event into at most one message for one window. Keys go to the focus or
// active window and are finished by cook_key_event; mouse events go straight to a capturing
// window, or are hit-tested down the window tree with activation and cursor choice on the way.
// Both routes first bring the cooked key state up to date, so events must come in the order they
// happened. Window procedures run in the middle of this and may destroy windows, which is why
// windows are looked up again by handle after messages are sent.
bool g_last_press_double = false;

// Message numbers by button: down, up, double click; client and non-client.
struct ButtonMessages {
    WORD client[3];
    WORD nonclient[3];
};

constexpr ButtonMessages kLeft{{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                               {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK}};
constexpr ButtonMessages kRight{{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                {WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK}};
// There are no non-client messages for the middle button here; cook_mouse drops an event whose
// message is 0, though activation and WM_SETCURSOR still take place.
constexpr ButtonMessages kMiddle{{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}, {0, 0, 0}};

const ButtonMessages& messages_of(Button button) {
    return button == Button::Left ? kLeft : button == Button::Right ? kRight : kMiddle;
}

// The client-area message of an event; a double click is a plain press for
// a class without CS_DBLCLKS.
WORD client_message(const InputEvent& event, const Window* window) {
    if (event.kind == Kind::MouseMove) return WM_MOUSEMOVE;
    const ButtonMessages& table = messages_of(event.button);
    if (event.kind == Kind::ButtonUp) return table.client[1];
    bool doubles = window != nullptr && window->window_class != nullptr &&
                   (window->window_class->style & CS_DBLCLKS) != 0;
    return event.kind == Kind::DoubleClick && doubles ? table.client[2] : table.client[0];
}

// Unlike the client message, a double click stays one whatever the class style says.
WORD nonclient_message(const InputEvent& event) {
    if (event.kind == Kind::MouseMove) return WM_NCMOUSEMOVE;
    const ButtonMessages& table = messages_of(event.button);
    switch (event.kind) {
        case Kind::ButtonDown: return table.nonclient[0];
        case Kind::ButtonUp: return table.nonclient[1];
        default: return table.nonclient[2];
    }
}

// Both halves are signed 16-bit values: x = -5, left of a captured window's client area, travels
// as 0xFFFB in the low word.
LPARAM point_lparam(int x, int y) { return static_cast<LPARAM>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

// A child that answers WM_NCHITTEST with HTTRANSPARENT (a group box) lets
// the point through to the siblings behind it, as in Windows.
HWND deepest_child_at(const Window& parent, int x, int y) {
    const std::vector<HWND> children = parent.children;  // hit-testing sends messages
    for (HWND hwnd : children) {
        Window* child = find_window(hwnd);
        // A disabled child is passed over, so the point falls to a sibling behind it or to the
        // parent.
        if (child == nullptr || !child->visible() || !child->enabled()) continue;
        if (!window_rect_on_screen(*child).contains(x, y)) continue;
        if (SendMessage(hwnd, WM_NCHITTEST, 0, point_lparam(x, y)) == HTTRANSPARENT) continue;
        child = find_window(hwnd);
        if (child == nullptr) continue;
        // A point on the child's own frame, or on an icon, belongs to the child itself;
        // grandchildren are looked for only inside its client area.
        if (child->iconic() || !client_rect_on_screen(*child).contains(x, y)) return hwnd;
        HWND deeper = deepest_child_at(*child, x, y);
        return deeper != 0 ? deeper : hwnd;
    }
    return 0;
}

std::optional<MSG> cook_key(const InputEvent& event) {
    HWND target = focus_window();
    bool no_focus = target == 0;
    if (no_focus) target = active_window();
    Window* window = find_window(target);
    // The call below is made even with target 0, because cook_key_event records the key's state
    // before it gives up on the message.
    if (window != nullptr && !window->enabled()) target = 0;
    return cook_key_event(event, target, no_focus);
}

std::optional<MSG> cook_mouse(const InputEvent& event) {
    // Must come before mouse_key_flags is read: a button's down message then carries its own MK_
    // flag, and its up message no longer does.
    note_cooked_button(event);
    bool press = event.kind == Kind::ButtonDown || event.kind == Kind::DoubleClick;
    if (press) g_last_press_double = event.kind == Kind::DoubleClick;
    MSG msg{};
    // With capture there is no hit test, activation or WM_SETCURSOR. The window gets client
    // messages wherever the mouse is, with coordinates that may be negative.
    if (HWND capture = capture_window()) {
        Window* window = find_window(capture);
        gdi::Point origin = client_origin(*window);
        msg.hwnd = capture;
        msg.message = client_message(event, window);
        msg.wParam = mouse_key_flags();
        msg.lParam = point_lparam(event.x - origin.x, event.y - origin.y);
        return msg;
    }
    HWND target = window_from_point(event.x, event.y);
    Window* window = find_window(target);
    if (window == nullptr) {
        SetCursor(LoadCursor(0, IDC_ARROW));  // the bare desktop shows the arrow
        return std::nullopt;
    }
    // HTERROR remains for a disabled window, which is not asked; it also blocks activation and the
    // final message below.
    int16_t hit = HTERROR;
    if (window->enabled()) {
        hit = static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0, point_lparam(event.x, event.y)));
        // The search for a window behind is over by now, so a transparent answer becomes HTNOWHERE
        // and the event goes out as a non-client message.
        if (hit == HTTRANSPARENT) hit = HTNOWHERE;
    }
    window = find_window(target);
    if (window == nullptr) return std::nullopt;
    // Chosen before activation, since WM_MOUSEACTIVATE and WM_SETCURSOR carry the message number
    // in their high word.
    WORD message = hit == HTCLIENT ? client_message(event, window) : nonclient_message(event);
    bool eaten = false;
    if (press && hit != HTERROR) {
        Window* top = top_level_of(window);
        if (top != nullptr && top->hwnd != active_window()) {
            LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, top->hwnd, MAKELONG(hit, message));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) activate_window(top->hwnd, WA_CLICKACTIVE);
            // An eaten click still sets the cursor but yields no message. An answer that refuses
            // activation does not eat the click.
            eaten = answer == MA_ACTIVATEANDEAT;
        }
    }
    if (find_window(target) == nullptr) return std::nullopt;
    // Capture was 0 on the way in; a handler that took it during activation is spared the cursor
    // request.
    if (capture_window() == 0) SendMessage(target, WM_SETCURSOR, target, MAKELONG(hit, message));
    window = find_window(target);
    if (window == nullptr || hit == HTERROR || eaten || message == 0) return std::nullopt;
    msg.hwnd = target;
    msg.message = message;
    if (hit == HTCLIENT) {
        gdi::Point origin = client_origin(*window);
        msg.wParam = mouse_key_flags();
        msg.lParam = point_lparam(event.x - origin.x, event.y - origin.y);
    } else {
        // Non-client messages carry the hit code and screen coordinates, where client ones carry
        // key flags and client coordinates.
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = point_lparam(event.x, event.y);
    }
    return msg;
}

}  // namespace

bool last_press_was_double_click() { return g_last_press_double; }

HWND window_from_point(int x, int y) {
    for (HWND hwnd : desktop().children) {
        Window* window = find_window(hwnd);
        if (window == nullptr || !window->visible()) continue;
        if (!window_rect_on_screen(*window).contains(x, y)) continue;
        // A disabled top-level window is returned itself, without a look at its children, so
        // cook_mouse can answer for it with HTERROR.
        if (window->iconic() || !window->enabled() || !client_rect_on_screen(*window).contains(x, y)) return hwnd;
        HWND child = deepest_child_at(*window, x, y);
        return child != 0 ? child : hwnd;
    }
    return 0;
}

std::optional<MSG> cook_input(const InputEvent& event) {
    if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) return cook_key(event);
    return cook_mouse(event);
}

}  // namespace user

HWND WindowFromPoint(POINT Point) { return user::window_from_point(Point.x, Point.y); }

// Point is in the parent's client coordinates. Only direct children are tried, disabled ones
// included and hidden ones not, and no messages are sent. A point over no child gives the parent,
// one outside the parent's window rectangle gives 0.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    user::Window* parent = user::find_window(hWndParent);
    if (parent == nullptr) return 0;
    gdi::Point origin = user::client_origin(*parent);
    int x = Point.x + origin.x;
    int y = Point.y + origin.y;
    if (!user::window_rect_on_screen(*parent).contains(x, y)) return 0;
    for (HWND hwnd : parent->children) {
        user::Window* child = user::find_window(hwnd);
        if (child != nullptr && child->visible() && user::window_rect_on_screen(*child).contains(x, y)) return hwnd;
    }
    return hWndParent;
}
