// The initialisation file writer: the exact bytes of the file, the section
// headers, and that a failed save keeps the old file whole with no scratch
// file left behind.
#include "util/util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kernel/files.h"
#include "tests/util/program_dir.h"

namespace {

constexpr char kSection[] = "Ixo Benchmarks for Windows";

struct RectFileCase {
    const char* section;
    RECT rect;
    const char* expected;  // the whole file
};

const RectFileCase kRectFileCases[] = {
    // The program's own file: an empty line, the header, the one key.
    {kSection, {88, 66, 728, 546}, "\r\n[Ixo Benchmarks for Windows]\r\nSize=88,66,728,546\r\n"},
    // Negative numbers keep their minus sign; the extremes of 16 bits.
    {kSection, {-4, -32768, 32767, 0}, "\r\n[Ixo Benchmarks for Windows]\r\nSize=-4,-32768,32767,0\r\n"},
    // An empty section equals the empty remembered one: no header at all.
    {"", {1, 2, 3, 4}, "Size=1,2,3,4\r\n"},
};

TEST(IniWriter, WritesTheRectangleExactly) {
    ProgramDir dir;
    for (const RectFileCase& c : kRectFileCases) {
        ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
        EXPECT_EQ(WriteIniRect(c.section, "Size", &c.rect), 1);
        EXPECT_EQ(CloseIniFile(), 1);
        EXPECT_EQ(dir.read("VISTRUM.INI"), c.expected);
        EXPECT_EQ(dir.files(), std::set<std::string>{"VISTRUM.INI"});  // no scratch file left
    }
}

TEST(IniWriter, WritesAHeaderWheneverTheSectionChanges) {
    ProgramDir dir;
    ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
    EXPECT_EQ(WriteIniEntry("A", "k", "v"), 1);
    EXPECT_EQ(WriteIniEntry("A", "k2", ""), 1);  // same section: no header; an empty value
    EXPECT_EQ(WriteIniEntry("B", "x", "y"), 1);
    EXPECT_EQ(WriteIniEntry("b", "x", "y"), 1);  // the comparison regards case
    EXPECT_EQ(CloseIniFile(), 1);
    EXPECT_EQ(dir.read("VISTRUM.INI"), "\r\n[A]\r\nk=v\r\nk2=\r\n\r\n[B]\r\nx=y\r\n\r\n[b]\r\nx=y\r\n");
}

TEST(IniWriter, ANewSaveStartsWithoutARememberedSection) {
    ProgramDir dir;
    const RECT rect = {1, 2, 3, 4};
    for (int save = 0; save < 2; ++save) {
        ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
        EXPECT_EQ(WriteIniRect(kSection, "Size", &rect), 1);
        EXPECT_EQ(CloseIniFile(), 1);
        EXPECT_EQ(dir.read("VISTRUM.INI"), "\r\n[Ixo Benchmarks for Windows]\r\nSize=1,2,3,4\r\n");
    }
}

TEST(IniWriter, ReplacesTheOldFileAndReadsBack) {
    ProgramDir dir;
    dir.write("VISTRUM.INI", "\r\n[Ixo Benchmarks for Windows]\r\nSize=9,9,99,99\r\nOld=entry\r\n");
    const RECT saved = {-10, 20, 300, 400};
    ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
    EXPECT_EQ(WriteIniRect(kSection, "Size", &saved), 1);
    EXPECT_EQ(CloseIniFile(), 1);
    EXPECT_EQ(dir.read("VISTRUM.INI"), "\r\n[Ixo Benchmarks for Windows]\r\nSize=-10,20,300,400\r\n");

    RECT read = {0, 0, 0, 0};
    EXPECT_EQ(ReadProfileRect(kSection, "Size", &read, "C:\\VISTRUM.INI"), 1);
    EXPECT_EQ(read.left, saved.left);
    EXPECT_EQ(read.top, saved.top);
    EXPECT_EQ(read.right, saved.right);
    EXPECT_EQ(read.bottom, saved.bottom);
}

TEST(IniWriter, ATargetWithTheScratchExtensionUsesAnotherScratchName) {
    ProgramDir dir;
    ASSERT_EQ(CreateIniFile("C:\\SAVED.$$$"), 1);
    EXPECT_EQ(WriteIniEntry("S", "k", "v"), 1);
    EXPECT_EQ(CloseIniFile(), 1);
    EXPECT_EQ(dir.read("SAVED.$$$"), "\r\n[S]\r\nk=v\r\n");
    EXPECT_EQ(dir.files(), std::set<std::string>{"SAVED.$$$"});
}

TEST(IniWriter, WithoutAnOpenFileNothingIsWritten) {
    ProgramDir dir;
    EXPECT_EQ(WriteIniEntry(kSection, "Size", "1,2,3,4"), 1);  // no file open: success, nothing written
    EXPECT_EQ(CloseIniFile(), 0);                              // nothing to close
    EXPECT_EQ(CreateIniFile("C:\\"), 0);                       // a path that names no file
    EXPECT_EQ(WriteIniEntry(kSection, "Size", "1,2,3,4"), 1);
    EXPECT_EQ(CloseIniFile(), 0);
    EXPECT_TRUE(dir.files().empty());
}

// --- Failed saves ------------------------------------------------------------

const char kOldFile[] = "\r\n[Ixo Benchmarks for Windows]\r\nSize=1,2,3,4\r\n";
const char kNewFile[] = "\r\n[Ixo Benchmarks for Windows]\r\nSize=88,66,728,546\r\n";
const RECT kNewRect = {88, 66, 728, 546};

struct ShortWriteCase {
    uint32_t budget;  // bytes the disk takes before it is full
    BOOL result;
};

const ShortWriteCase kShortWriteCases[] = {
    {0, 0},   // the first write fails outright
    {2, 0},   // cut inside the leading "\r\n["
    {10, 0},  // cut inside the section name
    {33, 0},  // cut inside the key
    {51, 0},  // only the last byte is missing
    {52, 1},  // exactly enough: the save succeeds
};

TEST(IniWriter, AWriteThatFallsShortKeepsTheOldFile) {
    ASSERT_EQ(sizeof(kNewFile) - 1, 52u);
    for (const ShortWriteCase& c : kShortWriteCases) {
        ProgramDir dir;
        dir.write("VISTRUM.INI", kOldFile);
        ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
        kernel::fail_write_after(c.budget);
        EXPECT_EQ(WriteIniRect(kSection, "Size", &kNewRect), c.result) << c.budget;
        if (c.result == 0) {  // once short, later entries write nothing either
            EXPECT_EQ(WriteIniEntry(kSection, "More", "x"), 0) << c.budget;
        }
        EXPECT_EQ(CloseIniFile(), c.result) << c.budget;
        EXPECT_EQ(dir.read("VISTRUM.INI"), c.result ? kNewFile : kOldFile) << c.budget;
        EXPECT_EQ(dir.files(), std::set<std::string>{"VISTRUM.INI"}) << c.budget;
    }
}

TEST(IniWriter, AShortWriteWithoutAnOldFileLeavesNoFile) {
    ProgramDir dir;
    ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
    kernel::fail_write_after(20);
    EXPECT_EQ(WriteIniRect(kSection, "Size", &kNewRect), 0);
    EXPECT_EQ(CloseIniFile(), 0);
    EXPECT_TRUE(dir.files().empty());
}

TEST(IniWriter, AFailedCreateCloseOrRenameKeepsTheOldFile) {
    struct FaultCase {
        const char* name;
        void (*set_fault)();
    };
    const FaultCase faults[] = {
        {"create", kernel::fail_next_create},  // nothing is opened; the writes are no-ops
        {"close", kernel::fail_next_close},    // the new file may not be on the disk whole
        {"rename", kernel::fail_next_rename},  // the old file cannot be moved aside
        // The new file cannot take the old one's place: the old one is put back.
        {"second rename", [] { kernel::fail_rename_number(2); }},
    };
    for (const FaultCase& fault : faults) {
        ProgramDir dir;
        dir.write("VISTRUM.INI", kOldFile);
        fault.set_fault();
        const BOOL created = CreateIniFile("C:\\VISTRUM.INI");
        EXPECT_EQ(created, fault.set_fault != kernel::fail_next_create) << fault.name;
        EXPECT_EQ(WriteIniRect(kSection, "Size", &kNewRect), 1) << fault.name;
        EXPECT_EQ(CloseIniFile(), 0) << fault.name;
        EXPECT_EQ(dir.read("VISTRUM.INI"), kOldFile) << fault.name;
        EXPECT_EQ(dir.files(), std::set<std::string>{"VISTRUM.INI"}) << fault.name;
    }
}

TEST(IniWriter, ScratchFilesOfAnInterruptedSaveDoNotStopTheNext) {
    ProgramDir dir;
    dir.write("VISTRUM.INI", kOldFile);
    dir.write("VISTRUM.$$$", "half a new file");
    dir.write("VISTRUM.$$1", kOldFile);
    ASSERT_EQ(CreateIniFile("C:\\VISTRUM.INI"), 1);
    EXPECT_EQ(WriteIniRect(kSection, "Size", &kNewRect), 1);
    EXPECT_EQ(CloseIniFile(), 1);
    EXPECT_EQ(dir.read("VISTRUM.INI"), kNewFile);
    EXPECT_EQ(dir.files(), std::set<std::string>{"VISTRUM.INI"});
}

TEST(IniWriter, ASecondCreateGivesUpTheUnclosedSave) {
    ProgramDir dir;
    ASSERT_EQ(CreateIniFile("C:\\FIRST.INI"), 1);
    EXPECT_EQ(WriteIniEntry("S", "k", "first"), 1);
    ASSERT_EQ(CreateIniFile("C:\\SECOND.INI"), 1);
    EXPECT_EQ(WriteIniEntry("S", "k", "second"), 1);  // the section is written anew
    EXPECT_EQ(CloseIniFile(), 1);
    EXPECT_EQ(dir.read("SECOND.INI"), "\r\n[S]\r\nk=second\r\n");
    EXPECT_EQ(dir.files(), std::set<std::string>{"SECOND.INI"});
    EXPECT_EQ(kernel::open_file_count(), 0);
}

}  // namespace
