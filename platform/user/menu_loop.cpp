// The menu loop: keys and the mouse fed to the tracker, everything else
// dispatched, WM_ENTERIDLE whenever the queue is empty; and its two ways in.
#include "platform/user/menu_loop.h"

#include <vector>

#include "platform/user/frame_layout.h"
#include "platform/user/input_cooking.h"
#include "platform/user/keyboard.h"
#include "platform/user/menu.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_popup.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/queue.h"
#include "platform/user/system_menu.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Drives a MenuTracker through one modal session. Both entry functions build a tracker, start it,
// select or open something, run the loop if that worked, and finish. The loop passes keys to
// handle_key and the mouse to handle_mouse, which end it by setting m_done. This variable is the
// guard they share: while it is nonzero neither entry function begins a second loop, and finish
// clears it.
HWND g_loop_owner = 0;

}  // namespace

void set_menu_loop_owner(HWND hwnd) { g_loop_owner = hwnd; }

void MenuTracker::handle_key(const MSG& msg) {
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (!down) {
        // The release of the Alt that opened the menu arrives without a press seen here, so it
        // must not end the loop; a fresh press and release does.
        if (msg.wParam == VK_MENU && m_alt_down) m_done = true;
        return;
    }
    // Index of the innermost popup. The empty case is split off because size() - 1 would wrap
    // around.
    std::size_t level = m_popups.empty() ? 0 : m_popups.size() - 1;
    switch (msg.wParam) {
        case VK_MENU: m_alt_down = true; return;
        case VK_F10: m_done = true; return;
        case VK_ESCAPE:
            if (m_popups.empty()) {
                m_done = true;
            } else {
                close_popups_from(m_popups.size() - 1);
            }
            return;
        case VK_LEFT:
            // In a nested popup Left goes back one level; in a first-level popup, or with none
            // open, it moves to the neighbouring title.
            if (m_popups.size() > 1) {
                close_popups_from(m_popups.size() - 1);
            } else {
                move_on_bar(-1);
            }
            return;
        case VK_RIGHT: {
            Menu* menu = m_popups.empty() ? nullptr : find_menu(m_popups.back().menu);
            // -1 means no highlight, so it is ruled out before the value serves as an index.
            if (menu != nullptr && menu->highlighted >= 0 &&
                menu->entries[static_cast<std::size_t>(menu->highlighted)].is_popup()) {
                choose(level, menu->highlighted);
            } else {
                move_on_bar(1);
            }
            return;
        }
        case VK_UP:
        case VK_DOWN:
            if (m_popups.empty()) {
                select_bar(m_position, true, true);
            } else {
                move_in_popup(msg.wParam == VK_DOWN ? 1 : -1);
            }
            return;
        case VK_RETURN:
            if (m_popups.empty()) {
                select_bar(m_position, true, true);
            } else if (Menu* menu = find_menu(m_popups.back().menu); menu != nullptr && menu->highlighted >= 0) {
                choose(level, menu->highlighted);
            }
            return;
        default: break;
    }
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    char c = key_character(msg.wParam, shift, false, false);
    // Rejects 0 and the blank, neither of which can be a mnemonic here.
    if (c > ' ') open_by_mnemonic(c);
}

void MenuTracker::handle_mouse(const MSG& msg) {
    gdi::Point pt{msg.pt.x, msg.pt.y};
    bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK;
    bool release = msg.message == WM_LBUTTONUP;
    if (press) m_button_down = true;
    // Runs from the innermost popup outwards, so the topmost wins where they overlap. The
    // decrement inside the test keeps the unsigned index from wrapping: two popups give levels 1,
    // then 0.
    for (std::size_t level = m_popups.size(); level-- > 0;) {
        Window* popup = find_window(m_popups[level].window);
        if (popup == nullptr || !window_rect_on_screen(*popup).contains(pt.x, pt.y)) continue;
        int index = popup_item_at(m_popups[level].window, pt);
        if (index >= 0 && (msg.message == WM_MOUSEMOVE || press)) select_item(level, index);
        if (index >= 0 && release) choose(level, index);
        if (release) m_button_down = false;
        // A popup under the pointer takes the event even between entries, so a title it covers
        // doesn't react.
        return;
    }
    int position = kNothing;
    Window* window = find_window(m_owner);
    if (window != nullptr) {
        // kSystemBox is -1, directly before entry 0, so one loop covers both: with three entries
        // it tries -1, 0, 1, 2.
        for (int candidate = (m_system != 0 ? kSystemBox : 0); candidate < bar_count(); ++candidate) {
            if (bar_anchor(candidate).contains(pt.x, pt.y)) position = candidate;
        }
    }
    if (position != kNothing) {
        // Comes before the second-click test, which would also match an open system menu and end
        // the loop with nothing chosen.
        if (press && position == kSystemBox && last_press_was_double_click()) {
            // A double click on the system-menu box closes the window; on an
            // icon (whose first click opened this menu) it restores it.
            m_done = true;
            m_chosen = window->iconic() ? SC_RESTORE : SC_CLOSE;
            m_chosen_system = true;
        } else if (press && position == m_position && !m_popups.empty()) {
            m_done = true;  // a second click on an open menu's title closes it
        } else if (press || (msg.message == WM_MOUSEMOVE && (m_button_down || !m_popups.empty()))) {
            select_bar(position, true, false);
        }
        if (release) m_button_down = false;
        return;
    }
    // A release outside counts only after a press, so dragging off the menu cancels it, while a
    // stray release leaves it open.
    if (press || (release && m_button_down)) m_done = true;
    if (release) m_button_down = false;
}

void MenuTracker::run() {
    // Dispatched messages run the program's own code, which may destroy the owner, so it is
    // checked on each pass.
    while (!m_done && is_alive(m_owner)) {
        MSG msg;
        if (!take_work(msg)) {
            HWND idle = m_popups.empty() ? m_owner : m_popups.back().window;
            SendMessage(m_owner, WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(idle));
            if (m_done) break;
            next_message(msg, MessageFilter{}, true, true);
        }
        if (msg.message == WM_QUIT) {
            // Taking WM_QUIT removed it from the queue; posting it again lets the program's outer
            // loop end too.
            PostQuitMessage(static_cast<int16_t>(msg.wParam));
            break;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            handle_key(msg);
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            handle_mouse(msg);
        } else {
            DispatchMessage(&msg);
        }
    }
}

void MenuTracker::finish() {
    close_popups_from(0);
    set_bar_highlight(kNothing);
    if (GetCapture() == m_owner) ReleaseCapture();
    set_menu_loop_owner(0);
    // The cleanup above is needed even when the owner is gone; only the messages below need a live
    // window.
    if (!is_alive(m_owner)) return;
    SendMessage(m_owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    // Posted, not sent, so the command is handled after the guard is cleared and its handler can
    // open a menu again. An id of 0 stands for no choice.
    if (m_chosen != 0) PostMessage(m_owner, m_chosen_system ? WM_SYSCOMMAND : WM_COMMAND, m_chosen, 0);
}

HWND menu_loop_owner() { return g_loop_owner; }

void run_menu_loop_from_mouse(HWND hwnd, int16_t hit, gdi::Point screen_point) {
    if (g_loop_owner != 0) return;
    MenuTracker tracker(hwnd);
    if (!tracker.usable()) return;
    tracker.start();
    Window* window = find_window(hwnd);
    // An iconic window offers just its system menu, wherever it was hit.
    int position = hit == HTSYSMENU || (window != nullptr && window->iconic()) ? kSystemBox : kNothing;
    if (position == kNothing && window != nullptr && window->menu != 0) {
        FrameLayout layout = frame_layout(*window);
        gdi::Rect rect = window_rect_on_screen(*window);
        std::vector<gdi::Rect> items = menu_bar_item_rects(window->menu, layout.menu_bar.width());
        // Converts screen to bar coordinates: x 130, with the window at 100 and the bar 4 inside
        // it, becomes 26.
        position = item_at(items, {screen_point.x - rect.left - layout.menu_bar.left,
                                   screen_point.y - rect.top - layout.menu_bar.top});
        // item_at reports a miss as -1, which is also kSystemBox; without this a click beside the
        // titles would open the system menu.
        if (position < 0) position = kNothing;
    }
    if (position != kNothing) {
        // The press that led here was taken before the loop began, so the tracker is told of it; a
        // release outside then ends the loop.
        tracker.button_is_down();
        tracker.select_bar(position, true, false);
        tracker.run();
    }
    tracker.finish();
}

void run_menu_loop_from_key(HWND hwnd, char key) {
    if (g_loop_owner != 0) return;
    MenuTracker tracker(hwnd);
    if (!tracker.usable()) return;
    Window* window = find_window(hwnd);
    bool iconic = window != nullptr && window->iconic();
    tracker.start();
    bool running = true;
    if (key == ' ' || iconic) {
        if (system_menu_of(hwnd) != 0) {
            tracker.select_bar(kSystemBox, true, true);
        } else {
            running = false;
        }
    } else if (key == 0) {
        HMENU bar = window != nullptr ? window->menu : 0;
        // Alt or F10 alone selects the first title without opening it; a missing or empty bar
        // falls back to the system box.
        tracker.select_bar(find_menu(bar) != nullptr && !find_menu(bar)->entries.empty() ? 0 : kSystemBox, false,
                           false);
    } else {
        running = tracker.open_by_mnemonic(key);
    }
    if (running) tracker.run();
    // Runs even when the loop did not, to undo what start set up.
    tracker.finish();
}

}  // namespace user
