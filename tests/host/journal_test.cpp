// The journal writer: JSON escaping, Windows-1252 to UTF-8, and whole lines
// in the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/journal.h"

namespace {

TEST(Journal, QuotesJsonStrings) {
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},        // quotes are escaped
        {"C:\\VISTRUM.INI", "\"C:\\\\VISTRUM.INI\""},  // so are backslashes
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},          // the usual control characters by name
        {"\x01\x1f", "\"\\u0001\\u001f\""},           // the rest as \u escapes
        {"f\xC3\xBCr", "\"f\xC3\xBCr\""},             // UTF-8 passes through
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(host::json_quote(c.text), c.json);
    }
}

TEST(Journal, ConvertsWindows1252ToUtf8) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"ASCII", "ASCII"},
        {"f\xFCr", "f\xC3\xBCr"},                    // ü (0xFC), the program's umlauts
        {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
        {"\x80", "\xE2\x82\xAC"},                    // the euro sign in the 0x80 row
        {"\x84\x93\x94", "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D"},  // German quotation marks
        {"\x81", "\xC2\x81"},                        // an unassigned byte stands for the C1 control
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},           // Latin-1 range maps to itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(host::windows_1252_to_utf8(c.bytes), c.utf8);
    }
}

TEST(Journal, WritesOneObjectPerLine) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("journal_test_" + std::to_string(getpid()) + ".jsonl");
    ASSERT_TRUE(host::journal_open(path.c_str()));
    EXPECT_TRUE(host::journal_enabled());
    const RECT r{-1, 2, 300, 400};
    host::JournalEvent("window-create")
        .field("hwnd", 12)
        .text("title", "Ixo Benchmarks f\xFCr Windows")
        .text("none", nullptr)
        .utf8("file", "a\"b")
        .rect("rect", r)
        .raw("alive", "{\"windows\":0}")
        .emit();
    host::JournalEvent("exit").field("code", -3).emit();
    host::journal_close();
    EXPECT_FALSE(host::journal_enabled());
    host::JournalEvent("ignored").emit();  // no journal open: nothing happens

    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"event\":\"window-create\",\"hwnd\":12,\"title\":\"Ixo Benchmarks f\xC3\xBCr Windows\","
              "\"none\":null,\"file\":\"a\\\"b\",\"rect\":[-1,2,300,400],\"alive\":{\"windows\":0}}\n"
              "{\"event\":\"exit\",\"code\":-3}\n");
    std::filesystem::remove(path);
}

TEST(Journal, RefusesAFileItCannotCreate) {
    EXPECT_FALSE(host::journal_open("/dev/null/folder/journal.jsonl"));
    EXPECT_FALSE(host::journal_enabled());
}

TEST(Journal, AWriteThatFailsIsSaidAtOnceAndEndsTheJournal) {
    ASSERT_TRUE(host::journal_open("/dev/full"));  // opens, but every write fails
    EXPECT_FALSE(host::journal_failed());
    testing::internal::CaptureStderr();
    host::JournalEvent("title").utf8("text", "lost").emit();
    host::JournalEvent("title").utf8("text", "not tried").emit();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host::journal_failed());
    EXPECT_FALSE(host::journal_enabled());
    EXPECT_EQ(said, std::string("vistrum: cannot write the journal /dev/full: ") + std::strerror(ENOSPC) + "\n");
    // A journal opened afresh starts without the failure.
    const std::string path = testing::TempDir() + "journal_after_failure.jsonl";
    ASSERT_TRUE(host::journal_open(path.c_str()));
    EXPECT_FALSE(host::journal_failed());
    host::journal_close();
    std::filesystem::remove(path);
}

}  // namespace
