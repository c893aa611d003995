// The world a dialog test runs in: a memory screen, the fonts, test
// templates as the module's resources, and an owner window. Input is played
// the way the host plays a script: each step runs when the program would
// wait for input (its queue empty, nothing to paint), so a step sees the
// dialog as the user would, shown and painted.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/win16.h"
#include "tests/dialog/template_builder.h"

namespace dialog_test {

// What the test dialog procedure saw.
struct DialogCall {
    HWND dialog;
    WORD message;
    WPARAM wparam;
    LPARAM lparam;
    HWND focus;  // GetFocus() when the message came
};

// What the owner saw of WM_ENTERIDLE.
struct IdleCall {
    WPARAM source;
    LPARAM modal;
    bool owner_enabled;
};

class DialogTest : public ::testing::Test {
protected:
    // The screen size; a test sets it in its constructor to change it.
    int m_screen_width = 640;
    int m_screen_height = 480;
    static constexpr RECT kOwnerRect = {40, 30, 440, 330};

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs DialogBox with the test dialog procedure, the owner as owner.
    int16_t run(const char* template_name);
    int16_t run_with(const char* template_name, DLGPROC proc, HWND owner);

    // Steps played while the program waits for input.
    void then(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void key(WORD vk);                  // a press and release
    void key_with(WORD modifier, WORD vk);  // VK_SHIFT, VK_MENU or VK_CONTROL held around it

    // Calls of the dialog procedure, in order, and the WM_COMMAND ids seen.
    const std::vector<DialogCall>& calls() const;
    std::vector<int16_t> commands() const;
    // The dialog of the current (innermost) DialogBox, 0 outside one.
    HWND current_dialog() const;
    // The screen pixel (XRGB).
    uint32_t pixel(int x, int y) const {
        EXPECT_TRUE(x >= 0 && x < m_screen_width && y >= 0 && y < m_screen_height) << x << ", " << y << " is off the screen";
        if (x < 0 || x >= m_screen_width || y < 0 || y >= m_screen_height) return 0xFF000000u;
        return m_screen[static_cast<std::size_t>(y * m_screen_width + x)];
    }
    // Every pixel of the screen, row by row.
    const std::vector<uint32_t>& screen() const { return m_screen; }
    // Writes the screen to <temporary folder>/<name>.png, for a failed pixel
    // test to show what it saw; returns the path, empty when it failed
    // (screen_png.cpp, which links the display's PNG writer).
    std::string save_screen(const std::string& name) const;

    TestResources m_resources;
    HWND m_owner = 0;
    std::vector<IdleCall> m_idle;
    std::function<void(HWND modal)> m_on_idle;  // called by the owner at each WM_ENTERIDLE

private:
    std::deque<std::function<void()>> m_steps;
    std::vector<uint32_t> m_screen;
    std::size_t m_objects_before = 0;
};

// The test dialog procedure: records every call; WM_INITDIALOG answers
// `init_answer`; WM_COMMAND for an id in `ending_ids` ends the dialog with
// that id. Set by the tests before run().
struct TestProcSettings {
    BOOL init_answer = TRUE;
    std::vector<int16_t> ending_ids = {IDOK, IDCANCEL};
    std::function<void(HWND, WORD, WPARAM, LPARAM)> extra;  // called for every message
};
TestProcSettings& proc_settings();
BOOL test_dialog_proc(HWND dialog, WORD message, WPARAM wparam, LPARAM lparam);

// Input injected at once (inside a step), as the host's script does.
void send_key(user::InputEvent::Kind kind, WORD vk);
void send_mouse(user::InputEvent::Kind kind, int16_t x, int16_t y);  // a move to the point first
// The screen point at the centre of a dialog control.
POINT control_centre(HWND dialog, int16_t id);

// A control definition in the template's units; the common styles spelled out.
constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;
ControlDef push_button(const char* text, int16_t id, int16_t x, int16_t y, uint32_t extra_style = WS_TABSTOP);
ControlDef default_button(const char* text, int16_t id, int16_t x, int16_t y, uint32_t extra_style = WS_TABSTOP);
ControlDef label(const char* text, int16_t id, int16_t x, int16_t y, uint32_t type = SS_LEFT, uint32_t extra = 0);

}  // namespace dialog_test
