// Keys: message kinds and lParam bits, characters, key state, accelerators,
// Alt+F4, and input to disabled windows.
#include "platform/user/user_platform.h"
#include "user_test_support.h"

namespace user_test {
namespace {

// Feeds key presses, releases and clicks in as input and checks which messages the test windows
// log for them. A test clears the log, injects input, runs pump and then reads log_of or
// numbers_of, because queued keys take effect during the pump and not at the injection. Key state
// outlasts a single case, so the table loops release what they press before the next case starts.
// The accelerator tests also hand pump a table and a target window, which turns matching keys into
// WM_COMMAND.
class KeyboardTest : public UserTest {
protected:
    // The last key message (of any kind) the window got.
    Logged last_key_message(HWND hwnd) {
        // An all-zero entry means that no key message came. Message 0 equals no expected kind, so
        // such a case fails at its first comparison.
        Logged last{0, 0, 0, 0};
        for (const Logged& entry : log_of(hwnd)) {
            // WM_CHAR is numbered between WM_KEYUP and WM_SYSKEYDOWN, so the range test alone
            // would let the character made from 'A' replace its key-down.
            if (entry.message >= WM_KEYDOWN && entry.message <= WM_SYSKEYUP && entry.message != WM_CHAR) last = entry;
        }
        return last;
    }
};

// Flags in the high word of a key message's lParam: Alt held, key already down before, key going
// up, extended key. The low word is the repeat count and bits 16 to 23 are the scan code.
constexpr DWORD kContext = 1u << 29, kPrevious = 1u << 30, kTransition = 1u << 31, kExtended = 1u << 24;

TEST_F(KeyboardTest, KeyMessagesCarryTheWindowsKindAndLParamBits) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    struct Case {
        const char* what;
        std::vector<std::pair<WORD, bool>> keys;  // key, down
        WORD message;
        WORD vk;
        DWORD lparam;
    };
    // The release of 'A' shows how a value is built: count 1, scan code 0x1E, kPrevious and
    // kTransition give 0xC01E0001. Ctrl+Alt+X keeps kContext although its kind is the plain
    // WM_KEYDOWN.
    const Case cases[] = {
        {"plain key", {{'A', true}}, WM_KEYDOWN, 'A', 1u | (0x1Eu << 16)},
        {"its release", {{'A', true}, {'A', false}}, WM_KEYUP, 'A', 1u | (0x1Eu << 16) | kPrevious | kTransition},
        {"auto-repeat", {{'A', true}, {'A', true}}, WM_KEYDOWN, 'A', 1u | (0x1Eu << 16) | kPrevious},
        {"Alt itself", {{VK_MENU, true}}, WM_SYSKEYDOWN, VK_MENU, 1u | (0x38u << 16) | kContext},
        {"Alt released", {{VK_MENU, true}, {VK_MENU, false}}, WM_SYSKEYUP, VK_MENU,
         1u | (0x38u << 16) | kPrevious | kTransition},
        {"a key with Alt", {{VK_MENU, true}, {'X', true}}, WM_SYSKEYDOWN, 'X', 1u | (0x2Du << 16) | kContext},
        {"F10 alone", {{VK_F10, true}}, WM_SYSKEYDOWN, VK_F10, 1u | (0x44u << 16)},
        {"Ctrl+Alt is no system key", {{VK_CONTROL, true}, {VK_MENU, true}, {'X', true}}, WM_KEYDOWN, 'X',
         1u | (0x2Du << 16) | kContext},
        {"grey arrow key", {{VK_LEFT, true}}, WM_KEYDOWN, VK_LEFT, 1u | (0x4Bu << 16) | kExtended},
    };
    for (const Case& c : cases) {
        clear_log();
        // A second press with no release between counts as auto-repeat, which is how that case
        // gets kPrevious.
        for (auto [vk, down] : c.keys) down ? key_down(vk) : key_up(vk);
        pump();
        Logged got = last_key_message(hwnd);
        EXPECT_EQ(got.message, c.message) << c.what;
        EXPECT_EQ(got.wparam, c.vk) << c.what;
        EXPECT_EQ(static_cast<DWORD>(got.lparam), c.lparam) << c.what;
        // Released only after the result was read, as these key-ups would otherwise be the last
        // messages. Without them Alt would stay down from "a key with Alt" and add kContext to
        // "F10 alone".
        for (auto [vk, down] : c.keys) {
            if (down) key_up(vk);
        }
        pump();
    }
}

TEST_F(KeyboardTest, TranslateMessageMakesCharactersAndKeyStateFollowsTheQueue) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    struct Case {
        const char* what;
        std::vector<WORD> held;
        WORD vk;
        WORD message;
        WPARAM character;
    };
    const Case cases[] = {
        {"lower case", {}, 'A', WM_CHAR, 'a'},
        {"with Shift", {VK_SHIFT}, 'A', WM_CHAR, 'A'},
        {"digit", {}, '7', WM_CHAR, '7'},
        {"Return", {}, VK_RETURN, WM_CHAR, '\r'},
        {"with Alt", {VK_MENU}, 'D', WM_SYSCHAR, 'd'},
    };
    for (const Case& c : cases) {
        clear_log();
        // The held keys are already released again when pump starts. Shift+'A' still has to give
        // 'A', so the translation must use the state at that point of the queue and not the state
        // of the keyboard now.
        for (WORD vk : c.held) key_down(vk);
        key(c.vk);
        for (WORD vk : c.held) key_up(vk);
        pump();
        std::vector<Logged> chars;
        for (const Logged& e : log_of(hwnd)) {
            if (e.message == WM_CHAR || e.message == WM_SYSCHAR) chars.push_back(e);
        }
        // Exactly one character per case: the held Shift or Alt and the key releases must add
        // none. The assertion also guards the indexing below.
        ASSERT_EQ(chars.size(), 1u) << c.what;
        EXPECT_EQ(chars[0].message, c.message) << c.what;
        EXPECT_EQ(chars[0].wparam, c.character) << c.what;
    }
    // The state is that of the last key message taken from the queue.
    key_down(VK_F1);
    // Before the pump the press is still queued, so GetKeyState reports F1 up while
    // GetAsyncKeyState already reports it down.
    EXPECT_EQ(GetKeyState(VK_F1) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_F1) & 0x8000, 0);
    pump();
    EXPECT_NE(GetKeyState(VK_F1) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_F1) & 1, 1);  // toggled by the press
    key_up(VK_F1);
    pump();
    EXPECT_EQ(GetKeyState(VK_F1) & 0x8000, 0);
    // The toggle bit flips on a press and not on a release, so it stays 1 here.
    EXPECT_EQ(GetKeyState(VK_F1) & 1, 1);
}

TEST_F(KeyboardTest, AcceleratorsTurnFunctionKeysIntoCommands) {
    std::vector<AccelSpec> table = {{kernel::kAccelVirtKey, VK_F1, 9001},
                                    {kernel::kAccelVirtKey | kernel::kAccelShift, VK_F1, 9006}};
    // Covers F2 to F10: i = 0 gives VK_F2 with 2100, i = 8 gives VK_F10 with 2900.
    for (uint16_t i = 0; i < 9; ++i) {
        table.push_back({kernel::kAccelVirtKey, static_cast<uint16_t>(VK_F2 + i), static_cast<uint16_t>(2100 + 100 * i)});
    }
    add_accelerators("TestAccel", table);
    add_menu("TestMenu", standard_menu());
    install_resources();
    HACCEL accel = LoadAccelerators(1, "TestAccel");
    ASSERT_NE(accel, 0);
    // The name is matched without regard to case, and a second load returns the same handle.
    EXPECT_EQ(LoadAccelerators(1, "testaccel"), accel);  // one table per resource
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, LoadMenu(1, "TestMenu"));
    struct Case {
        std::vector<WORD> held;
        WORD vk;
        WPARAM command;
    };
    // A command of 0 marks a key combination that must produce no WM_COMMAND.
    std::vector<Case> cases = {{{}, VK_F1, 9001}, {{VK_SHIFT}, VK_F1, 9006}, {{VK_CONTROL}, VK_F2, 0}};
    for (uint16_t i = 0; i < 9; ++i) cases.push_back({{}, static_cast<WORD>(VK_F2 + i), static_cast<WPARAM>(2100 + 100 * i)});
    for (const Case& c : cases) {
        clear_log();
        for (WORD vk : c.held) key_down(vk);
        key(c.vk);
        for (WORD vk : c.held) key_up(vk);
        pump(accel, hwnd);
        std::vector<Logged> commands;
        for (const Logged& e : log_of(hwnd)) {
            if (e.message == WM_COMMAND) commands.push_back(e);
        }
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty()) << c.vk;  // Ctrl+F2 is no entry of the table
            continue;
        }
        ASSERT_EQ(commands.size(), 1u) << c.vk;
        EXPECT_EQ(commands[0].wparam, c.command) << c.vk;
        // The high word 1 tells an accelerator's command from a menu's, which carries 0 there.
        EXPECT_EQ(HIWORD(commands[0].lparam), 1) << c.vk;
        // F10 is taken as an accelerator, so its release enters no menu mode.
        EXPECT_TRUE(numbers_of(hwnd, {WM_SYSCOMMAND, WM_ENTERIDLE}).empty()) << c.vk;
    }
}

TEST_F(KeyboardTest, KeysForAnotherProgramsWindowAreNoAccelerators) {
    add_accelerators("TestAccel", {{kernel::kAccelVirtKey, VK_F2, 2100}});
    install_resources();
    HACCEL accel = LoadAccelerators(1, "TestAccel");
    HWND program = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    HWND other = make_shown_window(WS_OVERLAPPEDWINDOW, 320, 10, 200, 200);
    // From here on the window counts as belonging to another program, though the same test created
    // both.
    user::mark_separate_task(other);
    // Keys go to the active window's side, so F2 must be injected while the other window is
    // active; the assertion below makes sure of that.
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);
    clear_log();
    key(VK_F2);
    pump(accel, program);
    EXPECT_TRUE(numbers_of(program, {WM_COMMAND}).empty());  // F2 stayed a key of the other window
    // Shows that the key was delivered and not merely swallowed.
    EXPECT_FALSE(numbers_of(other, {WM_KEYDOWN}).empty());
}

TEST_F(KeyboardTest, AltF4ClosesTheWindowThroughSysCommandAndClose) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    clear_log();
    key_down(VK_MENU);
    key(VK_F4);
    key_up(VK_MENU);
    pump();
    std::vector<Logged> log = log_of(hwnd);
    std::vector<WORD> order;
    for (const Logged& e : log) {
        if (e.message == WM_SYSCOMMAND) {
            EXPECT_EQ(e.wparam, SC_CLOSE);
        }
        // Other messages are left out, so the comparison below sees just the closing sequence; a
        // repeated or missing step makes it fail.
        if (e.message == WM_SYSCOMMAND || e.message == WM_CLOSE || e.message == WM_DESTROY) order.push_back(e.message);
    }
    EXPECT_EQ(order, (std::vector<WORD>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(KeyboardTest, DisabledWindowGetsNoKeysNorMouseButOnlyItsCursorMessage) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    ASSERT_EQ(GetFocus(), hwnd);
    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));  // it was enabled
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    // Disabling the window that has the focus takes the focus away from it.
    EXPECT_EQ(GetFocus(), 0);
    clear_log();
    key('A');
    // The point lies inside the window, which spans 10 to 310 across and 10 to 210 down, so the
    // disabled state is what keeps the click away.
    click(150, 150);
    pump();
    EXPECT_TRUE(numbers_of(hwnd, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_NCHITTEST}).empty());
    bool saw_error_cursor = false;
    for (const Logged& e : log_of(hwnd)) {
        // The low word holds the hit-test code. HTERROR is -2 and arrives as 0xFFFE, so it matches
        // only after the cast to a signed 16-bit value.
        if (e.message == WM_SETCURSOR && static_cast<int16_t>(LOWORD(e.lparam)) == HTERROR) saw_error_cursor = true;
    }
    EXPECT_TRUE(saw_error_cursor);
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));  // it was disabled
    clear_log();
    // The same click as before now arrives, so the earlier silence came from the disabling and not
    // from the position.
    click(150, 150);
    pump();
    EXPECT_EQ(numbers_of(hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<WORD>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

}  // namespace
}  // namespace user_test
