// The dialog item calls: texts and numbers of controls found by id.
#include <gtest/gtest.h>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

class DialogItemsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_resources.add_dialog("ItemBox", {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 120, 40, "Items",
                                           {label("", 301, 4, 4), label("", -1, 4, 14), push_button("Go", 20, 60, 4)}});
        m_resources.install();
    }
};

TEST_F(DialogItemsTest, NumbersAreReadBackOnlyWhenTheyAreNumbers) {
    struct Case {
        const char* text;
        BOOL is_signed;
        UINT expected;
        BOOL translated;
    };
    const Case cases[] = {
        {"42", FALSE, 42, TRUE},           // a plain number
        {"  65535 ", FALSE, 65535, TRUE},  // spaces around it; the largest unsigned
        {"65536", FALSE, 0, FALSE},        // too large for 16 bits
        {"-1", FALSE, 0, FALSE},           // no sign without bSigned
        {"-32768", TRUE, 0x8000, TRUE},    // the smallest signed
        {"32768", TRUE, 0, FALSE},         // too large for signed
        {"12a", FALSE, 0, FALSE},          // not a number after all
        {"", FALSE, 0, FALSE},             // empty
        {"99999999999999999999", FALSE, 0, FALSE},  // long enough to overflow anything
    };
    then([&]() {
        const HWND dialog = current_dialog();
        for (const Case& c : cases) {
            SetDlgItemText(dialog, 301, c.text);
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(dialog, 301, &translated, c.is_signed), c.expected) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        SetDlgItemInt(dialog, 301, static_cast<UINT>(-5), TRUE);
        char text[16];
        EXPECT_EQ(GetDlgItemText(dialog, 301, text, sizeof(text)), 2);
        EXPECT_STREQ(text, "-5");
        SetDlgItemInt(dialog, 301, 65535, FALSE);
        GetDlgItemText(dialog, 301, text, sizeof(text));
        EXPECT_STREQ(text, "65535");
        // No item of that id: nothing to read, and nothing is sent.
        EXPECT_EQ(GetDlgItem(dialog, 999), 0);
        EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof(text)), 0);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, 301, WM_GETTEXTLENGTH, 0, 0), 5);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ItemBox"), IDCANCEL);
}

TEST_F(DialogItemsTest, SetDefIdMovesTheDefaultButton) {
    then([&]() {
        const HWND dialog = current_dialog();
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), 0);  // the template has no default button
        SetFocus(dialog);  // no push button has the focus
        SendMessage(dialog, DM_SETDEFID, 20, 0);
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(20, DC_HASDEFID));
        EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 20), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    });
    key(VK_RETURN);  // now presses it
    key(VK_ESCAPE);
    proc_settings().ending_ids = {IDCANCEL};
    EXPECT_EQ(run("ItemBox"), IDCANCEL);
    EXPECT_EQ(commands(), (std::vector<int16_t>{20, IDCANCEL}));
}

TEST_F(DialogItemsTest, TheQuitMessageEndsTheDialogAndStaysForTheProgram) {
    then([]() { PostQuitMessage(3); });
    const int16_t result = DialogBox(GetWindowWord(m_owner, GWW_HINSTANCE), "ItemBox", m_owner,
                                     reinterpret_cast<FARPROC>(test_dialog_proc));
    EXPECT_EQ(result, 0);  // no EndDialog: no result
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    MSG msg;
    ASSERT_FALSE(GetMessage(&msg, 0, 0, 0));  // the program's own loop still gets it
    EXPECT_EQ(msg.wParam, 3);
}

}  // namespace
}  // namespace dialog_test
