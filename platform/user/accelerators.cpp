// Accelerator tables: LoadAccelerators (one table per resource, freed at
// program end) and TranslateAccelerator.
//
// A virtual-key entry matches WM_KEYDOWN and WM_SYSKEYDOWN alike (so F10,
// which arrives as a system key, is an accelerator like any other) when
// Shift, Ctrl and Alt are exactly as the entry says; a character entry
// matches WM_CHAR, or WM_SYSCHAR for its Alt form. As on Windows, a match
// that is a menu item first sends WM_INITMENU and WM_INITMENUPOPUP, and a
// disabled or greyed item sends no command.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/api/kernel.h"
#include "platform/kernel/resources.h"
#include "platform/user/menu.h"
#include "platform/user/user_platform.h"
#include "platform/user/window.h"

namespace user {
namespace {

struct AcceleratorTable final : kernel::HandleObject {
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Accelerators;
    std::vector<kernel::Accelerator> entries;
};

std::map<std::string, HACCEL>& loaded_tables() {
    static auto* tables = new std::map<std::string, HACCEL>();  // lives until exit
    return *tables;
}

std::string table_key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        // Formatted into a buffer: GCC 12 at -O3 wrongly flags "#" + number
        // built with std::string (-Wrestrict).
        char id[8];
        std::snprintf(id, sizeof id, "#%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
        return id;
    }
    std::string key;
    for (const char* p = name; *p != '\0'; ++p) key += (*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 32) : *p;
    return key;
}

bool key_down(int vk) { return (GetKeyState(static_cast<int16_t>(vk)) & 0x8000) != 0; }

bool matches(const kernel::Accelerator& entry, const MSG& msg) {
    bool alt = (static_cast<DWORD>(msg.lParam) & (1u << 29)) != 0;
    if ((entry.flags & kernel::kAccelVirtKey) != 0) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        return entry.key == msg.wParam && ((entry.flags & kernel::kAccelShift) != 0) == key_down(VK_SHIFT) &&
               ((entry.flags & kernel::kAccelControl) != 0) == key_down(VK_CONTROL) &&
               ((entry.flags & kernel::kAccelAlt) != 0) == alt;
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
    return entry.key == msg.wParam && ((entry.flags & kernel::kAccelAlt) != 0) == (msg.message == WM_SYSCHAR);
}

// WM_INITMENU and WM_INITMENUPOPUP for the bar popup holding the command;
// false when the item is disabled or greyed afterwards.
bool prepare_menu_item(HWND hwnd, UINT id) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->is_child() || window->menu == 0) return true;
    HMENU bar = window->menu;
    Menu* menu = find_menu(bar);
    if (menu == nullptr || find_entry_by_id(bar, id) == nullptr) return true;
    if (!window->iconic() && window->enabled() && GetCapture() == 0) {
        SendMessage(hwnd, WM_INITMENU, bar, 0);
        menu = find_menu(bar);
        for (std::size_t i = 0; menu != nullptr && i < menu->entries.size(); ++i) {
            const MenuEntry& entry = menu->entries[i];
            if (entry.is_popup() && find_entry_by_id(entry.popup, id) != nullptr) {
                SendMessage(hwnd, WM_INITMENUPOPUP, entry.popup, MAKELONG(i, FALSE));
                break;
            }
        }
    }
    MenuEntry* entry = find_entry_by_id(bar, id);
    return entry == nullptr || !entry->is_inactive();
}

}  // namespace

std::size_t live_accelerator_count() { return kernel::handle_count(kernel::HandleKind::Accelerators); }

void release_accelerator_tables() {
    for (auto& [name, handle] : loaded_tables()) kernel::handle_destroy(handle, kernel::HandleKind::Accelerators);
    loaded_tables().clear();
}

}  // namespace user

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName) {
    if (lpTableName == nullptr) return 0;
    std::string key = user::table_key(lpTableName);
    auto& tables = user::loaded_tables();
    auto it = tables.find(key);
    if (it != tables.end() && kernel::handle_get<user::AcceleratorTable>(it->second) != nullptr) return it->second;
    std::span<const uint8_t> bytes = kernel::find_resource(RT_ACCELERATOR, lpTableName);
    if (bytes.empty()) return 0;
    kernel::Parsed<std::vector<kernel::Accelerator>> parsed = kernel::parse_accelerator_table(bytes);
    if (!parsed) return 0;
    auto table = std::make_unique<user::AcceleratorTable>();
    table->entries = *parsed;
    HACCEL handle = kernel::handle_create(kernel::HandleKind::Accelerators, std::move(table));
    if (handle != 0) tables[key] = handle;
    return handle;
}

int16_t TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    auto* table = kernel::handle_get<user::AcceleratorTable>(hAccTable);
    if (table == nullptr || lpMsg == nullptr || user::find_window(hWnd) == nullptr) return 0;
    if (user::Window* target = user::find_window(lpMsg->hwnd)) {
        const user::Window* top = user::top_level_of(target);
        if (top != nullptr && top->separate_task) return 0;  // another program's key
    }
    for (const kernel::Accelerator& entry : table->entries) {
        if (!user::matches(entry, *lpMsg)) continue;
        UINT id = entry.id;
        if (!user::prepare_menu_item(hWnd, id)) return 1;
        if (!IsWindowEnabled(hWnd)) return 1;
        SendMessage(hWnd, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(0, 1));
        return 1;
    }
    return 0;
}

namespace user {

void mark_separate_task(HWND hwnd) {
    if (Window* window = find_window(hwnd)) window->separate_task = true;
}

}  // namespace user
