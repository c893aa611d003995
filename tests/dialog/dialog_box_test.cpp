// DialogBox from a template: the order of creation and WM_INITDIALOG, the
// first focus, the owner disabled while the loop runs, WM_ENTERIDLE, the
// result, and what is left afterwards; nested dialogs; failures.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/api/dialog.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Three tab stops in template order; "Static" and the disabled "Gamma" never take the focus.
DialogDef basic_dialog() {
    return {kDialogStyle, 10, 10, 160, 80, "Test",
            {label("Static", 100, 4, 4),
             push_button("Alpha", 11, 4, 20, WS_TABSTOP | WS_GROUP),
             push_button("Beta", 12, 50, 20),
             push_button("Gamma", 13, 96, 20, WS_TABSTOP | WS_DISABLED),
             default_button("Ok", IDOK, 4, 50, WS_TABSTOP | WS_GROUP),
             push_button("Cancel", IDCANCEL, 50, 50)}};
}

class DialogBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_resources.add_dialog("TestBox", basic_dialog());
        m_resources.install();
    }
    int16_t focused_id() const { return GetDlgCtrlID(GetFocus()); }
};

TEST_F(DialogBoxTest, InitDialogFollowsTheControlsAndTheFocusGoesToTheFirstTabStop) {
    struct Case {
        BOOL init_answer;
        int16_t focus_set_by_procedure;  // 0: none
        int16_t expected_focus;
    };
    const Case cases[] = {
        {TRUE, 0, 11},    // nonzero: the manager gives the focus to the first tab stop
        {FALSE, 12, 12},  // zero: the focus the procedure chose stays
        {TRUE, 12, 11},   // nonzero overrides what the procedure chose
    };
    for (const Case& c : cases) {
        proc_settings().init_answer = c.init_answer;
        bool checked_init = false;
        proc_settings().extra = [&](HWND dialog, WORD message, WPARAM wparam, LPARAM lparam) {
            if (message != WM_INITDIALOG) return;
            checked_init = true;
            EXPECT_EQ(static_cast<HWND>(wparam), GetDlgItem(dialog, 11));  // the first tab stop
            EXPECT_EQ(lparam, 0);
            EXPECT_NE(GetDlgItem(dialog, IDCANCEL), 0);  // every control exists already
            EXPECT_FALSE(IsWindowVisible(dialog));       // shown only afterwards
            if (c.focus_set_by_procedure != 0) SetFocus(GetDlgItem(dialog, c.focus_set_by_procedure));
        };
        then([&]() {
            EXPECT_TRUE(IsWindowVisible(current_dialog()));
            EXPECT_EQ(focused_id(), c.expected_focus);
            EXPECT_EQ(GetActiveWindow(), current_dialog());
        });
        key(VK_ESCAPE);
        EXPECT_EQ(run("TestBox"), IDCANCEL);
        EXPECT_TRUE(checked_init);
    }
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledDuringTheLoopAndGetsIdleMessages) {
    HWND shown = 0;
    then([&]() {
        shown = current_dialog();
        EXPECT_FALSE(IsWindowEnabled(m_owner));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("TestBox"), IDCANCEL);
    ASSERT_FALSE(m_idle.empty());
    for (const IdleCall& idle : m_idle) {
        EXPECT_EQ(idle.source, MSGF_DIALOGBOX);
        EXPECT_EQ(static_cast<HWND>(idle.modal), shown);
        EXPECT_FALSE(idle.owner_enabled);
    }
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_EQ(GetActiveWindow(), m_owner);
}

TEST_F(DialogBoxTest, EndDialogFromTheOwnersIdleMessageEndsTheLoopAtOnce) {
    // What the dialog box benchmark does: the owner ends the dialog at its
    // first idle moment, when it has been shown and painted.
    m_on_idle = [&](HWND modal) {
        EXPECT_TRUE(IsWindowVisible(modal));
        RECT update;
        EXPECT_FALSE(GetUpdateRect(modal, &update, FALSE));               // nothing left to paint
        EXPECT_FALSE(GetUpdateRect(GetDlgItem(modal, IDOK), &update, FALSE));
        EndDialog(modal, 42);
    };
    EXPECT_EQ(run("TestBox"), 42);
    EXPECT_EQ(m_idle.size(), 1u);  // no second idle message after EndDialog
}

TEST_F(DialogBoxTest, AMessagePostedWhileTheDialogPaintsComesBeforeTheControlsPaint) {
    // The loop takes a posted message before the next window to paint, even
    // though it found that window already when it asked whether to idle.
    std::string order;  // P: the dialog's WM_PAINT, U: the posted message, C: a control's WM_CTLCOLOR
    proc_settings().extra = [&](HWND dialog, WORD message, WPARAM, LPARAM lparam) {
        if (message == WM_PAINT) {
            order += 'P';
            PostMessage(dialog, WM_USER + 1, 0, 0);
        } else if (message == WM_USER + 1) {
            order += 'U';
        } else if (message == WM_CTLCOLOR && HIWORD(lparam) != CTLCOLOR_DLG) {
            order += 'C';
        }
    };
    m_on_idle = [&](HWND modal) { EndDialog(modal, IDOK); };
    EXPECT_EQ(run("TestBox"), IDOK);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.substr(0, 2), "PU");
    EXPECT_EQ(order.find_first_not_of('C', 2), std::string::npos);
}

TEST_F(DialogBoxTest, EndDialogDuringInitDialogNeverShowsTheDialog) {
    proc_settings().extra = [](HWND dialog, WORD message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) EndDialog(dialog, 7);
    };
    EXPECT_EQ(run("TestBox"), 7);
    EXPECT_TRUE(m_idle.empty());
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(DialogBoxTest, AltF4ReachesTheDialogProcedureAsWmClose) {
    key_with(VK_MENU, VK_F4);
    // The procedure leaves WM_CLOSE to the default, which asks for Cancel.
    EXPECT_EQ(run("TestBox"), IDCANCEL);
    bool closed = false;
    for (const DialogCall& call : calls()) {
        if (call.message == WM_CLOSE) closed = true;
        if (call.message == WM_COMMAND) {
            EXPECT_TRUE(closed) << "Cancel came before the close request";
        }
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(commands(), std::vector<int16_t>{IDCANCEL});
}

TEST_F(DialogBoxTest, NestedDialogsDisableAndRestoreTheirOwners) {
    HWND outer = 0;
    proc_settings().extra = [&](HWND dialog, WORD message, WPARAM wparam, LPARAM) {
        if (message == WM_INITDIALOG && outer == 0) outer = dialog;
        if (message == WM_COMMAND && wparam == 12 && dialog == outer) {
            EXPECT_EQ(run_with("TestBox", test_dialog_proc, dialog), IDCANCEL);
            EXPECT_TRUE(IsWindowEnabled(outer));
            EXPECT_FALSE(IsWindowEnabled(m_owner));  // the outer dialog still runs
        }
    };
    key(VK_TAB);     // outer: Alpha -> Beta
    key(VK_RETURN);  // Beta's command opens the inner dialog
    then([&]() {
        EXPECT_NE(current_dialog(), outer);
        EXPECT_FALSE(IsWindowEnabled(outer));
        EXPECT_EQ(GetActiveWindow(), current_dialog());
    });
    key(VK_ESCAPE);  // ends the inner dialog
    then([&]() {
        EXPECT_EQ(current_dialog(), outer);
        EXPECT_EQ(GetActiveWindow(), outer);
        EXPECT_EQ(focused_id(), 12);  // the focus is back where it was
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("TestBox"), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(DialogBoxTest, FailuresReturnMinusOneAndLeaveNothingBehind) {
    DialogDef unknown_class = basic_dialog();
    unknown_class.controls.push_back({"NOSUCHCLASS", "", 99, kChildVisible, 0, 0, 10, 10});
    m_resources.add_dialog("UnknownClass", unknown_class);
    const std::vector<uint8_t> whole = compile_dialog(basic_dialog());
    m_resources.add_raw("Truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + (whole.size() * 2) / 3));
    m_resources.install();

    const char* const names[] = {
        "NoSuchBox",     // no template of that name
        "UnknownClass",  // a control of a class nobody registered
        "Truncated",     // a template cut short
    };
    for (const char* name : names) {
        EXPECT_EQ(run(name), -1) << name;  // the fixture checks that nothing is left alive
        EXPECT_TRUE(IsWindowEnabled(m_owner)) << name;
    }
    EXPECT_TRUE(calls().empty());  // the procedure never ran
}

// Opening a template again gives the same dialog; a template whose bytes
// changed under the same name gives the new one, however often the old one
// was opened; a template that became malformed is refused.
TEST_F(DialogBoxTest, ATemplateIsReadAsItIsAtEachOpening) {
    struct Opening {
        const char* what;
        int controls;  // expected; -1: refused
        const char* caption;
    };
    DialogDef changed = basic_dialog();
    changed.caption = "Changed";
    changed.controls.resize(2);
    const Opening openings[] = {
        {"the template", 6, "Test"},
        {"the same again", 6, "Test"},
        {"changed under its name", 2, "Changed"},
        {"cut short under its name", -1, nullptr},
    };
    std::vector<uint8_t> truncated = compile_dialog(basic_dialog());
    truncated.resize(truncated.size() / 2);
    std::deque<TestResources> images;  // the module's resources for each opening, kept to the end
    for (std::size_t i = 0; i < std::size(openings); ++i) {
        const Opening& o = openings[i];
        TestResources& resources = images.emplace_back();
        if (i < 2) resources.add_dialog("TestBox", basic_dialog());
        if (i == 2) resources.add_dialog("TestBox", changed);
        if (i == 3) resources.add_raw("TestBox", truncated);
        resources.install();
        if (o.controls < 0) {
            EXPECT_EQ(run("TestBox"), -1) << o.what;
            continue;
        }
        int controls = 0;
        std::string caption;
        then([&]() {
            for (HWND c = GetWindow(current_dialog(), GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) ++controls;
            char text[32] = {};
            GetWindowText(current_dialog(), text, static_cast<int16_t>(sizeof(text)));
            caption = text;
        });
        key(VK_ESCAPE);
        EXPECT_EQ(run("TestBox"), IDCANCEL) << o.what;
        EXPECT_EQ(controls, o.controls) << o.what;
        EXPECT_EQ(caption, o.caption) << o.what;
    }
    m_resources.install();
}

TEST_F(DialogBoxTest, DialogUnitsComeFromTheSystemFont) {
    TEXTMETRIC metrics;
    HDC hdc = GetDC(0);
    GetTextMetrics(hdc, &metrics);
    ReleaseDC(0, hdc);
    const DWORD units = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(units), metrics.tmAveCharWidth);
    EXPECT_EQ(HIWORD(units), metrics.tmHeight);
    const int w = metrics.tmAveCharWidth, h = metrics.tmHeight;

    then([&]() {
        HWND dialog = current_dialog();
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 160 * w / 4);
        EXPECT_EQ(client.bottom, 80 * h / 8);
        POINT dialog_origin = {0, 0}, owner_origin = {0, 0};
        ClientToScreen(dialog, &dialog_origin);
        ClientToScreen(m_owner, &owner_origin);
        EXPECT_EQ(dialog_origin.x - owner_origin.x, 10 * w / 4);  // relative to the owner's client area
        EXPECT_EQ(dialog_origin.y - owner_origin.y, 10 * h / 8);

        // Beta: (50, 20, 40, 14) in dialog units, truncated to pixels.
        RECT expected = {50, 20, 90, 34};
        MapDialogRect(dialog, &expected);
        EXPECT_EQ(expected.left, 50 * w / 4);
        EXPECT_EQ(expected.bottom, 34 * h / 8);
        RECT beta;
        GetWindowRect(GetDlgItem(dialog, 12), &beta);
        EXPECT_EQ(beta.left - dialog_origin.x, expected.left);
        EXPECT_EQ(beta.top - dialog_origin.y, expected.top);
        EXPECT_EQ(beta.right - beta.left, 40 * w / 4);
        EXPECT_EQ(beta.bottom - beta.top, 14 * h / 8);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("TestBox"), IDCANCEL);
}

}  // namespace
}  // namespace dialog_test
