// The USER test fixture.
#include "user_test_support.h"

#include <algorithm>

#include "platform/gdi/dc_seam.h"
#include "platform/kernel/resources.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"

namespace user_test {

// Runs each test against a screen held in memory and gives it the tools to make windows, feed
// input, read messages and pixels, and build resources. s_current points to the running fixture
// between SetUp and TearDown, which is how the static window procedure and pixel helpers reach its
// log, handler and screen. Input is either injected directly or scripted as steps that the input
// waiter runs one at a time. Resources are added piece by piece to shared vectors and take effect
// only when install_resources hands them over.
UserTest* UserTest::s_current = nullptr;

void UserTest::SetUp() {
    std::string error;
    ASSERT_TRUE(gdi::init_fonts(error)) << error;
    // The platform draws straight into this vector's storage, so it must not be resized until
    // TearDown detaches it.
    m_screen.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    gdi::set_screen_surface(m_screen.data(), kScreenWidth, kScreenHeight, kScreenWidth);
    ASSERT_TRUE(user::set_screen_size(kScreenWidth, kScreenHeight));
    s_current = this;
    WNDCLASS wc{};
    wc.lpfnWndProc = recording_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    ASSERT_TRUE(RegisterClass(&wc));
    user::set_input_waiter([this] {
        if (m_steps.empty()) return false;
        // The step is moved out and removed before it runs, so it may itself call script() or wait
        // for input without disturbing the queue entry being executed.
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return true;
    });
}

void UserTest::TearDown() {
    // The test's handler may capture the test body's locals, which are gone
    // by now: the windows are destroyed without it.
    m_handler = nullptr;
    user::end_program();
    user::set_input_waiter({});
    static const kernel::ResourceImage kNoResources{};
    kernel::set_module_resources(kNoResources);
    // Counted after end_program, so whatever is left here was leaked, and the test that leaked it
    // fails.
    EXPECT_EQ(user::live_window_count(), 0u);
    EXPECT_EQ(user::live_menu_count(), 0u);
    EXPECT_EQ(user::live_accelerator_count(), 0u);
    EXPECT_EQ(gdi::live_dc_count(), 0u);
    gdi::set_screen_surface(nullptr, 0, 0, 0);
    s_current = nullptr;
}

// Logs before calling the handler, so a message comes ahead of those its handling causes. An
// answer of 0 still counts as an answer; only nullopt goes on to DefWindowProc.
LRESULT UserTest::recording_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    UserTest* test = s_current;
    if (test != nullptr) {
        test->m_log.push_back({hwnd, message, wparam, lparam});
        if (test->m_handler) {
            if (std::optional<LRESULT> answer = test->m_handler(hwnd, message, wparam, lparam)) return *answer;
        }
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

HWND UserTest::make_window(DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                           const char* title) {
    return CreateWindow(kClassName, title, style, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        static_cast<int16_t>(width), static_cast<int16_t>(height), parent, menu, 0, nullptr);
}

// Painted and pumped before returning, so a test that clears the log next starts without leftovers
// from the showing.
HWND UserTest::make_shown_window(DWORD style, int x, int y, int width, int height, HMENU menu) {
    HWND hwnd = make_window(style, x, y, width, height, 0, menu);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    pump();
    return hwnd;
}

std::vector<Logged> UserTest::log_of(HWND hwnd) const {
    std::vector<Logged> out;
    for (const Logged& entry : m_log) {
        if (hwnd == 0 || entry.hwnd == hwnd) out.push_back(entry);
    }
    return out;
}

// The order of `only` has no effect: it is just a filter, and repeated messages stay repeated. A
// zero hwnd takes in all windows.
std::vector<WORD> UserTest::numbers_of(HWND hwnd, const std::vector<WORD>& only) const {
    std::vector<WORD> out;
    for (const Logged& entry : m_log) {
        if ((hwnd == 0 || entry.hwnd == hwnd) && std::find(only.begin(), only.end(), entry.message) != only.end()) {
            out.push_back(entry.message);
        }
    }
    return out;
}

// PeekMessage returns when nothing is waiting, where GetMessage would block. A key taken by the
// accelerator table is not dispatched as well, and WM_QUIT ends the loop at once.
void UserTest::pump(HACCEL accel, HWND accel_window) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (accel != 0 && TranslateAccelerator(accel_window, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void UserTest::key_down(WORD vk) {
    user::InputEvent event;
    event.kind = user::InputEvent::Kind::KeyDown;
    event.virtual_key = vk;
    user::inject_input(event);
}

void UserTest::key_up(WORD vk) {
    user::InputEvent event;
    event.kind = user::InputEvent::Kind::KeyUp;
    event.virtual_key = vk;
    user::inject_input(event);
}

void UserTest::key(WORD vk) {
    key_down(vk);
    key_up(vk);
}

void UserTest::mouse(user::InputEvent::Kind kind, int x, int y) {
    user::InputEvent event;
    event.kind = kind;
    event.x = static_cast<int16_t>(x);
    event.y = static_cast<int16_t>(y);
    user::inject_input(event);
}

void UserTest::click(int x, int y) {
    mouse(user::InputEvent::Kind::MouseMove, x, y);
    mouse(user::InputEvent::Kind::ButtonDown, x, y);
    mouse(user::InputEvent::Kind::ButtonUp, x, y);
}

// Replaces any steps still waiting; it does not add to them.
void UserTest::script(std::vector<std::function<void()>> steps) {
    m_steps.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

// The coordinates are not checked and must lie on the screen: an x of kScreenWidth would read the
// first pixel of the next row.
uint32_t UserTest::pixel(int x, int y) {
    return s_current->m_screen[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

std::vector<uint32_t> UserTest::screen_pixels() { return s_current->m_screen; }

void UserTest::fill_screen(uint32_t xrgb) { std::fill(s_current->m_screen.begin(), s_current->m_screen.end(), xrgb); }

MenuSpec item(std::string text, uint16_t id, uint16_t flags) { return MenuSpec{std::move(text), id, {}, flags}; }
MenuSpec popup(std::string text, std::vector<MenuSpec> items) { return MenuSpec{std::move(text), 0, std::move(items), 0}; }
MenuSpec separator() { return MenuSpec{"", 0, {}, kernel::kMenuSeparator}; }

namespace {

// Low byte first: 1900, which is 0x076C, becomes 6C 07.
void put_word(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Writes one level of the menu: flags, an id for plain items only, the text with its closing zero,
// then a popup's items directly after it. No counts are stored, so the end flag on the last item
// of each level is what closes it. A popup is recognised by having items; one with an empty list
// would be written as a plain item.
void put_menu_items(std::vector<uint8_t>& bytes, const std::vector<MenuSpec>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuSpec& item = items[i];
        bool popup = !item.items.empty();
        uint16_t flags = item.flags | (popup ? kernel::kMenuPopup : 0) | (i + 1 == items.size() ? kernel::kMenuEnd : 0);
        put_word(bytes, flags);
        if (!popup) put_word(bytes, item.id);
        bytes.insert(bytes.end(), item.text.begin(), item.text.end());
        bytes.push_back(0);
        if (popup) put_menu_items(bytes, item.items);
    }
}

}  // namespace

void UserTest::add_resource(kernel::ResourceType type, const char* name, const std::vector<uint8_t>& bytes) {
    m_resource_names.emplace_back(name);
    // The offset is the data size before this resource is appended, so the entry has to come
    // first: after a resource of 10 bytes, the next starts at 10. The entry points into the stored
    // name, so strings in m_resource_names must stay put as more are added.
    m_resource_entries.push_back({type, 0, m_resource_names.back().c_str(), static_cast<uint32_t>(m_resource_data.size()),
                                  static_cast<uint32_t>(bytes.size())});
    m_resource_data.insert(m_resource_data.end(), bytes.begin(), bytes.end());
}

void UserTest::add_menu(const char* name, const std::vector<MenuSpec>& bar) {
    std::vector<uint8_t> bytes;
    put_word(bytes, 0);
    put_word(bytes, 0);
    put_menu_items(bytes, bar);
    add_resource(kernel::ResourceType::Menu, name, bytes);
}

// Five bytes an entry: a flags byte, then key and id as words. The last entry carries the end
// mark.
void UserTest::add_accelerators(const char* name, const std::vector<AccelSpec>& entries) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bytes.push_back(static_cast<uint8_t>(entries[i].flags | (i + 1 == entries.size() ? kernel::kAccelLast : 0)));
        put_word(bytes, entries[i].key);
        put_word(bytes, entries[i].id);
    }
    add_resource(kernel::ResourceType::Accelerator, name, bytes);
}

void UserTest::add_cursor(const char* name, int hot_x, int hot_y) {
    std::vector<uint8_t> bytes;
    for (int value : {32, 32, hot_x, hot_y}) put_word(bytes, static_cast<uint16_t>(value));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A 4 by 4 black square with the hot spot at its top left, cut off at the image's
            // edge: a hot_x of 30 leaves columns 30 and 31.
            bool square = x >= hot_x && x < hot_x + 4 && y >= hot_y && y < hot_y + 4;
            bytes.push_back(square ? kernel::kImageBlack : kernel::kImageTransparent);
        }
    }
    add_resource(kernel::ResourceType::Cursor, name, bytes);
}

// Call it after the last add_ function, since the image is built from the vectors as they stand
// now.
void UserTest::install_resources() {
    m_image = kernel::ResourceImage{m_resource_data, m_resource_entries};
    ASSERT_TRUE(kernel::set_module_resources(m_image));
}

std::vector<MenuSpec> UserTest::standard_menu() {
    // The last label is split after \xFC because the escape would otherwise swallow the "be" as
    // further hex digits. The keys named after \b are only text; add_accelerators makes the real
    // ones.
    return {
        popup("&Datei", {item("&Beenden", 1900)}),
        popup("&Benchmarks", {item("&Linien\bF2", 2100), item("&Rechtecke\bF3", 2200), item("&Kurven\bF4", 2300)}),
        popup("&Hilfe", {item("&Index\bF1", 9001), separator(), item("Hilfe &\xFC" "ber...\bShift+F1", 9006)}),
    };
}

}  // namespace user_test
