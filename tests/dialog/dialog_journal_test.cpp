// The journal events of the dialog manager, which end-to-end tests read:
// dialog-open once WM_INITDIALOG is done, with every control's id, class and
// text as UTF-8, and dialog-end with the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/journal.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

// Runs real dialogs while the journal writes to a temporary file, then compares the lines it wrote
// with the expected JSON text. A test must open the journal before run() and read it only
// afterwards, because events_named closes it before reading. The comparison is textual, so key
// order and spacing count as much as the values.
class DialogJournalTest : public DialogTest {
protected:
    void TearDown() override {
        // A failed ASSERT can leave a test before events_named has closed the journal, so it is
        // closed here as well.
        host::journal_close();
        DialogTest::TearDown();
    }

    std::vector<std::string> events_named(const std::string& path, const std::string& event) {
        // Nothing more is recorded after the first call; a second call just reads the same
        // finished file for another event.
        host::journal_close();
        std::vector<std::string> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            // rfind with position 0 matches only at the start of the line. The closing quote in
            // the prefix keeps a longer event name that begins the same way from matching.
            if (line.rfind("{\"event\":\"" + event + "\"", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(DialogJournalTest, OpenAndEndAreReported) {
    // The literals are split after the escapes because a hex escape takes every hex digit that
    // follows: the f of "fung" and the e of "e:" would be swallowed.
    m_resources.add_dialog("JournalBox", {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 120, 40, "Pr\xFC" "fung",
                                          {label("Gr\xF6\xDF" "e:", -1, 4, 4), label("", 201, 60, 4, SS_RIGHT),
                                           default_button("Ok", IDOK, 4, 20)}});
    m_resources.install();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "dialog_journal.jsonl").string();
    ASSERT_TRUE(host::journal_open(path.c_str()));
    proc_settings().extra = [](HWND dialog, WORD message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) SetDlgItemText(dialog, 201, "17 ms");  // set before the event is written
    };
    HWND dialog = 0;
    // The handle is taken while the dialog is open, since run_with removes it from the list before
    // returning.
    then([&]() { dialog = current_dialog(); });
    key(VK_RETURN);
    ASSERT_EQ(run("JournalBox"), IDOK);

    const std::string hwnd = std::to_string(dialog);
    const std::vector<std::string> opened = events_named(path, "dialog-open");
    ASSERT_EQ(opened.size(), 1u);
    // Each accented byte becomes two: FC turns into C3 BC, F6 into C3 B6, DF into C3 9F. Label 201
    // was empty in the template, so "17 ms" shows that the event reads the controls after
    // WM_INITDIALOG.
    EXPECT_EQ(opened[0], "{\"event\":\"dialog-open\",\"hwnd\":" + hwnd +
                             ",\"template\":\"JournalBox\",\"caption\":\"Pr\xC3\xBC" "fung\",\"controls\":["
                             "{\"id\":-1,\"class\":\"STATIC\",\"text\":\"Gr\xC3\xB6\xC3\x9F" "e:\"},"
                             "{\"id\":201,\"class\":\"STATIC\",\"text\":\"17 ms\"},"
                             "{\"id\":1,\"class\":\"BUTTON\",\"text\":\"Ok\"}]}");
    const std::vector<std::string> ended = events_named(path, "dialog-end");
    ASSERT_EQ(ended.size(), 1u);
    // Return presses the default button Ok, whose id IDOK is 1, and the test procedure ends the
    // dialog with that id.
    EXPECT_EQ(ended[0], "{\"event\":\"dialog-end\",\"hwnd\":" + hwnd + ",\"template\":\"JournalBox\",\"result\":1}");
}

// Texts are reported whole whatever their length: short ones, and ones at
// and beyond the length a label's text usually has.
TEST_F(DialogJournalTest, LongTextsAreReportedWhole) {
    const std::string texts[] = {
        std::string(127, 'a'),  // the longest that fits a small buffer with its zero
        std::string(128, 'b'),  // one more
        std::string(300, 'c'),  // far beyond
    };
    m_resources.add_dialog("LongBox", {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 120, 60, std::string(200, 'd'),
                                       {label(texts[0].c_str(), 201, 4, 4), label(texts[1].c_str(), 202, 4, 14),
                                        label(texts[2].c_str(), 203, 4, 24), default_button("Ok", IDOK, 4, 40)}});
    m_resources.install();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "dialog_journal_long.jsonl").string();
    ASSERT_TRUE(host::journal_open(path.c_str()));
    key(VK_RETURN);
    ASSERT_EQ(run("LongBox"), IDOK);

    const std::vector<std::string> opened = events_named(path, "dialog-open");
    ASSERT_EQ(opened.size(), 1u);
    // The closing quote is part of the search, so a caption cut short or run on would not match.
    EXPECT_NE(opened[0].find("\"caption\":\"" + std::string(200, 'd') + "\""), std::string::npos);
    for (int i = 0; i < 3; ++i) {
        // Ids and texts run in step: for i = 2 this looks for id 203 with 300 characters.
        const std::string control = "{\"id\":" + std::to_string(201 + i) + ",\"class\":\"STATIC\",\"text\":\"" +
                                    texts[i] + "\"}";
        EXPECT_NE(opened[0].find(control), std::string::npos) << texts[i].size() << " characters";
    }
}

}  // namespace
}  // namespace dialog_test
