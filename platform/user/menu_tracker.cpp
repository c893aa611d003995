// The menu tracker's state: the bar selection, the open popups, the
// highlight, WM_INITMENUPOPUP and WM_MENUSELECT, and the choice.
#include "platform/user/menu_tracker.h"

#include "platform/api/gdi.h"
#include "platform/user/dc_registry.h"
#include "platform/user/frame_layout.h"
#include "platform/user/menu.h"
#include "platform/user/menu_draw.h"
#include "platform/user/menu_popup.h"
#include "platform/user/paint.h"
#include "platform/user/system_menu.h"
#include "platform/user/window.h"

namespace user {

// Tracks a menu session as one bar position plus a stack of open popups, the innermost last. A
// level is an index into that stack, and a level at or past its end means the menu bar. The
// highlight itself lives in the menu objects, where drawing finds it. Messages sent to the owner
// run its code in the middle of a step, so handles are looked up again afterwards. Choosing an
// item only records its id and sets m_done. A minimized owner has no bar here, just its system
// menu.
MenuTracker::MenuTracker(HWND owner) : m_owner(owner) {
    Window* window = find_window(owner);
    m_bar = window != nullptr && !window->iconic() ? window->menu : 0;
    if (find_menu(m_bar) == nullptr) m_bar = 0;
    m_system = system_menu_of(owner);
}

void MenuTracker::start() {
    set_menu_loop_owner(m_owner);
    SetCapture(m_owner);
    SendMessage(m_owner, WM_INITMENU, m_bar != 0 ? m_bar : m_system, 0);
}

int MenuTracker::bar_count() const {
    Menu* menu = find_menu(m_bar);
    return menu != nullptr ? static_cast<int>(menu->entries.size()) : 0;
}

HMENU MenuTracker::popup_of_bar(int position) const {
    if (position == kSystemBox) return m_system;
    Menu* menu = find_menu(m_bar);
    if (menu == nullptr || position < 0 || position >= bar_count()) return 0;
    const MenuEntry& entry = menu->entries[static_cast<std::size_t>(position)];
    return entry.is_popup() ? entry.popup : 0;
}

gdi::Rect MenuTracker::bar_anchor(int position) const {
    Window* window = find_window(m_owner);
    if (window == nullptr) return {};
    gdi::Rect rect = window_rect_on_screen(*window);
    if (window->iconic()) return rect;
    FrameLayout layout = frame_layout(*window);
    if (position == kSystemBox) {
        gdi::Rect box = layout.system_box.translated(rect.left, rect.top);
        // A popup's top is placed at the anchor's bottom, so the extra pixel opens it one row
        // lower.
        box.bottom += 1;
        return box;
    }
    std::vector<gdi::Rect> items = menu_bar_item_rects(m_bar, layout.menu_bar.width());
    if (position < 0 || position >= static_cast<int>(items.size())) return {};
    gdi::Rect item = items[static_cast<std::size_t>(position)].translated(rect.left + layout.menu_bar.left,
                                                                          rect.top + layout.menu_bar.top);
    item.bottom += 1;
    return item;
}

// Both kSystemBox and kNothing are negative, so either one clears the highlight on the bar.
void MenuTracker::set_bar_highlight(int position) {
    if (Menu* bar = find_menu(m_bar)) {
        bar->highlighted = position >= 0 ? position : -1;
        redraw_menu_bar(m_owner);
    }
    // The system-menu box shows inverted while it is the selection.
    bool invert = position == kSystemBox;
    // DSTINVERT toggles pixels, so inverting an already inverted box would make it look normal
    // again. The flag lets only real changes through.
    if (invert == m_system_box_inverted) return;
    m_system_box_inverted = invert;
    Window* window = find_window(m_owner);
    if (window == nullptr || window->iconic() || !is_shown(*window)) return;
    if (!invert) {
        // Repainting the frame restores the box whatever its pixels hold now; a second inversion
        // would depend on the first still being there.
        mark_frame_dirty(*window);
        paint_frame_now(m_owner);
        return;
    }
    gdi::Rect box = frame_layout(*window).system_box;
    ScopedWindowDc dc(m_owner, DcKind::Frame);
    if (dc.get() != 0 && !box.is_empty()) {
        PatBlt(dc.get(), static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
               static_cast<int16_t>(box.width()), static_cast<int16_t>(box.height()), DSTINVERT);
    }
}

void MenuTracker::send_select(HMENU menu, int index) {
    Menu* object = find_menu(menu);
    if (object == nullptr || index < 0 || index >= static_cast<int>(object->entries.size())) return;
    const MenuEntry& entry = object->entries[static_cast<std::size_t>(index)];
    UINT flags = (entry.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP)) | MF_HILITE |
                 (object->is_system ? MF_SYSMENU : 0);
    // WM_MENUSELECT names a popup entry by its menu handle and a plain item by its id; MF_POPUP in
    // the flags tells the owner which it got.
    WPARAM item = entry.is_popup() ? entry.popup : static_cast<WPARAM>(entry.id);
    SendMessage(m_owner, WM_MENUSELECT, item, MAKELONG(flags, menu));
}

// Selecting the current position again sends no message but can still open its popup, as when a
// title was first only highlighted. A new position closes the old popups first, so that the test
// for an empty stack below lets the new one open.
void MenuTracker::select_bar(int position, bool open, bool select_first) {
    if (position != m_position) {
        close_popups_from(0);
        m_position = position;
        set_bar_highlight(position);
        if (position == kSystemBox) {
            SendMessage(m_owner, WM_MENUSELECT, m_system, MAKELONG(MF_POPUP | MF_HILITE | MF_SYSMENU, m_system));
        } else {
            send_select(m_bar, position);
        }
    }
    if (open && m_popups.empty()) {
        HMENU popup = popup_of_bar(position);
        if (popup != 0) {
            // kSystemBox is -1 and no valid entry index, so WM_INITMENUPOPUP gets 0 for the system
            // menu.
            open_popup(popup, bar_anchor(position), false, position == kSystemBox ? 0 : position, select_first);
        }
    }
}

void MenuTracker::open_popup(HMENU menu, const gdi::Rect& anchor, bool beside, int index, bool select_first) {
    bool system = menu == m_system;
    if (system) update_system_menu(m_owner);
    // Sent before the popup is measured, so that entries the owner adds, removes or greys in its
    // handler are laid out as they then stand. The handler may also destroy the menu or the
    // window, hence the lookups that follow.
    SendMessage(m_owner, WM_INITMENUPOPUP, menu, MAKELONG(index, system ? TRUE : FALSE));
    if (find_menu(menu) == nullptr || find_window(m_owner) == nullptr) return;
    // With no highlight, the step of 1 below starts at the first entry rather than after an old
    // selection.
    find_menu(menu)->highlighted = -1;
    HWND window = open_popup_window(menu, m_owner, anchor, beside);
    if (window == 0) return;
    m_popups.push_back({menu, window});
    if (select_first) move_in_popup(1);
}

// Level 0 closes the whole stack, level 1 keeps the outermost popup. Each entry leaves the stack
// before its window is destroyed, so code that runs during the destruction doesn't find it there.
void MenuTracker::close_popups_from(std::size_t level) {
    while (m_popups.size() > level) {
        OpenPopup popup = m_popups.back();
        m_popups.pop_back();
        if (Menu* menu = find_menu(popup.menu)) menu->highlighted = -1;
        DestroyWindow(popup.window);
    }
}

void MenuTracker::select_item(std::size_t level, int index) {
    if (level >= m_popups.size()) return;
    // Deeper popups close even when the highlight stays where it is. That leaves this level
    // innermost, and a submenu opened next lands directly above it.
    close_popups_from(level + 1);
    Menu* menu = find_menu(m_popups[level].menu);
    if (menu == nullptr || menu->highlighted == index) return;
    // An index of -1 removes the highlight; send_select() then rejects it and no message goes out.
    menu->highlighted = index;
    redraw_popup_window(m_popups[level].window);
    send_select(m_popups[level].menu, index);
}

// Steps from the innermost popup's highlight, wraps at both ends and skips separators, but stops
// on greyed entries. With five entries and a separator at 3, a step of 1 from 2 tries 3 and lands
// on 4; a step of -1 from 0 gives (0 - 1 + 5) % 5 = 4. A menu of separators alone ends the loop
// after one round with nothing changed.
void MenuTracker::move_in_popup(int step) {
    if (m_popups.empty()) return;
    Menu* menu = find_menu(m_popups.back().menu);
    if (menu == nullptr || menu->entries.empty()) return;
    int count = static_cast<int>(menu->entries.size());
    int index = menu->highlighted;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!menu->entries[static_cast<std::size_t>(index)].is_separator()) {
            select_item(m_popups.size() - 1, index);
            return;
        }
    }
}

// The system box comes before the titles in one ring. With three titles the positions are -1, 0,
// 1, 2; from title 2, at is 3 and a step of 1 gives (3 + 1 + 4) % 4 = 0, the system box. An open
// popup carries over to the new position with its first entry selected.
void MenuTracker::move_on_bar(int step) {
    std::vector<int> positions;
    if (m_system != 0) positions.push_back(kSystemBox);
    for (int i = 0; i < bar_count(); ++i) positions.push_back(i);
    if (positions.empty()) return;
    int at = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] == m_position) at = static_cast<int>(i);
    }
    int count = static_cast<int>(positions.size());
    bool was_open = !m_popups.empty();
    select_bar(positions[static_cast<std::size_t>((at + step + count) % count)], was_open, was_open);
}

void MenuTracker::choose(std::size_t level, int index) {
    Menu* menu = level < m_popups.size() ? find_menu(m_popups[level].menu) : find_menu(m_bar);
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->entries.size())) return;
    const MenuEntry& entry = menu->entries[static_cast<std::size_t>(index)];
    if (entry.is_separator()) return;
    if (entry.is_popup()) {
        if (level >= m_popups.size()) {
            select_bar(index, true, true);
        } else {
            // Closes any popup deeper than this level, so the submenu opened below becomes the
            // next level.
            select_item(level, index);
            gdi::Rect anchor;
            if (Window* popup = find_window(m_popups[level].window)) anchor = window_rect_on_screen(*popup);
            open_popup(entry.popup, anchor, true, index, true);
        }
        return;
    }
    // An inactive item leaves m_done unset, so the menu stays open.
    if (entry.is_inactive()) return;
    m_chosen = entry.id;
    m_chosen_system = menu->is_system;
    m_done = true;
}

// Looks in the innermost popup, or in the bar when none is open. Only a to z are folded to upper
// case; other characters are compared as they are. Without a match the owner is asked through
// WM_MENUCHAR: a high word of 2 chooses the entry in the low word, 1 ends the menu, and anything
// else leaves it as it was.
bool MenuTracker::open_by_mnemonic(char key) {
    char wanted = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
    HMENU hmenu = current_menu();
    Menu* menu = find_menu(hmenu);
    for (std::size_t i = 0; menu != nullptr && i < menu->entries.size(); ++i) {
        if (wanted != 0 && mnemonic_of(menu->entries[i].text) == wanted) {
            choose(m_popups.empty() ? m_popups.size() : m_popups.size() - 1, static_cast<int>(i));
            return true;
        }
    }
    UINT flags = (m_popups.empty() ? 0 : MF_POPUP) | (menu != nullptr && menu->is_system ? MF_SYSMENU : 0);
    LRESULT answer = SendMessage(m_owner, WM_MENUCHAR, static_cast<uint8_t>(key), MAKELONG(flags, hmenu));
    if (HIWORD(answer) == 2) {
        // With no popup open, level 0 is already past the end of the stack, so choose() takes the
        // entry from the bar.
        choose(m_popups.empty() ? 0 : m_popups.size() - 1, LOWORD(answer));
        return true;
    }
    if (HIWORD(answer) == 1) m_done = true;
    return false;
}

}  // namespace user
