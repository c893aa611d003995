// Menu objects: the menu bar and popup menus behind HMENU handles, built
// from menu templates or with AppendMenu. A menu owns its popups: destroying
// it destroys them. A window owns its menu bar and its system menu.
#pragma once

#include <string>
#include <vector>

#include "platform/api/user.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/resource_templates.h"

namespace user {

struct MenuEntry {
    UINT flags = 0;   // MF_ state and kind bits (MF_POPUP, MF_SEPARATOR, ...)
    UINT id = 0;      // command id; 0 for popups and separators
    HMENU popup = 0;  // MF_POPUP entries
    std::string text; // Windows-1252; '&' marks the mnemonic, '\t' or 0x08 starts the key name
    // Its width on the menu bar, measured the first time the bar is laid out
    // (-1 before): an entry's text and the System font never change.
    mutable int bar_width = -1;

    bool is_popup() const { return (flags & MF_POPUP) != 0; }
    bool is_separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool is_inactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu final : kernel::HandleObject {
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Menu;
    std::vector<MenuEntry> entries;
    HMENU self = 0;
    HMENU parent = 0;  // the menu that holds this popup, if any
    bool is_popup = false;
    bool is_system = false;
    int highlighted = -1;  // the entry shown highlighted while the menu loop runs
    ~Menu() override;
};

Menu* find_menu(HMENU hmenu);
HMENU create_menu(bool popup);
HMENU build_menu(const std::vector<kernel::MenuItem>& items, bool popup);

// The entry with a command id anywhere in the menu tree, with the menu that
// holds it; nullptr when there is none.
MenuEntry* find_entry_by_id(HMENU hmenu, UINT id, HMENU* holder = nullptr, int* position = nullptr);

// The character after the single '&' of a label, upper-cased; 0 for none.
char mnemonic_of(const std::string& text);

// The label and the key name of an entry's text (split at '\t' or 0x08);
// `right_aligned` tells which separator was used.
struct SplitText {
    std::string label;
    std::string key;
    bool right_aligned = false;
};
SplitText split_menu_text(const std::string& text);

std::size_t live_menu_count();
void destroy_all_menus();

}  // namespace user
