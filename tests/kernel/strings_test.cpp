// The string routines and the Windows-1252 code page under them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/api/kernel.h"
#include "platform/kernel/cp1252.h"

namespace {

TEST(Strings, Compare) {
    struct Row {
        const char* a;
        const char* b;
        int16_t exact;    // lstrcmp
        int16_t folded;   // lstrcmpi
    } rows[] = {
        {"/DEBUG", "/DEBUG", 0, 0},          // equal
        {"/debug", "/DEBUG", 1, 0},          // equal only without regard to case
        {"/DEBUG x", "/DEBUG", 1, 1},        // a longer string is greater
        {"", "a", -1, -1},                   // the empty string is least
        {"\xE4rger", "\xC4RGER", 1, 0},      // umlauts fold: ärger = ÄRGER
        {"\xF6\xFC", "\xD6\xDC", 1, 0},      // öü = ÖÜ
        {"stra\xDF" "e", "STRASSE", 1, 1},    // ß has no capital and stays itself
        {"\x9A", "\x8A", 1, 0},              // š = Š
        {"\xFF", "\x9F", 1, 0},              // ÿ = Ÿ
        {"\xD7", "\xF7", -1, -1},            // × and ÷ are no letter pair
        {"a", "\xE0", -1, -1},               // bytes compare unsigned: à is above a
        {nullptr, "", 0, 0},                 // null counts as ""
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.a ? row.a : "null") << " vs " << row.b);
        EXPECT_EQ(lstrcmp(row.a, row.b), row.exact);
        EXPECT_EQ(lstrcmpi(row.a, row.b), row.folded);
        EXPECT_EQ(lstrcmp(row.b, row.a), -row.exact);  // and the other way round
        EXPECT_EQ(lstrcmpi(row.b, row.a), -row.folded);
    }
}

TEST(Strings, CopyCatAndLength) {
    char buffer[16];
    EXPECT_EQ(lstrcpy(buffer, "Ixo"), buffer);
    EXPECT_STREQ(buffer, "Ixo");
    EXPECT_EQ(lstrcat(buffer, " Bench"), buffer);
    EXPECT_STREQ(buffer, "Ixo Bench");
    EXPECT_EQ(lstrlen(buffer), 9);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrlen(""), 0);

    struct Row {
        int16_t max_length;
        const char* expected;
    } rows[] = {
        {16, "Benchmarks"},  // fits
        {11, "Benchmarks"},  // exactly with its zero
        {6, "Bench"},        // cut to max - 1 and terminated
        {1, ""},             // only the zero
    };
    for (const Row& row : rows) {
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(lstrcpyn(buffer, "Benchmarks", row.max_length), buffer);
        EXPECT_STREQ(buffer, row.expected) << row.max_length;
        if (row.max_length < 16) {
            EXPECT_EQ(buffer[row.max_length], '#');
        }
    }
    std::memset(buffer, '#', sizeof buffer);
    lstrcpyn(buffer, "x", 0);  // no room at all: nothing written
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = kernel::cp1252_to_utf8(all);
    EXPECT_EQ(kernel::utf8_to_cp1252(utf8), all);
    EXPECT_EQ(kernel::cp1252_to_utf8("Gr\xFC\xDF"), "Grüß");
    EXPECT_EQ(kernel::cp1252_to_utf8("\x80"), "€");
}

TEST(CodePage, Utf8ThatHasNoWindows1252Form) {
    const char* rows[] = {
        "\xC3",              // cut off inside a character
        "\x80",              // a lone continuation byte
        "\xC0\xAF",          // an overlong form
        "\xE0\x80\xAF",      // an overlong three-byte form
        "\xE2\x82",          // a three-byte character cut off
        "\xF0\x9F\x98\x80",  // beyond the basic plane (an emoji)
        "\xE4\xB8\xAD",      // a character that Windows-1252 lacks
    };
    for (const char* row : rows) {
        EXPECT_EQ(kernel::utf8_to_cp1252(row), std::nullopt) << row;
    }
}

}  // namespace
