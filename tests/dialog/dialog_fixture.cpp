// The dialog tests' world: screen, fonts, resources, owner and input steps.
#include "tests/dialog/dialog_fixture.h"

#include <string>

#include "platform/gdi/dc_seam.h"
#include "platform/kernel/module.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"

namespace dialog_test {

namespace {

// Plays scripted input through real DialogBox calls and checks what they leave behind. Tests queue
// closures; the waiter installed in SetUp runs one each time the platform asks for input, so steps
// run nested inside the dialog's own loop. The window procedures are plain functions with no
// fixture pointer, so they record through these file-level variables, which SetUp resets for each
// test. Window, DC and object counts are compared around each run_with call and again in TearDown.
std::vector<DialogCall> g_calls;
std::vector<HWND> g_dialogs;  // innermost last
std::vector<IdleCall>* g_idle = nullptr;
std::function<void(HWND)>* g_on_idle = nullptr;

LRESULT owner_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    // Both pointers are set and cleared together, so testing g_idle covers g_on_idle too.
    if (message == WM_ENTERIDLE && g_idle != nullptr) {
        g_idle->push_back({wparam, lparam, IsWindowEnabled(hwnd) != 0});
        // The record is already in m_idle when the callback runs. An empty std::function would
        // throw if called, hence the test.
        if (*g_on_idle) (*g_on_idle)(static_cast<HWND>(lparam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void send_key(user::InputEvent::Kind kind, WORD vk) {
    user::InputEvent event;
    event.kind = kind;
    event.virtual_key = vk;
    user::inject_input(event);
}

void send_mouse(user::InputEvent::Kind kind, int16_t x, int16_t y) {
    user::InputEvent move;
    move.kind = user::InputEvent::Kind::MouseMove;
    move.x = x;
    move.y = y;
    user::inject_input(move);
    // A plain move is complete here. A button event copies the move, so it lands on the point the
    // pointer has just reached.
    if (kind == user::InputEvent::Kind::MouseMove) return;
    user::InputEvent button = move;
    button.kind = kind;
    user::inject_input(button);
}

POINT control_centre(HWND dialog, int16_t id) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return {static_cast<int16_t>((rect.left + rect.right) / 2), static_cast<int16_t>((rect.top + rect.bottom) / 2)};
}

TestProcSettings& proc_settings() {
    static TestProcSettings settings;
    return settings;
}

BOOL test_dialog_proc(HWND dialog, WORD message, WPARAM wparam, LPARAM lparam) {
    // Recorded before anything reacts, so messages sent by `extra` or EndDialog come later in the
    // list, and the focus is the one before any handler moves it.
    g_calls.push_back({dialog, message, wparam, lparam, GetFocus()});
    TestProcSettings& settings = proc_settings();
    // Pushed before `extra` runs, so current_dialog() already works inside an `extra` handling
    // WM_INITDIALOG.
    if (message == WM_INITDIALOG) g_dialogs.push_back(dialog);
    if (settings.extra) settings.extra(dialog, message, wparam, lparam);
    switch (message) {
    case WM_INITDIALOG:
        return settings.init_answer;
    case WM_COMMAND:
        for (int16_t id : settings.ending_ids) {
            // The cast lets negative ids match: a wparam of 0xFFFF compares as -1.
            if (static_cast<int16_t>(wparam) == id) {
                EndDialog(dialog, id);
                return TRUE;
            }
        }
        return FALSE;
    }
    return FALSE;
}

void DialogTest::SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(gdi::init_fonts(error)) << error;
}

void DialogTest::SetUp() {
    // Sized before its address is handed over below; resizing it later could move the pixels away
    // from the screen surface. 640 by 480 gives 307200 pixels, all zero.
    m_screen.assign(static_cast<std::size_t>(m_screen_width * m_screen_height), 0);
    gdi::set_screen_surface(m_screen.data(), m_screen_width, m_screen_height, m_screen_width);
    ASSERT_TRUE(user::set_screen_size(static_cast<int16_t>(m_screen_width), static_cast<int16_t>(m_screen_height)));
    g_calls.clear();
    // A test that calls DialogBox directly leaves its dialog in the list, since only run_with
    // trims it.
    g_dialogs.clear();
    g_idle = &m_idle;
    g_on_idle = &m_on_idle;
    proc_settings() = TestProcSettings{};
    // Counted before the owner and its class exist, so TearDown expects whatever they use to be
    // released as well.
    m_objects_before = gdi::live_object_count();

    user::set_input_waiter([this]() {
        if (m_steps.empty()) return false;  // the script is over: the quit message ends every loop
        // The step leaves the queue before it runs, so it may open a nested dialog whose loop
        // plays the following steps without meeting this one again.
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return true;
    });

    WNDCLASS wc = {};
    wc.lpfnWndProc = owner_proc;
    wc.hInstance = kernel::program_instance();
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A class background may be a system colour index plus one, which keeps index 0 distinct from
    // no brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DialogTestOwner";
    ASSERT_TRUE(RegisterClass(&wc));
    m_owner = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kOwnerRect.left,
                           kOwnerRect.top, kOwnerRect.right - kOwnerRect.left, kOwnerRect.bottom - kOwnerRect.top,
                           0, 0, kernel::program_instance(), nullptr);
    ASSERT_NE(m_owner, 0);
    UpdateWindow(m_owner);
}

void DialogTest::TearDown() {
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " input steps were never played";
    // The waiter captures this fixture, so it must be gone before the fixture is destroyed.
    user::set_input_waiter(nullptr);
    user::end_program();
    g_idle = nullptr;
    g_on_idle = nullptr;
    // The owner lives until end_program, so zero windows can only be expected after it.
    EXPECT_EQ(user::live_window_count(), 0u);
    EXPECT_EQ(gdi::live_dc_count(), 0u);
    EXPECT_EQ(gdi::live_object_count(), m_objects_before);
    gdi::set_screen_surface(nullptr, 0, 0, 0);
}

int16_t DialogTest::run(const char* template_name) { return run_with(template_name, test_dialog_proc, m_owner); }

int16_t DialogTest::run_with(const char* template_name, DLGPROC proc, HWND owner) {
    // Baselines rather than zero: the owner is already open, and a step may call run_with while an
    // outer dialog is up.
    const std::size_t windows_before = user::live_window_count();
    const std::size_t dcs_before = gdi::live_dc_count();
    const std::size_t objects_before = gdi::live_object_count();
    const std::size_t dialogs_before = g_dialogs.size();
    const int16_t result = DialogBox(kernel::program_instance(), template_name, owner, reinterpret_cast<FARPROC>(proc));
    // The dialog and its controls are gone, and so is everything it drew with.
    EXPECT_EQ(user::live_window_count(), windows_before);
    EXPECT_EQ(gdi::live_dc_count(), dcs_before);
    EXPECT_EQ(gdi::live_object_count(), objects_before);
    for (std::size_t i = dialogs_before; i < g_dialogs.size(); ++i) EXPECT_FALSE(IsWindow(g_dialogs[i]));
    // The dialog ended itself: it was not the script running out (which posts the quit message).
    MSG quit;
    // PM_NOREMOVE leaves a quit message in the queue, so an enclosing loop still ends on it.
    EXPECT_FALSE(PeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << template_name << " ended by the quit message";
    // Drops only this call's dialogs. With one outer dialog open the size returns from 2 to 1, and
    // current_dialog() names the outer one again.
    g_dialogs.resize(dialogs_before);
    return result;
}

void DialogTest::key(WORD vk) {
    // Captured by value, because the step runs long after key() has returned. Press and release
    // share one step, so no other step comes between them.
    then([vk]() {
        send_key(user::InputEvent::Kind::KeyDown, vk);
        send_key(user::InputEvent::Kind::KeyUp, vk);
    });
}

void DialogTest::key_with(WORD modifier, WORD vk) {
    then([modifier, vk]() {
        send_key(user::InputEvent::Kind::KeyDown, modifier);
        send_key(user::InputEvent::Kind::KeyDown, vk);
        send_key(user::InputEvent::Kind::KeyUp, vk);
        send_key(user::InputEvent::Kind::KeyUp, modifier);
    });
}

const std::vector<DialogCall>& DialogTest::calls() const { return g_calls; }

// Covers every dialog since SetUp, not just the last run.
std::vector<int16_t> DialogTest::commands() const {
    std::vector<int16_t> ids;
    for (const DialogCall& call : g_calls) {
        if (call.message == WM_COMMAND) ids.push_back(static_cast<int16_t>(call.wparam));
    }
    return ids;
}

HWND DialogTest::current_dialog() const { return g_dialogs.empty() ? 0 : g_dialogs.back(); }

// Passing `extra_style` replaces the default WS_TABSTOP rather than adding to it: WS_GROUP alone
// gives a button that is no tab stop.
ControlDef push_button(const char* text, int16_t id, int16_t x, int16_t y, uint32_t extra_style) {
    return {"BUTTON", text, id, static_cast<uint32_t>(kChildVisible | BS_PUSHBUTTON | extra_style), x, y, 40, 14};
}

ControlDef default_button(const char* text, int16_t id, int16_t x, int16_t y, uint32_t extra_style) {
    return {"BUTTON", text, id, static_cast<uint32_t>(kChildVisible | BS_DEFPUSHBUTTON | extra_style), x, y, 40, 14};
}

ControlDef label(const char* text, int16_t id, int16_t x, int16_t y, uint32_t type, uint32_t extra) {
    return {"STATIC", text, id, static_cast<uint32_t>(kChildVisible | type | extra), x, y, 60, 8};
}

}  // namespace dialog_test
