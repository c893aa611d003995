// Menu objects and the menu calls of the API that build and query them.
#include "platform/user/menu.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/api/kernel.h"
#include "platform/kernel/resources.h"
#include "platform/user/window.h"

namespace user {

namespace {

// Every live menu, so the program's menus can be freed when it ends.
std::set<HMENU>& live_menus() {
    static auto* menus = new std::set<HMENU>();  // lives until exit
    return *menus;
}

}  // namespace

Menu::~Menu() {
    live_menus().erase(self);
    // A popup destroyed on its own leaves its menu; the popups a menu still
    // holds are destroyed with it.
    if (Menu* holder = find_menu(parent)) {
        // The holder loses the whole entry, so entries after it move up one position.
        std::erase_if(holder->entries, [this](const MenuEntry& e) { return e.is_popup() && e.popup == self; });
    }
    for (const MenuEntry& entry : entries) {
        Menu* popup = entry.is_popup() ? find_menu(entry.popup) : nullptr;
        // Only a popup that still names this menu as its parent is owned by it and destroyed here.
        if (popup != nullptr && popup->parent == self) {
            // Cleared first so that the popup's own destructor finds no holder. Otherwise it would
            // erase its entry from the vector this loop is walking.
            popup->parent = 0;
            kernel::handle_destroy(entry.popup, kKind);
        }
    }
}

Menu* find_menu(HMENU hmenu) { return kernel::handle_get<Menu>(hmenu); }

HMENU create_menu(bool popup) {
    auto menu = std::make_unique<Menu>();
    menu->is_popup = popup;
    Menu* object = menu.get();
    HMENU hmenu = kernel::handle_create(kernel::HandleKind::Menu, std::move(menu));
    object->self = hmenu;
    if (hmenu != 0) live_menus().insert(hmenu);
    return hmenu;
}

// Builds depth first: each popup is complete before its entry joins the menu above it. The result
// is 0 if a handle can't be made at some depth.
HMENU build_menu(const std::vector<kernel::MenuItem>& items, bool popup) {
    HMENU hmenu = create_menu(popup);
    if (hmenu == 0) return 0;
    for (const kernel::MenuItem& item : items) {
        MenuEntry entry;
        // kMenuEnd belongs to the template's encoding of the item list, not to the state of an
        // entry, so it is masked out.
        entry.flags = item.flags & ~static_cast<UINT>(kernel::kMenuEnd);
        entry.text = item.text;
        if (item.is_popup()) {
            entry.popup = build_menu(item.items, true);
            if (entry.popup == 0) {
                // The popups attached so far already have this menu as parent, so this one call
                // frees the partly built tree.
                kernel::handle_destroy(hmenu, kernel::HandleKind::Menu);
                return 0;
            }
            // This link is what makes ~Menu destroy the popup along with its holder.
            find_menu(entry.popup)->parent = hmenu;
        } else if (!item.is_separator()) {
            entry.id = item.id;
        }
        Menu* menu = find_menu(hmenu);
        menu->entries.push_back(std::move(entry));
    }
    return hmenu;
}

// Searches depth first in entry order, so with duplicate ids the first one met wins. Popups and
// separators never match, even for id 0. On failure `holder` and `position` keep their old values.
// The returned pointer goes into the menu's vector and is void once entries are added or removed.
MenuEntry* find_entry_by_id(HMENU hmenu, UINT id, HMENU* holder, int* position) {
    Menu* menu = find_menu(hmenu);
    if (menu == nullptr) return nullptr;
    for (std::size_t i = 0; i < menu->entries.size(); ++i) {
        MenuEntry& entry = menu->entries[i];
        if (entry.is_popup()) {
            if (MenuEntry* found = find_entry_by_id(entry.popup, id, holder, position)) return found;
        } else if (!entry.is_separator() && entry.id == id) {
            if (holder != nullptr) *holder = hmenu;
            if (position != nullptr) *position = static_cast<int>(i);
            return &entry;
        }
    }
    return nullptr;
}

char mnemonic_of(const std::string& text) {
    // Stopping one short of the end means a trailing '&' marks nothing and text[i + 1] stays in
    // range.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" stands for a literal ampersand, so both characters are skipped: "Cut && &Paste"
        // gives 'P'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = text[i + 1];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return 0;
}

SplitText split_menu_text(const std::string& text) {
    SplitText split;
    // Only the first separator splits. "&Open\tCtrl+O" gives the label "&Open" and the key
    // "Ctrl+O"; text with no separator is all label.
    std::size_t at = text.find_first_of("\t\x08");
    if (at == std::string::npos) {
        split.label = text;
        return split;
    }
    split.label = text.substr(0, at);
    split.key = text.substr(at + 1);
    split.right_aligned = text[at] == '\x08';
    return split;
}

std::size_t live_menu_count() { return kernel::handle_count(kernel::HandleKind::Menu); }

void destroy_all_menus() {
    // Outermost menus first; each takes its popups with it.
    while (!live_menus().empty()) {
        // The fallback if the search below finds no outermost menu, so that each pass has a handle
        // to remove.
        HMENU hmenu = *live_menus().begin();
        // The search starts afresh on each pass, since destroying one menu can take several
        // handles out of the set. The destroy call comes after the loop so that no iterator is in
        // use while the set shrinks.
        for (HMENU candidate : live_menus()) {
            Menu* menu = find_menu(candidate);
            if (menu != nullptr && find_menu(menu->parent) == nullptr) {
                hmenu = candidate;
                break;
            }
        }
        // ~Menu normally removes the handle from the set. If the destroy call fails, it is removed
        // here, or the outer loop would never end.
        if (!kernel::handle_destroy(hmenu, kernel::HandleKind::Menu)) live_menus().erase(hmenu);
    }
}

}  // namespace user

using user::Menu;
using user::MenuEntry;

namespace {

// A position counts only the direct entries of `hmenu`, while a command id is looked up in its
// popups too. MF_BYCOMMAND is 0, so the absence of MF_BYPOSITION selects the id search.
MenuEntry* entry_at(HMENU hmenu, UINT item, UINT flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        Menu* menu = user::find_menu(hmenu);
        if (menu == nullptr || item >= menu->entries.size()) return nullptr;
        return &menu->entries[item];
    }
    return user::find_entry_by_id(hmenu, item);
}

}  // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName) {
    std::span<const uint8_t> bytes = kernel::find_resource(RT_MENU, lpMenuName);
    if (bytes.empty()) return 0;
    kernel::Parsed<kernel::MenuTemplate> parsed = kernel::parse_menu_template(bytes);
    if (!parsed) return 0;
    return user::build_menu(parsed->items, false);
}

HMENU CreateMenu(void) { return user::create_menu(false); }
HMENU CreatePopupMenu(void) { return user::create_menu(true); }

BOOL DestroyMenu(HMENU hMenu) { return kernel::handle_destroy(hMenu, kernel::HandleKind::Menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU hMenu, UINT wFlags, UINT wIDNewItem, LPCSTR lpNewItem) {
    Menu* menu = user::find_menu(hMenu);
    if (menu == nullptr) return FALSE;
    MenuEntry entry;
    // Keeps only the bits that describe the entry; lookup bits and the bitmap and owner-draw kinds
    // are not stored.
    entry.flags = wFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                            MF_SEPARATOR | MF_HELP);
    if ((wFlags & MF_POPUP) != 0) {
        Menu* popup = user::find_menu(static_cast<HMENU>(wIDNewItem));
        // A popup has one holder at a time, so one that already hangs in a menu is refused.
        // Nothing has been changed yet when this returns FALSE.
        if (popup == nullptr || popup == menu || popup->parent != 0) return FALSE;
        // A menu made with CreateMenu can be attached too and becomes a popup by it.
        popup->is_popup = true;
        popup->parent = hMenu;
        entry.popup = static_cast<HMENU>(wIDNewItem);
    } else if ((wFlags & MF_SEPARATOR) == 0) {
        entry.id = wIDNewItem;
    }
    // With MF_BITMAP or MF_OWNERDRAW the last argument is not a string pointer and must not be
    // read as one. Such an entry is still added, with empty text.
    if ((wFlags & MF_SEPARATOR) == 0 && lpNewItem != nullptr && (wFlags & (MF_BITMAP | MF_OWNERDRAW)) == 0) {
        entry.text = lpNewItem;
    }
    menu->entries.push_back(std::move(entry));
    return TRUE;
}

HMENU GetSubMenu(HMENU hMenu, int16_t nPos) {
    Menu* menu = user::find_menu(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->entries.size()) return 0;
    const MenuEntry& entry = menu->entries[static_cast<std::size_t>(nPos)];
    return entry.is_popup() ? entry.popup : 0;
}

int16_t GetMenuItemCount(HMENU hMenu) {
    Menu* menu = user::find_menu(hMenu);
    return menu != nullptr ? static_cast<int16_t>(menu->entries.size()) : -1;
}

// 0xFFFF answers for a popup as well as for a bad menu or position; a separator answers 0, the id
// it was left with.
UINT GetMenuItemID(HMENU hMenu, int16_t nPos) {
    Menu* menu = user::find_menu(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->entries.size()) return 0xFFFF;
    const MenuEntry& entry = menu->entries[static_cast<std::size_t>(nPos)];
    return entry.is_popup() ? 0xFFFF : entry.id;
}

int16_t GetMenuString(HMENU hMenu, UINT wIDItem, LPSTR lpString, int16_t nMaxCount, UINT wFlag) {
    MenuEntry* entry = entry_at(hMenu, wIDItem, wFlag);
    if (entry == nullptr || lpString == nullptr || nMaxCount <= 0) return 0;
    // nMaxCount includes the terminator: with a 9-character text and nMaxCount 5, 4 characters and
    // the zero are written and 4 is returned.
    std::size_t length = std::min<std::size_t>(entry->text.size(), static_cast<std::size_t>(nMaxCount - 1));
    std::memcpy(lpString, entry->text.data(), length);
    lpString[length] = '\0';
    return static_cast<int16_t>(length);
}

UINT GetMenuState(HMENU hMenu, UINT wId, UINT wFlags) {
    MenuEntry* entry = entry_at(hMenu, wId, wFlags);
    if (entry == nullptr) return 0xFFFF;
    if (entry->is_popup()) {
        // A popup answers with its item count in the high byte.
        Menu* popup = user::find_menu(entry->popup);
        UINT count = popup != nullptr ? static_cast<UINT>(popup->entries.size()) : 0;
        // A popup entry with only MF_POPUP (0x10) set and 3 items in its menu gives 0x0310.
        return static_cast<UINT>((count << 8) | (entry->flags & 0xFF));
    }
    return entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK);
}

// wEnable carries both the lookup mode and the new state. Both state bits are replaced together,
// so MF_ENABLED, which is 0, clears them. The result is the old state, or -1 if there is no such
// entry. Nothing is redrawn here.
BOOL EnableMenuItem(HMENU hMenu, UINT wIDEnableItem, UINT wEnable) {
    MenuEntry* entry = entry_at(hMenu, wIDEnableItem, wEnable);
    if (entry == nullptr) return -1;
    UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    entry->flags = (entry->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (wEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL CheckMenuItem(HMENU hMenu, UINT wIDCheckItem, UINT wCheck) {
    MenuEntry* entry = entry_at(hMenu, wIDCheckItem, wCheck);
    if (entry == nullptr) return -1;
    UINT previous = entry->flags & MF_CHECKED;
    // Only the check bit changes; MF_UNCHECKED is 0 and so clears it.
    entry->flags = (entry->flags & ~static_cast<UINT>(MF_CHECKED)) | (wCheck & MF_CHECKED);
    return static_cast<BOOL>(previous);
}
