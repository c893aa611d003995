// Shared fixture of the USER tests: a small screen in memory, the fonts, a
// window class whose procedure records every message, scripted input, and
// program resources built byte by byte in the compiled format.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/gdi.h"
#include "platform/api/user.h"
#include "platform/kernel/resource_format.h"
#include "platform/user/input.h"

namespace user_test {

struct Logged {
    HWND hwnd;
    WORD message;
    WPARAM wparam;
    LPARAM lparam;
};

// A test's own answer to a message; nullopt lets DefWindowProc answer.
using Handler = std::function<std::optional<LRESULT>(HWND, WORD, WPARAM, LPARAM)>;

inline constexpr const char* kClassName = "UserTestWindow";
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

struct MenuSpec {
    std::string text;
    uint16_t id = 0;
    std::vector<MenuSpec> items;  // a popup when not empty
    uint16_t flags = 0;
};

MenuSpec item(std::string text, uint16_t id, uint16_t flags = 0);
MenuSpec popup(std::string text, std::vector<MenuSpec> items);
MenuSpec separator();

struct AccelSpec {
    uint8_t flags;
    uint16_t key;
    uint16_t id;
};

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An overlapped (or other) window of the recording class, not shown.
    HWND make_window(DWORD style, int x, int y, int width, int height, HWND parent = 0, HMENU menu = 0,
                     const char* title = "Test");
    HWND make_shown_window(DWORD style, int x, int y, int width, int height, HMENU menu = 0);

    // Messages the recording procedure saw, for one window or all.
    std::vector<Logged> log_of(HWND hwnd) const;
    std::vector<WORD> numbers_of(HWND hwnd, const std::vector<WORD>& only) const;
    void clear_log() { m_log.clear(); }
    void set_handler(Handler handler) { m_handler = std::move(handler); }

    // Runs the queue until nothing is left (dispatching, with the
    // accelerator table when one is given).
    void pump(HACCEL accel = 0, HWND accel_window = 0);

    // Input as the host gives it.
    static void key_down(WORD vk);
    static void key_up(WORD vk);
    static void key(WORD vk);  // down and up
    static void mouse(user::InputEvent::Kind kind, int x, int y);
    static void click(int x, int y);

    // The waiter runs one step each time the program would block; when the
    // steps are used up no more input comes.
    void script(std::vector<std::function<void()>> steps);

    static uint32_t pixel(int x, int y);
    static void fill_screen(uint32_t xrgb);
    // Every pixel of the screen, row by row.
    static std::vector<uint32_t> screen_pixels();

    // Program resources: a menu "TestMenu" and an accelerator table
    // "TestAccel", or whatever a test adds.
    void add_menu(const char* name, const std::vector<MenuSpec>& bar);
    void add_accelerators(const char* name, const std::vector<AccelSpec>& entries);
    // A 32 x 32 cursor, transparent but for a black square at the hot spot.
    void add_cursor(const char* name, int hot_x, int hot_y);
    void install_resources();

    static std::vector<MenuSpec> standard_menu();

private:
    static LRESULT recording_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
    void add_resource(kernel::ResourceType type, const char* name, const std::vector<uint8_t>& bytes);

    static UserTest* s_current;
    std::vector<uint32_t> m_screen;
    std::vector<Logged> m_log;
    Handler m_handler;
    std::deque<std::function<void()>> m_steps;
    std::vector<uint8_t> m_resource_data;
    std::vector<kernel::ResourceEntry> m_resource_entries;
    std::deque<std::string> m_resource_names;
    kernel::ResourceImage m_image;  // the kernel keeps a pointer to it
};

}  // namespace user_test
