/*
 * Sends two WinHelp calls with an open journal and compares the file with the exact JSON lines
 * expected, one per call in call order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/journal.h"
#include "platform/win16.h"

namespace {

TEST(WinHelp, EveryCallIsAcceptedAndJournaled) {
    // The process id in the name keeps test runs at the same time apart.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("help_test_" + std::to_string(getpid()) + ".jsonl");
    ASSERT_TRUE(host::journal_open(path.c_str()));
    EXPECT_TRUE(WinHelp(7, "C:\\VISTRUM.HLP", HELP_CONTEXT, 12100));
    EXPECT_TRUE(WinHelp(7, "C:\\VISTRUM.HLP", HELP_QUIT, 0));
    // Closed before reading, so that both lines are in the file.
    host::journal_close();

    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::filesystem::remove(path);
    EXPECT_EQ(text.str(),
              "{\"event\":\"winhelp\",\"hwnd\":7,\"file\":\"C:\\\\VISTRUM.HLP\",\"command\":1,\"data\":12100}\n"
              "{\"event\":\"winhelp\",\"hwnd\":7,\"file\":\"C:\\\\VISTRUM.HLP\",\"command\":2,\"data\":0}\n");
}

}  // namespace
