// The move and size loops. The window's outline is drawn in the grey
// halftone on the screen while the mouse (or the arrow keys) move it, and
// the window itself moves or takes its new size when the button is released
// or Return is pressed; Escape leaves it where it was. Sizing keeps to the
// tracking limits of WM_GETMINMAXINFO.
#include <algorithm>

#include "platform/api/gdi.h"

#include "platform/user/dc_registry.h"
#include "platform/user/default_handlers.h"
#include "platform/user/halftone.h"
#include "platform/user/modal_loop.h"
#include "platform/user/placement.h"
#include "platform/user/visible.h"

namespace user {
namespace {

// Runs a modal loop that captures the mouse and follows the pointer, or a pointer simulated by the
// arrow keys. Each new position gives a rectangle computed from the starting one, not from the
// previous step, so limits and clamping do not accumulate errors. TrackingOutline shows that
// rectangle by inverting pixels and removes it by inverting them again. The window itself is
// changed after the loop, once the outline is gone and the capture released. Since messages can
// destroy the window, it is looked up again after calls that may dispatch them.
constexpr int kKeyStep = 8;

// Which edges an SC_SIZE code moves (1 left ... 8 bottom right).
struct Edges {
    bool left = false, right = false, top = false, bottom = false;
};

// Other codes, including 0 for a move or for sizing by keyboard, select no edge.
Edges edges_of(int code) {
    switch (code) {
        case 1: return {true, false, false, false};
        case 2: return {false, true, false, false};
        case 3: return {false, false, true, false};
        case 4: return {true, false, true, false};
        case 5: return {false, true, true, false};
        case 6: return {false, false, false, true};
        case 7: return {true, false, false, true};
        case 8: return {false, true, false, true};
        default: return {};
    }
}

// The outline: a band as wide as the sizing frame, in the grey halftone.
class TrackingOutline {
public:
    // Takes the outline off the screen when track_move_size returns early because the window is
    // gone.
    ~TrackingOutline() { hide(); }
    void show(const gdi::Rect& rect) {
        // The old outline must go before the new one is drawn, since hiding works by inverting
        // exactly the rectangle that was shown.
        hide();
        invert(rect);
        m_rect = rect;
        m_shown = true;
    }
    void hide() {
        if (m_shown) invert(m_rect);
        m_shown = false;
    }

private:
    void invert(const gdi::Rect& r) const {
        ScopedWindowDc dc(0, DcKind::Screen);
        if (dc.get() == 0) return;
        // Small rectangles get a thinner band: a height of 5 gives at most 2, which leaves one row
        // for the side bars.
        int t = std::min({static_cast<int>(GetSystemMetrics(SM_CXFRAME)), std::max(r.width() / 2, 1), std::max(r.height() / 2, 1)});
        auto bar = [&](int x, int y, int w, int h) { m_halftone.invert(dc.get(), {x, y, x + w, y + h}); };
        bar(r.left, r.top, r.width(), t);
        bar(r.left, r.bottom - t, r.width(), t);
        // The side bars leave out the rows of the top and bottom bars, because a corner inverted
        // twice would vanish. With a band of 4, a 100 by 60 outline has sides 52 high.
        bar(r.left, r.top + t, t, r.height() - 2 * t);
        bar(r.right - t, r.top + t, t, r.height() - 2 * t);
    }
    HalftoneInverter m_halftone;
    gdi::Rect m_rect;
    bool m_shown = false;
};

gdi::Rect sized_rect(const gdi::Rect& start, const Edges& edges, gdi::Point delta, const MINMAXINFO& limits) {
    gdi::Rect r = start;
    if (edges.left) r.left += delta.x;
    if (edges.right) r.right += delta.x;
    if (edges.top) r.top += delta.y;
    if (edges.bottom) r.bottom += delta.y;
    // std::clamp needs its upper bound to be no less than the lower, so the minimum wins if the
    // limits contradict each other.
    auto clamp_size = [](int size, int minimum, int maximum) { return std::clamp(size, minimum, std::max(minimum, maximum)); };
    int width = clamp_size(r.width(), limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    int height = clamp_size(r.height(), limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    // The edge opposite the dragged one stays fixed. Dragging the left edge of 100 to 300 by 150
    // gives width 50; with a minimum of 100 the left edge stops at 200 and the right stays at 300.
    if (edges.left) {
        r.left = r.right - width;
    } else {
        r.right = r.left + width;
    }
    if (edges.top) {
        r.top = r.bottom - height;
    } else {
        r.bottom = r.top + height;
    }
    return r;
}

}  // namespace

void track_move_size(HWND hwnd, WORD command, int edge, gdi::Point start, bool with_mouse) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->zoomed()) return;
    bool sizing = command == SC_SIZE;
    if (sizing && ((window->style & WS_THICKFRAME) == 0 || window->iconic())) return;
    MINMAXINFO limits = sizing ? minmax_info(hwnd) : MINMAXINFO{};
    // Asking for the limits can run the window's own code, so the earlier pointer may be stale.
    window = find_window(hwnd);
    if (window == nullptr) return;
    bool was_iconic = window->iconic();
    gdi::Rect start_rect = window_rect_on_screen(*window);
    Edges edges = edges_of(sizing ? edge : 0);
    if (!with_mouse) {
        // The keyboard starts from the window's centre.
        start = {(start_rect.left + start_rect.right) / 2, (start_rect.top + start_rect.bottom) / 2};
    }
    gdi::Point pointer = start;
    gdi::Rect rect = start_rect;
    bool moved = false;
    bool accept = false;
    TrackingOutline outline;
    SetCapture(hwnd);
    for (bool done = false; !done;) {
        MSG msg;
        if (!next_input_message(msg, hwnd, sizing ? MSGF_SIZE : MSGF_MOVE)) break;
        if (find_window(hwnd) == nullptr) return;
        gdi::Point next = pointer;
        switch (msg.message) {
            case WM_MOUSEMOVE: next = {msg.pt.x, msg.pt.y}; break;
            case WM_LBUTTONUP:
            case WM_LBUTTONDOWN:
                accept = true;
                // With the mouse, the release ends the drag. From the keyboard no button was held
                // at the start, so a press ends it too.
                done = msg.message == WM_LBUTTONUP || !with_mouse;
                break;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                switch (msg.wParam) {
                    case VK_RETURN: accept = done = true; break;
                    case VK_ESCAPE: done = true; break;
                    case VK_LEFT: next.x -= kKeyStep; break;
                    case VK_RIGHT: next.x += kKeyStep; break;
                    case VK_UP: next.y -= kKeyStep; break;
                    case VK_DOWN: next.y += kKeyStep; break;
                    default: break;
                }
                // The arrow also moves the edge it chooses: Left takes the left edge 8 pixels
                // outwards at once. Setting `edge` to -1 keeps later arrows from choosing again,
                // so they move this edge or do nothing.
                if (sizing && edge == 0 && !(next == pointer)) {
                    // The first arrow chooses the edge to move.
                    edges.left = msg.wParam == VK_LEFT;
                    edges.right = msg.wParam == VK_RIGHT;
                    edges.top = msg.wParam == VK_UP;
                    edges.bottom = msg.wParam == VK_DOWN;
                    edge = -1;
                }
                break;
            default: break;
        }
        if (!(next == pointer)) {
            gdi::Rect screen = screen_rect();
            // Keeps the pointer on the screen; the rectangle itself may still reach beyond it.
            pointer = {std::clamp(next.x, screen.left, screen.right - 1), std::clamp(next.y, screen.top, screen.bottom - 1)};
            gdi::Point delta{pointer.x - start.x, pointer.y - start.y};
            rect = sizing ? sized_rect(start_rect, edges, delta, limits) : start_rect.translated(delta.x, delta.y);
            // Stays set once the rectangle has differed, so the outline follows back to the start,
            // and a drag that returns there is not taken for a click on an icon.
            moved = moved || !(rect == start_rect);
            if (moved) outline.show(rect);
        }
    }
    outline.hide();
    // Another window may have taken the capture meanwhile; it is then left alone.
    if (GetCapture() == hwnd) ReleaseCapture();
    window = find_window(hwnd);
    if (window == nullptr) return;
    if (accept && moved && !(rect == start_rect)) {
        // The rectangle is in screen coordinates, while SetWindowPos places a child relative to
        // its parent's client area.
        gdi::Point origin = parent_client_origin(*window);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE);
        SetWindowPos(hwnd, 0, static_cast<int16_t>(rect.left - origin.x), static_cast<int16_t>(rect.top - origin.y),
                     static_cast<int16_t>(rect.width()), static_cast<int16_t>(rect.height()), flags);
    } else if (was_iconic && with_mouse && !moved) {
        // A click on an icon opens its system menu.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, MAKELONG(start.x, start.y));
    }
}

}  // namespace user
