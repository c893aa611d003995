// DOS files through the drive map: which names reach which Linux file, the
// handle table, reading and writing, short writes, rename and delete.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/api/kernel.h"
#include "platform/kernel/files.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel_test::file_exists;
using kernel_test::make_dir;
using kernel_test::read_file;
using kernel_test::write_file;

class Files : public kernel_test::KernelDirs {
protected:
    // The whole contents of a file opened by its DOS name, or "<none>".
    static std::string contents_of(const char* dos_path) {
        const HFILE h = _lopen(dos_path, OF_READ);
        if (h == HFILE_ERROR) return "<none>";
        char buffer[256];
        const UINT n = _lread(h, buffer, sizeof buffer);
        EXPECT_EQ(_lclose(h), 0);
        return n == 0xFFFF ? "<error>" : std::string(buffer, n);
    }
};

TEST_F(Files, NamesThatReachTheSameFile) {
    write_file(program("VISTRUM.INI"), "ini");
    make_dir(program("Data"));
    write_file(program("Data/Table.txt"), "table");
    write_file(m_root / "outside.ini", "unix");
    const std::string unix_path = m_root / "outside.ini";

    struct Row {
        const char* dos_path;
        const char* expected;
    } rows[] = {
        {"C:\\VISTRUM.INI", "ini"},              // the full path
        {"c:\\vistrum.ini", "ini"},              // another case, drive letter too
        {"\\VISTRUM.INI", "ini"},                // the root of the current drive
        {"VISTRUM.INI", "ini"},                  // relative: the current directory is C:\ .
        {"C:vistrum.INI", "ini"},                // a drive with a relative path
        {"C:/Vistrum.Ini", "ini"},               // a slash separates too
        {"C:\\.\\DATA\\..\\VISTRUM.INI", "ini"},  // . and .. are followed
        {"\\..\\VISTRUM.INI", "ini"},            // .. at the root stays there
        {"C:\\DATA\\TABLE.TXT", "table"},        // every component is looked up without regard to case
        {"data//table.txt", "table"},            // doubled separators count once
        {unix_path.c_str(), "unix"},             // an absolute Linux path as it stands
        {"D:\\VISTRUM.INI", "<none>"},           // another drive
        {"\\\\server\\share\\VISTRUM.INI", "<none>"},  // a network name
        {"C:\\VIS*.INI", "<none>"},              // a wildcard is no name
        {"C:\\VISTRUM.INI:x", "<none>"},         // nor is a colon after the drive
        {"C:\\MISSING.INI", "<none>"},           // no such file
        {"C:\\DATA", "<none>"},                  // a folder is no file
        {"", "<none>"},                          // an empty name
    };
    for (const Row& row : rows) {
        EXPECT_EQ(contents_of(row.dos_path), row.expected) << row.dos_path;
    }
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(Files, CreateUsesAnExistingNameOrTheNameAsGiven) {
    write_file(program("vistrum.ini"), "old contents");
    // An existing entry of another case is the file: it is emptied, not doubled.
    HFILE h = _lcreat("C:\\VISTRUM.INI", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(read_file(program("vistrum.ini")), "new");
    EXPECT_FALSE(file_exists(program("VISTRUM.INI")));

    // A new name keeps the spelling given, Windows-1252 becoming UTF-8.
    h = _lcreat("C:\\Gr\xFC\xDF" "e.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_TRUE(file_exists(program("Grüße.TXT")));
    // And it is found again in capitals (Ü for ü).
    EXPECT_EQ(contents_of("GR\xDC\xDF" "E.txt"), "");
    EXPECT_EQ(_lcreat("E:\\NEW.TXT", 0), HFILE_ERROR);
}

TEST_F(Files, ReadWriteAndSeek) {
    const HFILE h = _lcreat("DATA.BIN", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_GE(h, kernel::kFirstFileHandle);
    EXPECT_EQ(_lwrite(h, "0123456789", 10), 10u);
    EXPECT_EQ(_llseek(h, 0, 1), 10);  // 1: from the current position
    EXPECT_EQ(_llseek(h, 2, 0), 2);   // 0: from the start
    char buffer[16] = {};
    EXPECT_EQ(_lread(h, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(_llseek(h, -4, 2), 6);  // 2: from the end
    EXPECT_EQ(_lread(h, buffer, sizeof buffer), 4u);  // a short read at the end
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(_lread(h, buffer, sizeof buffer), 0u);
    EXPECT_EQ(_llseek(h, -11, 2), -1);  // before the start
    EXPECT_EQ(_llseek(h, 0, 3), -1);    // no such origin
    EXPECT_EQ(_llseek(h, 0, 1), 10);    // and the failed seeks did not move
    // Writing 0 bytes sets the end of the file at the position.
    EXPECT_EQ(_llseek(h, 4, 0), 4);
    EXPECT_EQ(_lwrite(h, "", 0), 0u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(read_file(program("DATA.BIN")), "0123");
}

TEST_F(Files, AccessModes) {
    write_file(program("FILE.TXT"), "abc");
    char buffer[4];
    struct Row {
        int16_t mode;
        bool can_read;
        bool can_write;
    } rows[] = {
        {OF_READ, true, false},        // read only
        {OF_WRITE, false, true},       // write only
        {OF_READWRITE, true, true},    // both
        {OF_READ | 0x20, true, false}, // a sharing bit changes nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        const HFILE h = _lopen("FILE.TXT", row.mode);
        ASSERT_NE(h, HFILE_ERROR);
        EXPECT_EQ(_lread(h, buffer, 1) != 0xFFFF, row.can_read);
        EXPECT_EQ(_lwrite(h, "x", 1) != 0xFFFF, row.can_write);
        EXPECT_EQ(_lclose(h), 0);
    }
    EXPECT_EQ(_lopen("FILE.TXT", 3), HFILE_ERROR);  // no such access
    // _lopen for writing neither empties nor creates.
    EXPECT_EQ(read_file(program("FILE.TXT")), "xxc");
    EXPECT_EQ(_lopen("NEW.TXT", OF_WRITE), HFILE_ERROR);
    EXPECT_FALSE(file_exists(program("NEW.TXT")));
}

TEST_F(Files, StaleHandlesAreRefused) {
    const int open_before = kernel::open_file_count();
    const HFILE h = _lcreat("A.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(kernel::open_file_count(), open_before + 1);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(kernel::open_file_count(), open_before);

    char buffer[4];
    EXPECT_EQ(_lread(h, buffer, 4), 0xFFFFu);
    EXPECT_EQ(_lwrite(h, "x", 1), 0xFFFFu);
    EXPECT_EQ(_llseek(h, 0, 0), -1);
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    // Never-opened numbers, the DOS devices and the error value itself.
    for (HFILE bad : {HFILE(0), HFILE(4), HFILE(HFILE_ERROR), HFILE(300)}) {
        EXPECT_EQ(_lread(bad, buffer, 4), 0xFFFFu) << bad;
        EXPECT_EQ(_lclose(bad), HFILE_ERROR) << bad;
    }
    // The closed number is not handed out again at once.
    const HFILE next = _lopen("A.TXT", OF_READ);
    ASSERT_NE(next, HFILE_ERROR);
    EXPECT_NE(next, h);
    EXPECT_EQ(_lclose(next), 0);
}

TEST_F(Files, ShortWriteIsReportedAndTheCloseFails) {
    const HFILE h = _lcreat("C:\\SHORT.INI", 0);
    ASSERT_NE(h, HFILE_ERROR);
    kernel::fail_write_after(5);
    EXPECT_EQ(_lwrite(h, "abc", 3), 3u);  // within the limit
    EXPECT_EQ(_lwrite(h, "defg", 4), 2u);  // reaches it: a short count
    EXPECT_EQ(_lwrite(h, "h", 1), 0u);     // the disk is full
    EXPECT_EQ(_lclose(h), HFILE_ERROR);    // the file is not whole
    EXPECT_EQ(read_file(program("SHORT.INI")), "abcde");

    kernel::clear_file_faults();
    const HFILE again = _lcreat("C:\\SHORT.INI", 0);
    EXPECT_EQ(_lwrite(again, "whole", 5), 5u);
    EXPECT_EQ(_lclose(again), 0);
}

TEST_F(Files, CreateAndCloseFailOnDemand) {
    write_file(program("KEEP.INI"), "kept");
    kernel::fail_next_create();
    EXPECT_EQ(_lcreat("KEEP.INI", 0), HFILE_ERROR);
    EXPECT_EQ(read_file(program("KEEP.INI")), "kept");  // not emptied
    const HFILE h = _lcreat("KEEP.INI", 0);             // only the next one failed
    ASSERT_NE(h, HFILE_ERROR);
    kernel::fail_next_close();
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    EXPECT_EQ(_lclose(h), HFILE_ERROR);  // and the handle is gone all the same
}

TEST_F(Files, ReadOnlyAttribute) {
    const HFILE h = _lcreat("LOCKED.TXT", 1);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "x", 1), 1u);  // the creating handle may still write
    EXPECT_EQ(_lclose(h), 0);
    struct stat info;
    ASSERT_EQ(stat(program("LOCKED.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);
}

TEST_F(Files, RenameAndDelete) {
    write_file(program("OLD.TXT"), "old");
    write_file(program("OTHER.TXT"), "other");

    EXPECT_EQ(_lrename("OLD.TXT", "C:\\OTHER.TXT"), HFILE_ERROR);  // no file is replaced
    EXPECT_EQ(_lrename("old.txt", "NEW.TXT"), 0);
    EXPECT_EQ(read_file(program("NEW.TXT")), "old");
    EXPECT_FALSE(file_exists(program("OLD.TXT")));
    EXPECT_EQ(_lrename("NEW.TXT", "New.Txt"), 0);  // the same file: only the case changes
    EXPECT_TRUE(file_exists(program("New.Txt")));
    EXPECT_FALSE(file_exists(program("NEW.TXT")));
    EXPECT_EQ(_lrename("MISSING.TXT", "X.TXT"), HFILE_ERROR);
    EXPECT_EQ(_lrename("New.Txt", "D:\\X.TXT"), HFILE_ERROR);
    kernel::fail_next_rename();
    EXPECT_EQ(_lrename("New.Txt", "X.TXT"), HFILE_ERROR);
    EXPECT_TRUE(file_exists(program("New.Txt")));

    EXPECT_EQ(_ldelete("c:\\new.txt"), 0);
    EXPECT_FALSE(file_exists(program("New.Txt")));
    EXPECT_EQ(_ldelete("NEW.TXT"), HFILE_ERROR);  // gone already
    make_dir(program("FOLDER"));
    EXPECT_EQ(_ldelete("FOLDER"), HFILE_ERROR);  // a folder is no file
    EXPECT_TRUE(file_exists(program("FOLDER")));
}

}  // namespace
