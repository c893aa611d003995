// The menu loop's tracker: which title of the bar (or the system-menu box)
// is selected, which popups are open, and what was chosen. menu_tracker.cpp
// keeps that state and draws it; menu_loop.cpp feeds it keys and the mouse
// and runs the loop.
#pragma once

#include <vector>

#include "platform/api/user.h"
#include "platform/gdi/geometry.h"

namespace user {

// Bar positions: the system-menu box, an entry of the menu bar (0 ... n-1),
// or no selection at all (kNothing, which finish() ends with).
inline constexpr int kSystemBox = -1;
inline constexpr int kNothing = -2;

struct OpenPopup {
    HMENU menu;
    HWND window;
};

class MenuTracker {
public:
    explicit MenuTracker(HWND owner);

    bool usable() const { return m_bar != 0 || m_system != 0; }
    void start();    // capture, WM_INITMENU
    void run();      // the loop itself
    void finish();   // popups closed, highlight gone, the choice posted

    void select_bar(int position, bool open, bool select_first);
    void button_is_down() { m_button_down = true; }
    bool open_by_mnemonic(char key);

private:
    int bar_count() const;
    HMENU popup_of_bar(int position) const;
    gdi::Rect bar_anchor(int position) const;
    HMENU current_menu() const { return m_popups.empty() ? m_bar : m_popups.back().menu; }
    void set_bar_highlight(int position);
    void open_popup(HMENU menu, const gdi::Rect& anchor, bool beside, int index, bool select_first);
    void close_popups_from(std::size_t level);
    void select_item(std::size_t level, int index);
    void move_in_popup(int step);
    void move_on_bar(int step);
    void choose(std::size_t level, int index);
    void send_select(HMENU menu, int index);
    void handle_key(const MSG& msg);
    void handle_mouse(const MSG& msg);

    HWND m_owner;
    HMENU m_bar = 0;
    HMENU m_system = 0;
    int m_position = kNothing;
    std::vector<OpenPopup> m_popups;
    bool m_done = false;
    UINT m_chosen = 0;
    bool m_chosen_system = false;
    bool m_alt_down = false;
    bool m_button_down = false;
    bool m_system_box_inverted = false;
};

// The window whose menu loop runs, for start and finish to keep.
void set_menu_loop_owner(HWND hwnd);

}  // namespace user
