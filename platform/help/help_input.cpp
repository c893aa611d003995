// The help window's keyboard and mouse: scrolling, links and the buttons.
#include <algorithm>

#include "platform/help/help_session.h"
#include "platform/help/help_window.h"

namespace help {
namespace {

// Turns keys and mouse events into scrolling, link jumps and button actions on the shared
// session().view. A key runs the function paired with it in kKeys. A mouse press goes through
// hit_test: links, arrows and the page areas act at once, while a button or the thumb captures the
// mouse and leaves its state in the View. on_mouse_move then reads that state, and on_button_up or
// cancel_mouse clears it.
enum class Spot { None, Button, Link, LineUp, LineDown, PageUp, PageDown, Thumb };

struct Hit {
    Spot spot = Spot::None;
    int index = -1;  // the button or link
};

// Tries the buttons first, then the scroll bar, then the links. Once a point is inside the bar it
// gets one of the bar's spots, so a link is never looked for there.
Hit hit_test(const Frame& frame, POINT point) {
    for (int i = 0; i < kButtonCount; ++i) {
        if (PtInRect(&frame.buttons[i], point)) return {Spot::Button, i};
    }
    const RECT& bar = frame.scroll_bar;
    if (!IsRectEmpty(&bar) && PtInRect(&bar, point)) {
        if (point.y < bar.top + kScrollBarWidth) return {Spot::LineUp};
        if (point.y >= bar.bottom - kScrollBarWidth) return {Spot::LineDown};
        const RECT thumb = thumb_rect(frame);
        if (PtInRect(&thumb, point)) return {Spot::Thumb};
        return {point.y < thumb.top ? Spot::PageUp : Spot::PageDown};
    }
    if (!PtInRect(&frame.text, point)) return {};
    const View& view = session().view;
    const int x = point.x - frame.text.left;
    // Lines are stored in document coordinates, so the scroll offset is added back: with the text
    // area at 30 and scroll 100, a point at 50 is document y 120.
    const int y = point.y - frame.text.top + view.scroll;
    for (const LaidLine& line : view.layout.lines) {
        // Only the measured text counts, so the blank space right of a short link is no hit. The
        // upper bounds are exclusive, so a point between two stacked lines belongs to the lower
        // one.
        if (line.link >= 0 && y >= line.y && y < line.y + frame.line_height && x >= line.x &&
            x < line.x + line.width) {
            return {Spot::Link, line.link};
        }
    }
    return {};
}

// One line less than the text area, so a line of the old page stays in sight: 200 pixels with
// 16-pixel lines give 184. A very low window still moves by one line.
int page_of(const Frame& frame) {
    return std::max(frame.line_height, frame.text.bottom - frame.text.top - frame.line_height);
}

void scroll_by(HWND hwnd, int pixels) { scroll_to(hwnd, session().view.scroll + pixels); }

void run_button(int button) {
    // Checked here as well as in on_button_down, because the mnemonics and Backspace come straight
    // to this function.
    if (!button_enabled(button)) return;
    if (button == kButtonContents) go_contents();
    if (button == kButtonBack) go_back();
}

// Tab and Shift+Tab: the next or previous link, scrolled into view.
void move_link_focus(HWND hwnd, bool backwards) {
    View& view = session().view;
    const std::vector<LinkSpot>& links = view.layout.links;
    if (links.empty()) return;
    const int count = static_cast<int>(links.size());
    if (view.focus_link < 0) {
        view.focus_link = backwards ? count - 1 : 0;
    } else {
        // Going back adds count - 1 instead of subtracting 1, which keeps the left side of % from
        // being negative: with 3 links, back from 0 is (0 + 2) % 3 = 2.
        view.focus_link = (view.focus_link + (backwards ? count - 1 : 1)) % count;
    }
    const Frame frame = prepare_frame(hwnd);
    const LinkSpot& spot = links[static_cast<std::size_t>(view.focus_link)];
    const int top = view.layout.lines[spot.first_line].y;
    const int bottom = top + static_cast<int>(spot.line_count) * frame.line_height;
    const int view_height = frame.text.bottom - frame.text.top;
    // Scrolls only when the link sticks out of the view: with scroll 0, a view 200 high and a link
    // from 300 to 332, the second test scrolls to 132. The bottom is tested last, so it wins for a
    // link taller than the view.
    if (top < view.scroll) scroll_to(hwnd, top);
    if (bottom > view.scroll + view_height) scroll_to(hwnd, bottom - view_height);
    // The focus mark has to move even when the link was already in view and nothing scrolled.
    InvalidateRect(hwnd, nullptr, FALSE);
}

void close_window(HWND hwnd) { DestroyWindow(hwnd); }
void line_up(HWND hwnd) { scroll_by(hwnd, -prepare_frame(hwnd).line_height); }
void line_down(HWND hwnd) { scroll_by(hwnd, prepare_frame(hwnd).line_height); }
void page_up(HWND hwnd) { scroll_by(hwnd, -page_of(prepare_frame(hwnd))); }
void page_down(HWND hwnd) { scroll_by(hwnd, page_of(prepare_frame(hwnd))); }
void to_top(HWND hwnd) { scroll_to(hwnd, 0); }
void to_bottom(HWND hwnd) { scroll_to(hwnd, max_scroll(prepare_frame(hwnd))); }
void tab(HWND hwnd) { move_link_focus(hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0); }
void follow_focus(HWND) { follow_link(session().view.focus_link); }
void back(HWND) { run_button(kButtonBack); }

struct KeyBinding {
    WORD key;
    void (*run)(HWND);
};

// A new key needs only a row here. The first match wins, so a key should stand in the table once.
constexpr KeyBinding kKeys[] = {
    {VK_ESCAPE, close_window}, {VK_UP, line_up},   {VK_DOWN, line_down}, {VK_PRIOR, page_up},
    {VK_NEXT, page_down},      {VK_HOME, to_top},  {VK_END, to_bottom},  {VK_TAB, tab},
    {VK_RETURN, follow_focus}, {VK_BACK, back},
};

void release_mouse(HWND hwnd) {
    View& view = session().view;
    view.pressed_button = -1;
    view.pressed_inside = false;
    view.dragging_thumb = false;
    // Another window may hold the capture by now, and it must not lose it.
    if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace

// True means the key is bound, not that something changed: Backspace returns true even while its
// button is disabled.
bool on_key_down(HWND hwnd, WPARAM key) {
    for (const KeyBinding& binding : kKeys) {
        if (binding.key == key) {
            binding.run(hwnd);
            return true;
        }
    }
    return false;
}

// The buttons' mnemonics, with Alt or without.
bool on_char(HWND, WPARAM character) {
    switch (character) {
        case 'i': case 'I': run_button(kButtonContents); return true;
        case 'z': case 'Z': run_button(kButtonBack); return true;
    }
    return false;
}

void on_button_down(HWND hwnd, POINT point) {
    const Frame frame = prepare_frame(hwnd);
    const Hit hit = hit_test(frame, point);
    View& view = session().view;
    switch (hit.spot) {
        case Spot::Button:
            // Leaves before anything is recorded or captured, so a disabled button never looks
            // pressed.
            if (!button_enabled(hit.index)) return;
            view.pressed_button = hit.index;
            view.pressed_inside = true;
            // With the capture, moves and the release arrive here even when the mouse has left the
            // window. The button's action waits for that release.
            SetCapture(hwnd);
            InvalidateRect(hwnd, &frame.bar, FALSE);
            break;
        case Spot::Link: follow_link(hit.index); break;
        case Spot::LineUp: scroll_by(hwnd, -frame.line_height); break;
        case Spot::LineDown: scroll_by(hwnd, frame.line_height); break;
        case Spot::PageUp: scroll_by(hwnd, -page_of(frame)); break;
        case Spot::PageDown: scroll_by(hwnd, page_of(frame)); break;
        case Spot::Thumb:
            view.dragging_thumb = true;
            // Remembers where the thumb was gripped, so it does not jump under the mouse: thumb
            // top 50 and mouse 58 give 8.
            view.drag_offset = point.y - thumb_rect(frame).top;
            SetCapture(hwnd);
            break;
        case Spot::None: break;
    }
}

void on_mouse_move(HWND hwnd, POINT point) {
    View& view = session().view;
    if (view.pressed_button >= 0) {
        const Frame frame = prepare_frame(hwnd);
        const bool inside = PtInRect(&frame.buttons[view.pressed_button], point) != FALSE;
        // Repaints only when the mouse crosses the button's edge, not on each move.
        if (inside != view.pressed_inside) {
            view.pressed_inside = inside;
            InvalidateRect(hwnd, &frame.bar, FALSE);
        }
    } else if (view.dragging_thumb) {
        const Frame frame = prepare_frame(hwnd);
        const int track_top = frame.scroll_bar.top + kScrollBarWidth;
        // The two arrow boxes and the thumb each take one kScrollBarWidth of the bar; the rest is
        // how far the thumb's top can move.
        const int travel = frame.scroll_bar.bottom - frame.scroll_bar.top - 3 * kScrollBarWidth;
        // A bar this short leaves the thumb no way to go, and travel is the divisor below.
        if (travel <= 0) return;
        const int thumb_top = std::clamp(point.y - view.drag_offset, track_top, track_top + travel);
        // Scales thumb travel to document pixels, multiplying first so the division loses little:
        // 25 of 100 with a maximum scroll of 400 gives 100.
        scroll_to(hwnd, static_cast<int>(static_cast<long>(thumb_top - track_top) * max_scroll(frame) / travel));
    }
}

void on_button_up(HWND hwnd, POINT point) {
    View& view = session().view;
    // Copied before release_mouse resets them. With neither set, the press was on a link, an arrow
    // or a page area, which has already acted.
    const int button = view.pressed_button;
    const bool was_dragging = view.dragging_thumb;
    if (button < 0 && !was_dragging) return;
    const Frame frame = prepare_frame(hwnd);
    const bool inside = button >= 0 && PtInRect(&frame.buttons[button], point) != FALSE;
    release_mouse(hwnd);
    InvalidateRect(hwnd, &frame.bar, FALSE);
    // Runs after the mouse state is cleared, so the action starts with no button held. Letting go
    // outside the button drops the press.
    if (inside) run_button(button);
}

// Ends a press or drag without running the button.
void cancel_mouse(HWND hwnd) {
    release_mouse(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace help
