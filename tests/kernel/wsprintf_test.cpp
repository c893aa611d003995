// wsprintf: the Windows 3.0 formats as a table, and the buffer limit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/api/kernel.h"

namespace {

using Formatter = std::function<int16_t(char*, UINT)>;

TEST(Wsprintf, Formats) {
    const int16_t minus_five = -5;
    const LONG big = -2000000000;
    const DWORD high = 0xDEADBEEF;
    const UINT word = 0xFFFF;
    struct Row {
        const char* expected;
        Formatter format;
    } rows[] = {
        {"-5", [&](char* b, UINT n) { return wsprintf(b, n, "%d", minus_five); }},      // a 16-bit int
        {"-25536", [](char* b, UINT n) { return wsprintf(b, n, "%d", 40000); }},         // %d takes the low 16 bits
        {"7", [](char* b, UINT n) { return wsprintf(b, n, "%i", 7); }},                   // %i is %d
        {"65535", [&](char* b, UINT n) { return wsprintf(b, n, "%u", word); }},          // unsigned 16 bits
        {"-2000000000", [&](char* b, UINT n) { return wsprintf(b, n, "%ld", big); }},    // a LONG
        {"3735928559", [&](char* b, UINT n) { return wsprintf(b, n, "%lu", high); }},    // a DWORD
        {"deadbeef", [&](char* b, UINT n) { return wsprintf(b, n, "%lx", high); }},      // hexadecimal
        {"DEADBEEF", [&](char* b, UINT n) { return wsprintf(b, n, "%lX", high); }},      // in capitals
        {"beef", [&](char* b, UINT n) { return wsprintf(b, n, "%x", high); }},           // %x is 16 bits
        {"0xbeef", [](char* b, UINT n) { return wsprintf(b, n, "%#x", 0xBEEF); }},        // '#' prefixes 0x
        {"0", [](char* b, UINT n) { return wsprintf(b, n, "%#x", 0); }},                  // but not to 0
        {"Size=88", [](char* b, UINT n) { return wsprintf(b, n, "%s=%d", "Size", 88); }},  // strings and numbers
        {"[   42]", [](char* b, UINT n) { return wsprintf(b, n, "[%5d]", 42); }},         // width
        {"[42   ]", [](char* b, UINT n) { return wsprintf(b, n, "[%-5d]", 42); }},        // left-justified
        {"[-0042]", [](char* b, UINT n) { return wsprintf(b, n, "[%05d]", -42); }},       // zeros after the sign
        {"[-42  ]", [](char* b, UINT n) { return wsprintf(b, n, "[%-05d]", -42); }},      // '-' wins over '0'
        {"[  007]", [](char* b, UINT n) { return wsprintf(b, n, "[%5.3d]", 7); }},        // precision: least digits
        {"[   ab]", [](char* b, UINT n) { return wsprintf(b, n, "[%5.2s]", "abc"); }},    // precision: most characters
        {"[x  ]", [](char* b, UINT n) { return wsprintf(b, n, "[%-3c]", 'x'); }},         // a character
        {"\xFC", [](char* b, UINT n) { return wsprintf(b, n, "%c", '\xFC'); }},            // Windows-1252 character
        {"100%", [](char* b, UINT n) { return wsprintf(b, n, "%d%%", 100); }},            // a percent sign
        {"%y %5q", [](char* b, UINT n) { return wsprintf(b, n, "%y %5q"); }},              // unknown: copied as is
        {"%f", [](char* b, UINT n) { return wsprintf(b, n, "%f", 1.5); }},                 // no floating point
        {"end %-5", [](char* b, UINT n) { return wsprintf(b, n, "end %-5"); }},            // a field cut off
        {"(null)", [](char* b, UINT n) { return wsprintf(b, n, "%s", (const char*)nullptr); }},  // a null string
        {"-4,2", [](char* b, UINT n) { return wsprintf(b, n, "%d,%d", -4, 2); }},          // as the INI writer uses it
        {"-32768 32767", [](char* b, UINT n) { return wsprintf(b, n, "%d %d", -32768, 32767); }},  // the int16 range
        {"-2147483648", [](char* b, UINT n) { return wsprintf(b, n, "%ld", LONG(INT32_MIN)); }},   // the LONG range
    };
    for (const Row& row : rows) {
        char buffer[64];
        const int16_t length = row.format(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(length, static_cast<int16_t>(std::strlen(row.expected))) << row.expected;
    }
}

TEST(Wsprintf, NeverWritesPastTheBuffer) {
    struct Row {
        UINT size;
        const char* expected;
    } rows[] = {
        {32, "value 12345 end"},  // fits
        {16, "value 12345 end"},  // exactly with its zero
        {10, "value 123"},        // cut inside a number
        {4, "val"},               // cut inside the text
        {1, ""},                  // room for the zero only
    };
    for (const Row& row : rows) {
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(wsprintf(buffer, row.size, "value %d end", 12345), static_cast<int16_t>(std::strlen(row.expected)));
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(buffer[row.size], '#') << row.size;
    }
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, 0, "x"), 0);  // no room: nothing written
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(wsprintf(buffer, 8, "%30000d", 1), 7);  // a huge width is cut too
    EXPECT_STREQ(buffer, "       ");
}

// wvsprintf takes the arguments as a va_list, as StringMessageBox passes them on.
int16_t format_message(char* buffer, UINT size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int16_t length = wvsprintf(buffer, size, format, args);
    va_end(args);
    return length;
}

TEST(Wsprintf, VaListForm) {
    char buffer[128];
    EXPECT_EQ(format_message(buffer, sizeof buffer, "%s: %ld ms, %d", "Linien", LONG(1234567), 10), 22);
    EXPECT_STREQ(buffer, "Linien: 1234567 ms, 10");
}

}  // namespace
