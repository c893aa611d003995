// The dialog keyboard interface: Tab and Shift+Tab over the tab stops, the
// arrow keys inside groups, Return to the default push button, Escape as
// Cancel, and mnemonics.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/dialog/controls.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Groups: {Name}, {Alpha, Beta, Gamma (disabled)}, {Delta, Ok, Cancel}.
DialogDef navigation_dialog() {
    return {kDialogStyle, 10, 10, 200, 80, "Navigation",
            {label("&Name:", 100, 4, 4, SS_LEFT, WS_GROUP),
             push_button("Alpha", 11, 4, 20, WS_TABSTOP | WS_GROUP),
             push_button("Beta", 12, 50, 20),
             push_button("Gamma", 13, 96, 20, WS_TABSTOP | WS_DISABLED),
             push_button("&Delta", 14, 4, 50, WS_TABSTOP | WS_GROUP),
             default_button("Ok", IDOK, 50, 50),
             push_button("Cancel", IDCANCEL, 96, 50)}};
}

class DialogKeysTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_resources.add_dialog("NavBox", navigation_dialog());
        m_resources.install();
    }

    struct Move {
        WORD modifier;  // 0, or the key held down around it
        WORD key;
        int16_t expected_focus;
    };

    // Plays the keys, checking the focus after each, then ends with Escape.
    void play(const Move* moves, std::size_t count, int16_t first_focus) {
        then([first_focus]() { EXPECT_EQ(GetDlgCtrlID(GetFocus()), first_focus); });
        for (std::size_t i = 0; i < count; ++i) {
            const Move& m = moves[i];
            if (m.modifier != 0) {
                key_with(m.modifier, m.key);
            } else {
                key(m.key);
            }
            then([m, i]() { EXPECT_EQ(GetDlgCtrlID(GetFocus()), m.expected_focus) << "after move " << i; });
        }
        key(VK_ESCAPE);
    }
};

TEST_F(DialogKeysTest, TabAndShiftTabFollowTheTabStops) {
    const Move moves[] = {
        {0, VK_TAB, 12},               // the next tab stop
        {0, VK_TAB, 14},               // the disabled Gamma is passed over
        {0, VK_TAB, IDOK},             // tab stops run across groups
        {0, VK_TAB, IDCANCEL},
        {0, VK_TAB, 11},               // past the last: the first again (the label never)
        {VK_SHIFT, VK_TAB, IDCANCEL},  // Shift+Tab goes back, wrapping too
        {VK_SHIFT, VK_TAB, IDOK},
    };
    play(moves, std::size(moves), 11);
    EXPECT_EQ(run("NavBox"), IDCANCEL);
}

TEST_F(DialogKeysTest, ArrowKeysMoveInsideTheGroup) {
    const Move moves[] = {
        {0, VK_RIGHT, 12},  // the next control of the group
        {0, VK_RIGHT, 11},  // Gamma is disabled: the group wraps to its first
        {0, VK_LEFT, 12},   // backwards, wrapping past the start
        {0, VK_DOWN, 11},   // down is forward
        {0, VK_TAB, 12},
        {0, VK_TAB, 14},    // into the next group
        {0, VK_UP, IDCANCEL},  // up is backward, wrapping inside {Delta, Ok, Cancel}
        {0, VK_DOWN, 14},
    };
    play(moves, std::size(moves), 11);
    EXPECT_EQ(run("NavBox"), IDCANCEL);
}

TEST_F(DialogKeysTest, ReturnPressesTheDefaultOrTheFocusedPushButton) {
    const uint32_t no_tab = 0;
    struct Case {
        const char* what;
        std::vector<ControlDef> controls;
        std::vector<int16_t> expected_commands;  // Escape ends each dialog
        bool command_names_a_button;             // the first command's lParam holds its button
    };
    const Case cases[] = {
        {"the focus is on no push button: the default button",
         {default_button("Go", 20, 4, 4, no_tab), push_button("Other", 21, 50, 4, no_tab)},
         {20, IDCANCEL}, true},
        {"no default button: IDOK, though no control has that id",
         {push_button("Other", 21, 50, 4, no_tab)}, {IDOK, IDCANCEL}, false},
        {"a push button with the focus is pressed instead of the default",
         {default_button("Go", 20, 4, 4, no_tab), push_button("Other", 21, 50, 4)}, {21, IDCANCEL}, true},
        {"a disabled default button is not pressed",
         {default_button("Go", 20, 4, 4, WS_DISABLED), push_button("Other", 21, 50, 4, no_tab)},
         {IDCANCEL}, false},
    };
    for (const Case& c : cases) {
        m_resources.add_dialog(c.what, {kDialogStyle, 10, 10, 120, 40, "Return", c.controls});
        m_resources.install();
        proc_settings().ending_ids = {IDCANCEL};
        key(VK_RETURN);
        key(VK_ESCAPE);
        const std::size_t first_call = calls().size();
        EXPECT_EQ(run(c.what), IDCANCEL) << c.what;
        std::vector<DialogCall> commands;
        for (std::size_t i = first_call; i < calls().size(); ++i) {
            if (calls()[i].message == WM_COMMAND) commands.push_back(calls()[i]);
        }
        ASSERT_EQ(commands.size(), c.expected_commands.size()) << c.what;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(static_cast<int16_t>(commands[i].wparam), c.expected_commands[i]) << c.what;
            EXPECT_EQ(HIWORD(commands[i].lparam), BN_CLICKED) << c.what;
        }
        EXPECT_EQ(LOWORD(commands[0].lparam) != 0, c.command_names_a_button) << c.what;
    }
}

TEST_F(DialogKeysTest, EscapeIsCancelWithTheCancelButton) {
    HWND cancel = 0;
    then([&]() { cancel = GetDlgItem(current_dialog(), IDCANCEL); });
    key(VK_ESCAPE);
    EXPECT_EQ(run("NavBox"), IDCANCEL);
    ASSERT_EQ(commands(), std::vector<int16_t>{IDCANCEL});
    for (const DialogCall& call : calls()) {
        if (call.message == WM_COMMAND) {
            EXPECT_EQ(static_cast<HWND>(LOWORD(call.lparam)), cancel);
        }
    }
}

TEST_F(DialogKeysTest, TheDefaultLookFollowsTheFocusedPushButton) {
    m_resources.add_dialog("LookBox", {kDialogStyle, 10, 10, 120, 40, "Look",
                                       {push_button("Other", 21, 4, 4), default_button("Ok", IDOK, 50, 4)}});
    m_resources.install();
    auto looks_default = [](int16_t id) {
        return (GetWindowLong(GetDlgItem(GetParent(GetFocus()), id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    };
    then([&]() {
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 21);
        EXPECT_TRUE(looks_default(21));  // the focused push button looks default
        EXPECT_FALSE(looks_default(IDOK));
        EXPECT_EQ(SendMessage(current_dialog(), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));  // still the default
    });
    key(VK_TAB);
    then([&]() {
        EXPECT_TRUE(looks_default(IDOK));
        EXPECT_FALSE(looks_default(21));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("LookBox"), IDCANCEL);
}

// How each control of NavBox was asked WM_GETDLGCODE, by its id.
std::map<int16_t, int> g_code_questions;
std::map<HWND, WNDPROC> g_control_procs;

LRESULT counting_control_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_GETDLGCODE) ++g_code_questions[GetDlgCtrlID(hwnd)];
    return CallWindowProc(g_control_procs[hwnd], hwnd, message, wparam, lparam);
}

// The focus moving between controls asks only the buttons whose look may
// change (the one it leaves, the one it comes to, the default one) what
// they are, not every control; DM_SETDEFID takes the look from the old
// default button.
TEST_F(DialogKeysTest, TheDefaultLookAsksOnlyTheButtonsItConcerns) {
    auto looks_default = [this](int16_t id) {
        return (GetWindowLong(GetDlgItem(current_dialog(), id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    };
    then([&]() {
        g_control_procs.clear();
        for (HWND c = GetWindow(current_dialog(), GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
            g_control_procs[c] = reinterpret_cast<WNDPROC>(GetWindowLong(c, GWL_WNDPROC));
            SetWindowLong(c, GWL_WNDPROC, reinterpret_cast<intptr_t>(counting_control_proc));
        }
        ASSERT_EQ(GetDlgCtrlID(GetFocus()), 11);
        g_code_questions.clear();
        SendMessage(current_dialog(), WM_NEXTDLGCTL, GetDlgItem(current_dialog(), 14), TRUE);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 14);
        EXPECT_TRUE(looks_default(14));
        EXPECT_FALSE(looks_default(11));
        EXPECT_FALSE(looks_default(IDOK));
        for (const auto& [id, count] : g_code_questions) {
            EXPECT_TRUE(id == 11 || id == 14 || id == IDOK) << "control " << id << " was asked " << count << " times";
        }

        SetFocus(GetDlgItem(current_dialog(), 100));  // no push button has the focus
        SendMessage(current_dialog(), DM_SETDEFID, IDOK, 0);
        EXPECT_TRUE(looks_default(IDOK));
        SendMessage(current_dialog(), DM_SETDEFID, IDCANCEL, 0);
        EXPECT_TRUE(looks_default(IDCANCEL));
        EXPECT_FALSE(looks_default(IDOK));
        for (const auto& [hwnd, proc] : g_control_procs) SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(proc));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("NavBox"), IDCANCEL);
}

TEST_F(DialogKeysTest, MnemonicsChooseTheirControl) {
    struct Step {
        WORD modifier;
        WORD key;
        int16_t expected_focus;
        std::vector<int16_t> expected_commands;  // all so far
    };
    const Step steps[] = {
        {0, 'D', 14, {14}},            // the letter alone presses the push button that carries it
        {VK_MENU, 'N', 12, {14}},      // Alt+letter; a label's mnemonic goes to the control after it
        {VK_MENU, 'D', 14, {14, 14}},  // Alt with the letter, either case
        {0, 'X', 14, {14, 14}},        // no control carries it: nothing happens
    };
    // The label stands before Beta here.
    m_resources.add_dialog("MnemonicBox", {kDialogStyle, 10, 10, 160, 40, "Mnemonics",
                                           {push_button("Alpha", 11, 4, 20),
                                            label("&Name:", 100, 4, 4, SS_LEFT, WS_GROUP),
                                            push_button("Beta", 12, 50, 20, WS_TABSTOP | WS_GROUP),
                                            push_button("&Delta", 14, 96, 20)}});
    m_resources.install();
    for (const Step& s : steps) {
        if (s.modifier != 0) {
            key_with(s.modifier, s.key);
        } else {
            key(s.key);
        }
        then([this, &s]() {
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.expected_focus) << char(s.key);
            EXPECT_EQ(commands(), s.expected_commands) << char(s.key);
        });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run("MnemonicBox"), IDCANCEL);
}

// With no control to start from, the first tab stop that can take the focus
// in creation order (forwards) or the last (backwards); none left: 0.
TEST_F(DialogKeysTest, TabItemWithoutAControlIsTheFirstOrLastTabStop) {
    struct Case {
        int16_t taken_away;  // made unable to take the focus before the row, 0 for none
        bool hide;           // hidden rather than disabled
        int16_t first;       // GetNextDlgTabItem(dialog, 0, FALSE)'s control id, 0 for none
        int16_t last;        // GetNextDlgTabItem(dialog, 0, TRUE)'s
    };
    const Case cases[] = {
        {0, false, 11, IDCANCEL},        // the label is no tab stop: Alpha
        {11, false, 12, IDCANCEL},       // Alpha disabled: Beta
        {12, true, 14, IDCANCEL},        // Beta hidden, Gamma disabled: Delta
        {IDCANCEL, false, 14, IDOK},     // the last one gone: Ok from the end
        {14, false, IDOK, IDOK},         // one left: both ways
        {IDOK, true, 0, 0},              // none left
    };
    then([&]() {
        const HWND dialog = current_dialog();
        for (const Case& c : cases) {
            if (c.taken_away != 0) {
                const HWND control = GetDlgItem(dialog, c.taken_away);
                if (c.hide) {
                    ShowWindow(control, SW_HIDE);
                } else {
                    EnableWindow(control, FALSE);
                }
            }
            EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, 0, FALSE)), c.first) << "after " << c.taken_away;
            EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, 0, TRUE)), c.last) << "after " << c.taken_away;
        }
        EndDialog(dialog, IDCANCEL);  // no control left for the keys
    });
    EXPECT_EQ(run("NavBox"), IDCANCEL);
}

// A dialog may hold more children than its template (255 at most): the
// controls made in WM_INITDIALOG are walked too, past the 256th.
TEST_F(DialogKeysTest, TabStopsBeyondTheTemplateAreWalked) {
    constexpr int kLabels = 250;  // no tab stops
    constexpr int kMade = 10;     // push buttons with WS_TABSTOP, ids 1001 on
    std::vector<ControlDef> controls;
    for (int i = 0; i < kLabels; ++i) controls.push_back(label("", -1, 4, 4));
    controls.push_back(push_button("Cancel", IDCANCEL, 4, 40));
    m_resources.add_dialog("ManyBox", {kDialogStyle, 10, 10, 200, 80, "Many", controls});
    m_resources.install();
    proc_settings().extra = [](HWND dialog, WORD message, WPARAM, LPARAM) {
        if (message != WM_INITDIALOG) return;
        for (int i = 0; i < kMade; ++i) {
            CreateWindow("BUTTON", "x", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 4, 20, 10, dialog,
                         static_cast<HMENU>(1001 + i), GetWindowWord(dialog, GWW_HINSTANCE), nullptr);
        }
    };
    then([&]() {
        const HWND dialog = current_dialog();
        int children = 0;
        for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) ++children;
        ASSERT_EQ(children, kLabels + 1 + kMade);
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        const HWND first = GetDlgItem(dialog, 1001), last = GetDlgItem(dialog, 1000 + kMade);
        EXPECT_EQ(GetNextDlgTabItem(dialog, cancel, FALSE), first);             // into the made ones
        EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), GetDlgItem(dialog, 1002));
        EXPECT_EQ(GetNextDlgTabItem(dialog, last, FALSE), cancel);              // and round again
        EXPECT_EQ(GetNextDlgTabItem(dialog, cancel, TRUE), last);               // backwards from the first
        // No WS_GROUP anywhere: one group, wrapping to the very first child.
        EXPECT_EQ(GetNextDlgGroupItem(dialog, last, FALSE), GetWindow(dialog, GW_CHILD));
        EXPECT_EQ(GetNextDlgGroupItem(dialog, GetWindow(dialog, GW_CHILD), TRUE), last);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ManyBox"), IDCANCEL);
}

TEST(Mnemonic, IsTheLetterAfterASingleAmpersand) {
    struct Case {
        const char* text;
        char expected;
    };
    const Case cases[] = {
        {"&Farbe", 'F'},           // at the start
        {"Halb&tonverfahren", 't'},  // inside
        {"A && B", 0},             // "&&" is a literal ampersand
        {"A && &B", 'B'},          // and does not hide a later mnemonic
        {"Ende&", 0},              // nothing after the ampersand
        {"\xDC" "bersicht", 0},    // none at all
    };
    for (const Case& c : cases) EXPECT_EQ(dialog::mnemonic_of(c.text), c.expected) << c.text;
    EXPECT_TRUE(dialog::same_letter('d', 'D'));
    EXPECT_TRUE(dialog::same_letter('\xFC', '\xDC'));   // u and U with diaeresis
    EXPECT_FALSE(dialog::same_letter('\xF7', '\xD7'));  // division and multiplication signs are no letters
    EXPECT_FALSE(dialog::same_letter('a', 'b'));
}

}  // namespace
}  // namespace dialog_test
