// ReadProfileRect reads "left,top,right,bottom" from a real profile file on
// drive C: and converts each field like atoi.
#include "util/util.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/util/program_dir.h"

namespace {

constexpr char kSection[] = "Ixo Benchmarks for Windows";

// The rectangle before reading: fields the reader does not reach keep these.
constexpr RECT kBefore = {111, 222, 333, 444};

struct RectCase {
    const char* value;  // the "Size" value in the file
    RECT expected;
    BOOL result;
};

const RectCase kRectCases[] = {
    {"88,66,728,546", {88, 66, 728, 546}, 1},                  // a saved window
    {" 12, -5,+7,0x10", {12, -5, 7, 0}, 1},                   // blanks, signs, and digits up to the 'x'
    {"1,2,,4", {1, 2, 333, 444}, 0},                          // an empty field stops the reading
    {"1,2,3,4,5", {1, 2, 3, 4}, 1},                           // a fifth field is ignored
    {"70000,0,0,0", {4464, 0, 0, 0}, 1},                      // the low 16 bits are stored
    {"-32768,32767,65535,-65536", {-32768, 32767, -1, 0}, 1}, // wrap-around at both ends
    {"10,20,300", {10, 20, 300, 444}, 0},                     // three fields: bottom is not reached
    {"-10,-10,300", {-10, -10, 300, 444}, 0},                 // three fields with negative corners
    {"abc,1,\t-2,3", {0, 1, -2, 3}, 1},                       // no digits give 0; a tab is skipped
    {"12345678,1,2,3", {-10617, 1, 2, 3}, 1},                 // an over-long field is cut to 1234567
};

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(ReadProfileRect, ConvertsTheFourFields) {
    ProgramDir dir;
    for (const RectCase& c : kRectCases) {
        dir.write("TEST.INI", std::string("[") + kSection + "]\r\nSize=" + c.value + "\r\n");
        RECT rect = kBefore;
        EXPECT_EQ(ReadProfileRect(kSection, "Size", &rect, "C:\\TEST.INI"), c.result) << c.value;
        EXPECT_EQ(text(rect), text(c.expected)) << c.value;
    }
}

TEST(ReadProfileRect, AMissingFileSectionOrKeyChangesNothing) {
    ProgramDir dir;
    const std::string other_section = "[Other]\r\nSize=1,2,3,4\r\n";
    const std::string other_key = std::string("[") + kSection + "]\r\nPlace=1,2,3,4\r\n";
    const std::string empty_value = std::string("[") + kSection + "]\r\nSize=\r\n";
    dir.write("SECTION.INI", other_section);
    dir.write("KEY.INI", other_key);
    dir.write("EMPTY.INI", empty_value);
    for (const char* file : {"C:\\MISSING.INI", "C:\\SECTION.INI", "C:\\KEY.INI", "C:\\EMPTY.INI"}) {
        RECT rect = kBefore;
        EXPECT_EQ(ReadProfileRect(kSection, "Size", &rect, file), 0) << file;
        EXPECT_EQ(text(rect), text(kBefore)) << file;
    }
}

}  // namespace
