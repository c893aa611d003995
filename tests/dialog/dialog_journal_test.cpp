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

class DialogJournalTest : public DialogTest {
protected:
    void TearDown() override {
        host::journal_close();
        DialogTest::TearDown();
    }

    std::vector<std::string> events_named(const std::string& path, const std::string& event) {
        host::journal_close();
        std::vector<std::string> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("{\"event\":\"" + event + "\"", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(DialogJournalTest, OpenAndEndAreReported) {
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
    then([&]() { dialog = current_dialog(); });
    key(VK_RETURN);
    ASSERT_EQ(run("JournalBox"), IDOK);

    const std::string hwnd = std::to_string(dialog);
    const std::vector<std::string> opened = events_named(path, "dialog-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "{\"event\":\"dialog-open\",\"hwnd\":" + hwnd +
                             ",\"template\":\"JournalBox\",\"caption\":\"Pr\xC3\xBC" "fung\",\"controls\":["
                             "{\"id\":-1,\"class\":\"STATIC\",\"text\":\"Gr\xC3\xB6\xC3\x9F" "e:\"},"
                             "{\"id\":201,\"class\":\"STATIC\",\"text\":\"17 ms\"},"
                             "{\"id\":1,\"class\":\"BUTTON\",\"text\":\"Ok\"}]}");
    const std::vector<std::string> ended = events_named(path, "dialog-end");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "{\"event\":\"dialog-end\",\"hwnd\":" + hwnd + ",\"template\":\"JournalBox\",\"result\":1}");
}

}  // namespace
}  // namespace dialog_test
