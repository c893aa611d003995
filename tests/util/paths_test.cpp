// ChangeExtension and GetHelpFilePath: companion-file names, paths that name
// no file, and paths whose result would not fit the buffer.
#include "util/util.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "platform/kernel/module.h"
#include "tests/util/program_dir.h"

namespace {

struct ExtensionCase {
    const char* path;
    const char* extension;
    const char* expected;  // the path afterwards
    BOOL result;
};

const ExtensionCase kExtensionCases[] = {
    {"C:\\APP\\PROG.EXE", "INI", "C:\\APP\\PROG.INI", 1},    // the old extension is replaced
    {"C:\\APP\\PROG.EXE", "*.INI", "C:\\APP\\PROG.INI", 1},  // a "*." prefix is skipped
    {"C:\\APP\\PROG.EXE", ".INI", "C:\\APP\\PROG.INI", 1},   // a "." prefix is skipped
    {"PROG.EXE", "..INI", "PROG..INI", 1},                   // only one dot is skipped
    {"PROG.EXE", "*INI", "PROG.*INI", 1},                    // an asterisk alone stays
    {"C:\\APP\\PROG", "INI", "C:\\APP\\PROG.INI", 1},        // no dot: appended
    {"C:\\A.B\\PROG", "INI", "C:\\A.B\\PROG.INI", 1},        // a dot in a directory does not count
    {"A.B.C", "INI", "A.B.INI", 1},                          // only the last extension goes
    {"PROG.", "INI", "PROG.INI", 1},                         // a trailing dot starts the extension
    {".X", "INI", ".INI", 1},                                // a leading dot: the name is replaced whole
    {"X", "INI", "X.INI", 1},                                // a one-character name
    {"C:/APP/PROG.EXE", "INI", "C:/APP/PROG.INI", 1},        // forward slashes separate too
    {"C:/A.B/PROG", "INI", "C:/A.B/PROG.INI", 1},            // ... also for a dotted directory
    {"C:PROG.EXE", "INI", "C:PROG.INI", 1},                  // the colon separates the drive
    {"", "INI", "", 0},                                      // empty path
    {"C:\\APP\\", "INI", "C:\\APP\\", 0},                    // trailing separator: a directory
    {"\\", "INI", "\\", 0},                                  // the root alone
    {"C:", "INI", "C:", 0},                                  // a drive alone
    {".", "INI", ".", 0},                                    // lone dot
    {"..", "INI", "..", 0},                                  // two dots
    {"C:\\APP\\.", "INI", "C:\\APP\\.", 0},                  // lone dot after a separator
    {"C:\\APP\\..", "INI", "C:\\APP\\..", 0},                // two dots after a separator
};

TEST(ChangeExtension, SetsTheExtensionOfTheFileName) {
    for (const ExtensionCase& c : kExtensionCases) {
        char path[PATH_SIZE];
        std::strcpy(path, c.path);
        EXPECT_EQ(ChangeExtension(path, PATH_SIZE, c.extension), c.result) << c.path << " " << c.extension;
        EXPECT_STREQ(path, c.expected) << c.path << " " << c.extension;
    }
}

struct OverflowCase {
    std::string path;
    BOOL result;  // on 0 the path must be unchanged
    std::string expected;
};

// A path of `length` characters: "C:\" and a run of 'N', then `tail`.
std::string path_of(std::size_t length, const std::string& tail) {
    return "C:\\" + std::string(length - 3 - tail.size(), 'N') + tail;
}

TEST(ChangeExtension, NeverWritesPastTheBuffer) {
    const OverflowCase cases[] = {
        // 80 characters with a three-letter extension: the length stays.
        {path_of(80, ".EXE"), 1, path_of(80, ".INI")},
        // 76 characters without extension: ".INI" makes exactly 80.
        {path_of(76, ""), 1, path_of(80, ".INI")},
        // 77 characters without extension: 81 would not fit.
        {path_of(77, ""), 0, path_of(77, "")},
        // 80 characters without extension.
        {path_of(80, ""), 0, path_of(80, "")},
        // A one-letter extension grows by two past the end.
        {path_of(80, ".E"), 0, path_of(80, ".E")},
        // A trailing dot at 80 characters grows by three.
        {path_of(80, "."), 0, path_of(80, ".")},
    };
    for (const OverflowCase& c : cases) {
        std::array<char, PATH_SIZE + 16> buffer;
        buffer.fill('#');
        std::memcpy(buffer.data(), c.path.c_str(), c.path.size() + 1);
        EXPECT_EQ(ChangeExtension(buffer.data(), PATH_SIZE, "INI"), c.result) << c.path;
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        for (std::size_t i = PATH_SIZE; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << c.path;
    }
}

TEST(ChangeExtension, RefusesABufferWithoutTerminatingZero) {
    std::array<char, PATH_SIZE + 16> buffer;
    buffer.fill('N');
    buffer.back() = '\0';
    EXPECT_EQ(ChangeExtension(buffer.data(), PATH_SIZE, "INI"), 0);
    for (char ch : std::string(buffer.data())) ASSERT_EQ(ch, 'N');
    EXPECT_EQ(ChangeExtension(buffer.data(), 0, "INI"), 0);
}

TEST(GetHelpFilePath, NamesTheHelpFileBesideTheExecutable) {
    ProgramDir dir;
    AppInstance = kernel::program_instance();
    char path[PATH_SIZE];
    EXPECT_EQ(GetHelpFilePath(path, PATH_SIZE), 1);
    EXPECT_STREQ(path, "C:\\VISTRUM.HLP");
}

TEST(GetHelpFilePath, ACutModuleNameThatCannotTakeTheExtensionGivesZero) {
    ProgramDir dir;
    AppInstance = kernel::program_instance();
    std::array<char, 16> buffer;
    buffer.fill('#');
    // "C:\VISTRUM.EXE" cut to 8 characters has no room for ".HLP".
    EXPECT_EQ(GetHelpFilePath(buffer.data(), 9), 0);
    for (std::size_t i = 9; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#');
}

}  // namespace
