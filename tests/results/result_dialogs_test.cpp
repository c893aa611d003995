// The nine result dialogs on the program's own templates: the texts they
// show, how they end, and their help button.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/resources.h"
#include "res/vistrum_res.h"
#include "results/results.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/results/test_globals.h"
#include "timing/bench_result.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::send_key;
using Kind = user::InputEvent::Kind;

// Runs the result dialogs modally and looks into them while they are open. A test fills the global
// BenchResult a dialog reads, queues steps with then() and keystrokes with key(), and only
// afterwards calls run_with, whose return value tells how the dialog ended. Checks on texts and
// focus therefore sit inside the queued steps, ahead of the key that closes the dialog. Calls to
// WinHelp collect in the list behind help_calls(), which is shared by the whole process and has to
// be emptied before calls are counted.
struct ResultDialog {
    const char* template_name;
    DLGPROC proc;
    // The global this dialog's procedure reads; tests write through the pointer before the dialog
    // is run.
    BenchResult* result;
    // Control ids count up from this base: B+1 is the operations, B+2 the total, B+3 the time per
    // operation and B+5 the help button. Base 2200 thus gives 2201 to 2203 and 2205.
    int16_t command;  // B
    const char* caption;
};

// Captions are compared byte for byte. In "F\xFCllen" the hex escape ends after FC because l is
// not a hex digit.
const ResultDialog kDialogs[] = {
    {"LineResultBox", LINERESULTDLGPROC, &LineResult, 2100, "Ergebnis: Linien"},
    {"RectangleResultBox", RECTANGLERESULTDLGPROC, &RectangleResult, 2200, "Ergebnis: Rechtecke"},
    {"CurveResultBox", CURVERESULTDLGPROC, &CurveResult, 2300, "Ergebnis: Kurven"},
    {"BitBltResultBox", BITBLTRESULTDLGPROC, &BitBltResult, 2400, "Ergebnis: BitBlt"},
    {"StretchBltResultBox", STRETCHBLTRESULTDLGPROC, &StretchBltResult, 2500, "Ergebnis: Zoomen"},
    {"ScrollResultBox", SCROLLRESULTDLGPROC, &ScrollResult, 2600, "Ergebnis: Scrollen"},
    {"FillResultBox", FILLRESULTDLGPROC, &FillResult, 2700, "Ergebnis: F\xFCllen"},
    {"TextResultBox", TEXTRESULTDLGPROC, &TextResult, 2800, "Ergebnis: Text"},
    {"DialogResultBox", DIALOGRESULTDLGPROC, &DialogResult, 2900, "Ergebnis: Dialog Boxen"},
};

// At most 127 characters come back, as the closing zero takes the last byte; a longer text arrives
// cut.
std::string item_text(HWND dialog, int16_t id) {
    char text[128];
    GetDlgItemText(dialog, id, text, sizeof(text));
    return text;
}

std::string window_text(HWND hwnd) {
    char text[128];
    GetWindowText(hwnd, text, sizeof(text));
    return text;
}

class ResultDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(kernel::set_module_resources(VistrumResources()));
        // The list outlives a single test, so calls left by an earlier one would spoil the counts.
        help_calls().clear();
    }

    // The dialog of the current step (the result dialog procedures are not
    // the fixture's recording procedure).
    static HWND dialog() { return GetActiveWindow(); }
};

TEST_F(ResultDialogTest, ShowTheOperationsTheTotalAndTheTimePerOperation) {
    struct Case {
        LONG operations;
        LONG elapsed;
        const char* operations_text;
        const char* total_text;
        const char* per_operation_text;
    };
    const Case cases[] = {
        {1000, 1234, "1000", "1234 ms", "1.23 ms"},                   // the ordinary run
        {1000, 0, "1000", "0 ms", "0.00 ms"},                         // nothing measured
        {1000, 125, "1000", "125 ms", "0.13 ms"},                     // 0.125: half up
        {8, 5, "8", "5 ms", "0.63 ms"},                               // 0.625: half up
        {1, 16777217, "1", "16777217 ms", "16777216.00 ms"},          // the quotient is held in single precision
        {1, 2147483647, "1", "2147483647 ms", "2147483648.00 ms"},    // the largest time
        {10, -20, "10", "-20 ms", "-2.00 ms"},                        // a time taken as signed 32-bit
    };
    for (const Case& c : cases) {
        // The total is printed from the integer, the quotient from a float. 16777217 lies halfway
        // between two floats and goes to the even one, so that row shows 16777217 ms but
        // 16777216.00 ms.
        LineResult = {c.operations, c.elapsed};
        // The step captures c by reference, which holds because run_with returns before the loop
        // moves on.
        then([&]() {
            EXPECT_EQ(item_text(dialog(), 2101), c.operations_text);
            EXPECT_EQ(item_text(dialog(), 2102), c.total_text);
            EXPECT_EQ(item_text(dialog(), 2103), c.per_operation_text);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);  // the focus is on "Ok"
        });
        // Queued after the checks, so they still find the dialog open.
        key(VK_RETURN);
        EXPECT_EQ(run_with("LineResultBox", LINERESULTDLGPROC, m_owner), 1);
        EXPECT_EQ(LineResult.operations, c.operations);  // read, never written
        EXPECT_EQ(LineResult.elapsedMs, c.elapsed);
    }
}

TEST_F(ResultDialogTest, EachOfTheNineReadsItsOwnResult) {
    for (const ResultDialog& d : kDialogs) {
        // Every result, its own included, first becomes {1, 1}; the next line then sets only this
        // dialog's. A procedure reading a neighbour's global would show "1" and "1 ms" instead of
        // "1000" and "1234 ms".
        for (const ResultDialog& other : kDialogs) *other.result = {1, 1};
        *d.result = {1000, 1234};
        then([&]() {
            EXPECT_EQ(window_text(dialog()), d.caption);
            EXPECT_EQ(item_text(dialog(), d.command + 1), "1000") << d.template_name;
            EXPECT_EQ(item_text(dialog(), d.command + 2), "1234 ms") << d.template_name;
            EXPECT_EQ(item_text(dialog(), d.command + 3), "1.23 ms") << d.template_name;
        });
        key(VK_ESCAPE);
        // Emptied on each pass, so that the single call expected below belongs to this dialog
        // alone.
        help_calls().clear();
        EXPECT_EQ(run_with(d.template_name, d.proc, m_owner), 0) << d.template_name;
        ASSERT_EQ(help_calls().size(), 1u) << d.template_name;  // HELP_QUIT, though help was never asked for
        EXPECT_EQ(help_calls()[0].command, HELP_QUIT);
    }
}

// Only Return yields 1; the three ways of cancelling all yield 0.
TEST_F(ResultDialogTest, ReturnEscapeAndCloseEndTheDialog) {
    struct Case {
        const char* what;
        // Runs as a queued step inside the open dialog and has to end it by itself, since no
        // closing key follows.
        std::function<void()> action;
        int16_t expected;
    };
    const Case cases[] = {
        {"Return presses Ok",
         [] {
             send_key(Kind::KeyDown, VK_RETURN);
             send_key(Kind::KeyUp, VK_RETURN);
         },
         1},
        {"Escape is Cancel",
         [] {
             send_key(Kind::KeyDown, VK_ESCAPE);
             send_key(Kind::KeyUp, VK_ESCAPE);
         },
         0},
        {"Alt+F4 closes through a posted Cancel",
         [] {
             // Alt stays down until F4 has been pressed and released, otherwise F4 would arrive as
             // a plain key.
             send_key(Kind::KeyDown, VK_MENU);
             send_key(Kind::KeyDown, VK_F4);
             send_key(Kind::KeyUp, VK_F4);
             send_key(Kind::KeyUp, VK_MENU);
         },
         0},
        {"WM_CLOSE from the window manager", [] { SendMessage(dialog(), WM_CLOSE, 0, 0); }, 0},
    };
    LineResult = {1000, 1234};
    for (const Case& c : cases) {
        then(c.action);
        EXPECT_EQ(run_with("LineResultBox", LINERESULTDLGPROC, m_owner), c.expected) << c.what;
    }
}

TEST_F(ResultDialogTest, TheHelpButtonShowsItsTopicEachTimeAndHelpQuitsOnce) {
    RectangleResult = {1000, 1234};
    // Kept outside the step because the handles are compared after the dialog has closed and
    // dialog() no longer returns it.
    HWND shown = 0;
    key(VK_TAB);  // Ok -> "Hilfe ..."
    for (int i = 0; i < 3; ++i) key(VK_SPACE);
    then([&]() {
        shown = dialog();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2205);
        EXPECT_EQ(help_calls().size(), 3u);  // and the dialog is still open
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run_with("RectangleResultBox", RECTANGLERESULTDLGPROC, m_owner), 0);
    // Three topic calls from the three presses of Space plus one HELP_QUIT at the end. The size is
    // asserted first because the lines below index up to 3.
    ASSERT_EQ(help_calls().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(help_calls()[i].window, shown);
        EXPECT_EQ(help_calls()[i].file, "C:\\VISTRUM.HLP");
        EXPECT_EQ(help_calls()[i].command, HELP_CONTEXT);
        EXPECT_EQ(help_calls()[i].data, 12201u);
    }
    EXPECT_EQ(help_calls()[3].window, shown);
    EXPECT_EQ(help_calls()[3].command, HELP_QUIT);
    EXPECT_EQ(help_calls()[3].data, 0u);
}

TEST_F(ResultDialogTest, OtherCommandsAreNotProcessed) {
    LineResult = {1000, 1234};
    then([&]() {
        const WPARAM ids[] = {
            0, 3,        // neither Ok nor Cancel
            2101, 2104,  // the value fields and the unused B+4
            2106,        // past the help button
            2205,        // another dialog's help button
        };
        // The procedure is called directly, so its own return value is seen; 0 means it left the
        // message unprocessed.
        for (WPARAM id : ids) EXPECT_EQ(LINERESULTDLGPROC(dialog(), WM_COMMAND, id, 0), 0) << id;
        EXPECT_EQ(LINERESULTDLGPROC(dialog(), WM_PAINT, 0, 0), 0);  // nor other messages
        EXPECT_TRUE(help_calls().empty());
        EXPECT_TRUE(IsWindow(dialog()));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run_with("LineResultBox", LINERESULTDLGPROC, m_owner), 0);
}

TEST_F(ResultDialogTest, TheValueFieldsFormatTheirValues) {
    LineResult = {1000, 1234};
    then([&]() {
        // Written this way because 2147483648 does not fit a signed 32-bit integer, so the
        // smallest value cannot be formed by negating it.
        SetDlgItemLong(dialog(), 2101, -2147483647 - 1);
        EXPECT_EQ(item_text(dialog(), 2101), "-2147483648");
        SetDlgItemLongUnit(dialog(), 2102, 5, "%d");  // a unit is text, never a format
        EXPECT_EQ(item_text(dialog(), 2102), "5 %d");
        // "7 " takes two characters, so 125 of the 300 letters fill the 127 that a 128-byte buffer
        // holds besides its zero.
        SetDlgItemLongUnit(dialog(), 2102, 7, std::string(300, 'u').c_str());  // cut to the buffer
        EXPECT_EQ(item_text(dialog(), 2102), "7 " + std::string(125, 'u'));
        // With no decimals 0.5 is a tie and goes up to 1; rounding to even would show 0.
        SetDlgItemFloat(dialog(), 2103, 0.5f, "%.0f s");
        EXPECT_EQ(item_text(dialog(), 2103), "1 s");
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run_with("LineResultBox", LINERESULTDLGPROC, m_owner), 0);
}

}  // namespace
