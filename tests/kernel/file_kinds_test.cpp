// Which entries the file calls touch: only regular files are opened,
// created, renamed or deleted; a read-only file is never written, emptied or
// deleted, also by root; links are followed by the calls that open a file,
// by _lgetattr and by _lfollow, and are no file for _lrename and _ldelete.
// Then the stop hook, which kills the process at the nth step.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/api/kernel.h"
#include "platform/kernel/files.h"
#include "tests/kernel/entry_state.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel_test::describe_entry;
using kernel_test::make_dir;
using kernel_test::write_file;

enum class Kind { Missing, File, ReadOnlyFile, Folder, Fifo, LinkToFile, DanglingLink };

class FileKinds : public kernel_test::KernelDirs {
protected:
    std::string entry() const { return program("X.INI"); }
    std::string elsewhere(const std::string& name) const { return m_root / name; }

    // A fresh X.INI of the kind (and the file a link points to, outside C:).
    void make(Kind kind) {
        std::error_code ignored;
        std::filesystem::remove_all(entry(), ignored);
        std::filesystem::remove_all(program("Y.INI"), ignored);
        std::filesystem::remove_all(elsewhere("real.ini"), ignored);
        std::filesystem::remove_all(elsewhere("missing.ini"), ignored);
        switch (kind) {
        case Kind::Missing: break;
        case Kind::File: write_file(entry(), "old"); break;
        case Kind::ReadOnlyFile:
            write_file(entry(), "old");
            ASSERT_EQ(chmod(entry().c_str(), 0444), 0);
            break;
        case Kind::Folder: make_dir(entry()); break;
        case Kind::Fifo: ASSERT_EQ(mkfifo(entry().c_str(), 0644), 0); break;
        case Kind::LinkToFile:
            write_file(elsewhere("real.ini"), "real");
            ASSERT_EQ(symlink(elsewhere("real.ini").c_str(), entry().c_str()), 0);
            break;
        case Kind::DanglingLink:
            ASSERT_EQ(symlink(elsewhere("missing.ini").c_str(), entry().c_str()), 0);
            break;
        }
    }

    // The entry and the files a link may reach, for "left alone" checks.
    std::string state() const {
        return describe_entry(entry()) + " | " + describe_entry(elsewhere("real.ini")) + " | " +
               describe_entry(elsewhere("missing.ini"));
    }
};

bool opens(int16_t mode) {
    const HFILE h = _lopen("X.INI", mode);
    return h != HFILE_ERROR && _lclose(h) == 0;
}

struct Operation {
    const char* name;
    std::function<bool()> run;  // true when the call succeeded
};

const Operation kOperations[] = {
    {"_lopen(OF_READ)", [] { return opens(OF_READ); }},
    {"_lopen(OF_WRITE)", [] { return opens(OF_WRITE); }},
    {"_lopen(OF_READWRITE)", [] { return opens(OF_READWRITE); }},
    {"_lcreat", [] {
         const HFILE h = _lcreat("X.INI", 0);
         return h != HFILE_ERROR && _lclose(h) == 0;
     }},
    {"_lrename", [] { return _lrename("X.INI", "Y.INI") == 0; }},
    {"_ldelete", [] { return _ldelete("X.INI") == 0; }},
};

struct KindCase {
    Kind kind;
    const char* name;
    int16_t attributes;
    // Whether each of kOperations succeeds, in their order.
    bool read, write, read_write, create, rename, remove;
};

const KindCase kKindCases[] = {
    // Nothing there: only a create makes something.
    {Kind::Missing, "missing", HFILE_ERROR, false, false, false, true, false, false},
    // A plain file: everything works.
    {Kind::File, "file", 0, true, true, true, true, true, true},
    // Read-only: read and renamed, never written, emptied or deleted.
    {Kind::ReadOnlyFile, "read-only file", FA_RDONLY, true, false, false, false, true, false},
    // A folder is no file.
    {Kind::Folder, "folder", FA_DIREC, false, false, false, false, false, false},
    // A pipe is no file, and looking at it does not block.
    {Kind::Fifo, "fifo", FA_DEVICE, false, false, false, false, false, false},
    // A link to a file opens that file, but the link is not renamed or deleted.
    {Kind::LinkToFile, "link to a file", 0, true, true, true, true, false, false},
    // A link to nothing: a create makes the file it points to.
    {Kind::DanglingLink, "dangling link", HFILE_ERROR, false, false, false, true, false, false},
};

TEST_F(FileKinds, EachCallTouchesOnlyWhatDosWould) {
    for (const KindCase& c : kKindCases) {
        const bool expected[] = {c.read, c.write, c.read_write, c.create, c.rename, c.remove};
        make(c.kind);
        EXPECT_EQ(_lgetattr("X.INI"), c.attributes) << c.name;
        for (std::size_t i = 0; i < std::size(kOperations); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", " + kOperations[i].name);
            make(c.kind);
            const std::string before = state();
            EXPECT_EQ(kOperations[i].run(), expected[i]);
            if (!expected[i]) {
                EXPECT_EQ(state(), before);  // refused: left exactly as it was
            }
            EXPECT_EQ(kernel::open_file_count(), 0);
        }
    }
}

TEST_F(FileKinds, ACreateThroughALinkWritesTheFileItNames) {
    make(Kind::LinkToFile);
    HFILE h = _lcreat("X.INI", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(state(), "link:" + elsewhere("real.ini") + " | file:new | missing");

    make(Kind::DanglingLink);
    h = _lcreat("X.INI", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(state(), "link:" + elsewhere("missing.ini") + " | missing | file:");
}

TEST_F(FileKinds, ReadOnlyMeansNoWriteBit) {
    // A file without write bits is read-only to every user, root too.
    make(Kind::ReadOnlyFile);
    EXPECT_EQ(_lgetattr("x.ini"), FA_RDONLY);  // names are looked up without regard to case
    ASSERT_EQ(chmod(entry().c_str(), 0200), 0);  // write-only: no read bit, a write bit
    EXPECT_EQ(_lgetattr("X.INI"), 0);
    EXPECT_EQ(_lgetattr("D:\\X.INI"), HFILE_ERROR);  // another drive names nothing
}

TEST_F(FileKinds, FollowGivesTheNameALinkReaches) {
    make_dir(program("SUB"));
    write_file(program("SUB/real.ini"), "real");
    ASSERT_EQ(symlink("SUB/real.ini", program("REL.INI").c_str()), 0);       // relative to its folder
    ASSERT_EQ(symlink(program("REL.INI").c_str(), program("CHAIN.INI").c_str()), 0);  // a link to a link
    ASSERT_EQ(symlink("LOOP2.INI", program("LOOP1.INI").c_str()), 0);
    ASSERT_EQ(symlink("LOOP1.INI", program("LOOP2.INI").c_str()), 0);
    ASSERT_EQ(symlink("../gone.ini", program("DANGLING.INI").c_str()), 0);
    write_file(program("PLAIN.INI"), "plain");
    const std::string real = program("SUB/real.ini");

    const struct {
        const char* path;
        int16_t size;
        HFILE result;
        std::string name;
    } cases[] = {
        {"C:\\PLAIN.INI", 81, 0, "C:\\PLAIN.INI"},   // no link: the name as given
        {"plain.ini", 81, 0, "plain.ini"},           // also in its own spelling
        {"C:\\MISSING.INI", 81, 0, "C:\\MISSING.INI"},  // nothing there: as given too
        {"C:\\REL.INI", 128, 0, real},               // a relative link, made absolute
        {"CHAIN.INI", 128, 0, real},                 // every link of the chain is followed
        {"DANGLING.INI", 128, 0, program("../gone.ini")},  // the name a create would make
        {"LOOP1.INI", 128, HFILE_ERROR, ""},         // links in a circle
        {"C:\\PLAIN.INI", 12, HFILE_ERROR, ""},      // the name and its zero do not fit
        {"C:\\PLAIN.INI", 13, 0, "C:\\PLAIN.INI"},   // exactly fit
        {"D:\\PLAIN.INI", 81, HFILE_ERROR, ""},      // another drive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[128] = "untouched";
        ASSERT_LE(c.size, static_cast<int16_t>(sizeof buffer));
        EXPECT_EQ(_lfollow(c.path, buffer, c.size), c.result);
        if (c.result == 0) {
            EXPECT_EQ(std::string(buffer), c.name);
        }
    }
    char small[4];
    EXPECT_EQ(_lfollow("C:\\PLAIN.INI", nullptr, 81), HFILE_ERROR);
    EXPECT_EQ(_lfollow("C:\\PLAIN.INI", small, 0), HFILE_ERROR);
}

// --- The stop hook ----------------------------------------------------------------

using FileStopDeathTest = kernel_test::KernelDirs;

// A save of two writes: create (1), write (2), write (3), close (4), rename (5).
void save_in_five_steps() {
    const HFILE h = _lcreat("STEP.$$$", 0);
    _lwrite(h, "a", 1);
    _lwrite(h, "b", 1);
    _lclose(h);
    _lrename("STEP.$$$", "STEP.TXT");
}

TEST_F(FileStopDeathTest, TheProcessDiesAsTheStepAskedForBegins) {
    const struct {
        unsigned step;
        const char* scratch;  // what the stop left behind
        const char* target;
    } cases[] = {
        {1, "missing", "missing"},  // before the create
        {2, "file:", "missing"},    // created, nothing written
        {3, "file:a", "missing"},   // between the writes
        {4, "file:ab", "missing"},  // before the close
        {5, "file:ab", "missing"},  // before the rename
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        std::error_code ignored;
        std::filesystem::remove(program("STEP.$$$"), ignored);
        EXPECT_EXIT(
            {
                kernel::stop_at_file_step(c.step);
                save_in_five_steps();
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(describe_entry(program("STEP.$$$")), c.scratch);
        EXPECT_EQ(describe_entry(program("STEP.TXT")), c.target);
    }
    // Past the last step the save runs to its end.
    EXPECT_EXIT(
        {
            kernel::stop_at_file_step(6);
            save_in_five_steps();
            std::exit(describe_entry(program("STEP.TXT")) == "file:ab" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Cleared, it stops nothing.
    kernel::stop_at_file_step(1);
    kernel::clear_file_faults();
    EXPECT_EQ(_ldelete("STEP.TXT"), 0);
}

}  // namespace
