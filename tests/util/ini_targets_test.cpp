// The initialisation file writer and what lies at its names: a save replaces
// only what a plain create would have written (a missing or writable plain
// file, the file at the end of a link), replaces and deletes only its own
// scratch files, and puts back the old file a save stopped between its
// renames left aside. Then every step of a save cut off in turn.
#include "util/util.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/kernel/files.h"
#include "tests/kernel/entry_state.h"
#include "tests/util/program_dir.h"

namespace {

using kernel_test::describe_entry;

constexpr char kSection[] = "Ixo Benchmarks for Windows";
const char kOldFile[] = "\r\n[Ixo Benchmarks for Windows]\r\nSize=1,2,3,4\r\n";
const char kNewFile[] = "\r\n[Ixo Benchmarks for Windows]\r\nSize=88,66,728,546\r\n";
const RECT kNewRect = {88, 66, 728, 546};

// One whole save of kNewRect; CloseIniFile's result.
BOOL save_new_rect(LPCSTR path) {
    CreateIniFile(path);
    WriteIniRect(kSection, "Size", &kNewRect);
    return CloseIniFile();
}

std::string at(const ProgramDir& dir, const std::string& name) { return describe_entry((dir.path() / name).string()); }

// --- What lies at the target ----------------------------------------------------

TEST(IniTargets, OnlyWhatAPlainCreateWouldWriteIsReplaced) {
    const struct {
        const char* what;
        void (*make)(const ProgramDir&);
        BOOL saved;
        const char* target;  // X.INI afterwards
        const char* real;    // other/real.ini afterwards
    } cases[] = {
        // A plain file is replaced.
        {"file", [](const ProgramDir& d) { d.write("X.INI", kOldFile); }, 1, "new", "missing"},
        // Nothing there: the file is made.
        {"missing", [](const ProgramDir&) {}, 1, "new", "missing"},
        // A folder stays a folder; nothing is put beside it.
        {"folder", [](const ProgramDir& d) { std::filesystem::create_directory(d.path() / "X.INI"); }, 0, "folder",
         "missing"},
        // A pipe is no file: not replaced, and the save does not block on it.
        {"fifo", [](const ProgramDir& d) { ASSERT_EQ(mkfifo((d.path() / "X.INI").c_str(), 0644), 0); }, 0, "fifo",
         "missing"},
        // A read-only file stays as it was, read-only, as DOS refuses to write it.
        {"read-only",
         [](const ProgramDir& d) {
             d.write("X.INI", kOldFile);
             ASSERT_EQ(chmod((d.path() / "X.INI").c_str(), 0444), 0);
         },
         0, "old (read-only)", "missing"},
        // A link is followed: the file it names is replaced in its own folder.
        {"link",
         [](const ProgramDir& d) {
             d.write("other/real.ini", kOldFile);
             std::filesystem::create_symlink(d.path() / "other/real.ini", d.path() / "X.INI");
         },
         1, "link", "new"},
        // A link to nothing: the file it names is made.
        {"dangling link",
         [](const ProgramDir& d) { std::filesystem::create_symlink(d.path() / "other/real.ini", d.path() / "X.INI"); },
         1, "link", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDir dir;
        std::filesystem::create_directory(dir.path() / "other");
        c.make(dir);
        EXPECT_EQ(save_new_rect("C:\\X.INI"), c.saved);

        std::string target = at(dir, "X.INI");
        if (target.rfind("link:", 0) == 0) target = "link";
        const auto shorten = [](std::string text) {
            for (const auto& [bytes, name] : {std::pair{kOldFile, "old"}, std::pair{kNewFile, "new"}}) {
                const std::string file = std::string("file:") + bytes;
                if (text.rfind(file, 0) == 0) text = name + text.substr(file.size());
            }
            return text;
        };
        EXPECT_EQ(shorten(target), c.target);
        EXPECT_EQ(shorten(at(dir, "other/real.ini")), c.real);
        // No scratch file anywhere, beside the link or beside the file it names.
        for (const char* scratch : {"X.$$$", "X.$$1", "other/real.$$$", "other/real.$$1"}) {
            EXPECT_EQ(at(dir, scratch), "missing") << scratch;
        }
        EXPECT_EQ(kernel::open_file_count(), 0);
    }
}

// --- What lies at the scratch names -----------------------------------------------

TEST(IniTargets, ScratchNamesHoldingOtherFilesAreLeftAlone) {
    const std::string big_profile = "[Other]\r\n" + std::string(2100, 'k') + "=v\r\n";
    const struct {
        const char* what;
        const char* name;  // X.$$$ (the new file) or X.$$1 (the old one on its way out)
        std::string bytes;
        BOOL saved;
    } cases[] = {
        // The program's own new file, cut anywhere by a stopped save, is written anew.
        {"own new file, cut", "X.$$$", "\r\n[Ixo Ben", 1},
        {"own new file, cut in a value", "X.$$$", "\r\n[Ixo Benchmarks for Windows]\r\nSize=88,6", 1},
        {"own new file, empty", "X.$$$", "", 1},
        // The program's own old file, left after the second rename, is deleted.
        {"own old file", "X.$$1", kOldFile, 1},
        // A profile file of another hand (LF line ends, a comment, a DOS end mark) is a profile all the same.
        {"hand-written profile", "X.$$1", "; mine\n[Ixo Benchmarks for Windows]\nSize = 5,6,7,8\n\x1A", 1},
        // Prose is somebody else's file.
        {"prose", "X.$$$", "Notes of another program\r\n", 0},
        {"prose as old file", "X.$$1", "Notes of another program\r\n", 0},
        // Binary bytes too.
        {"binary", "X.$$$", std::string("\x01\x02\x00\x03", 4), 0},
        // An old file must be whole: a cut line is not the program's.
        {"cut old file", "X.$$1", "\r\n[Ixo Ben", 0},
        // An entry without a key is no profile line.
        {"entry without key", "X.$$1", "[S]\r\n=value\r\n", 0},
        // Longer than the program ever writes.
        {"large profile", "X.$$1", big_profile, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDir dir;
        dir.write("X.INI", kOldFile);
        dir.write(c.name, c.bytes);
        EXPECT_EQ(save_new_rect("C:\\X.INI"), c.saved);
        EXPECT_EQ(dir.read("X.INI"), c.saved ? kNewFile : kOldFile);
        if (c.saved) {
            EXPECT_EQ(dir.files(), std::set<std::string>{"X.INI"});
        } else {
            EXPECT_EQ(dir.read(c.name), c.bytes);  // untouched
            EXPECT_EQ(dir.files(), (std::set<std::string>{"X.INI", c.name}));
        }
    }
}

TEST(IniTargets, ScratchNamesThatAreNoPlainFileAreLeftAlone) {
    const struct {
        const char* what;
        void (*make)(const ProgramDir&);
        const char* scratch;  // what the scratch name holds, before and after
    } cases[] = {
        // A folder of that name.
        {"folder", [](const ProgramDir& d) { std::filesystem::create_directory(d.path() / "X.$$$"); }, "folder"},
        // A link: a create would write through it, into the file it names.
        {"link",
         [](const ProgramDir& d) {
             d.write("elsewhere.ini", "[S]\r\nk=v\r\n");
             std::filesystem::create_symlink(d.path() / "elsewhere.ini", d.path() / "X.$$$");
         },
         "link"},
        // A read-only profile file.
        {"read-only",
         [](const ProgramDir& d) {
             d.write("X.$$$", "[S]\r\nk=v\r\n");
             ASSERT_EQ(chmod((d.path() / "X.$$$").c_str(), 0444), 0);
         },
         "file:[S]\r\nk=v\r\n (read-only)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDir dir;
        dir.write("X.INI", kOldFile);
        c.make(dir);
        const std::string before = at(dir, "X.$$$");
        EXPECT_EQ(save_new_rect("C:\\X.INI"), 0);
        EXPECT_EQ(dir.read("X.INI"), kOldFile);
        EXPECT_EQ(at(dir, "X.$$$"), before);
        EXPECT_EQ(before.substr(0, std::string(c.scratch).size()), c.scratch);
        EXPECT_EQ(dir.read("elsewhere.ini"), std::string(c.what) == "link" ? "[S]\r\nk=v\r\n" : "<missing>");
    }
}

// --- Putting back the old file ----------------------------------------------------

TEST(IniTargets, TheOldFileOfASaveStoppedBetweenItsRenamesIsPutBack) {
    const struct {
        const char* what;
        const char* target;  // X.INI's bytes, or nullptr for none
        std::string aside;   // X.$$1's bytes
        BOOL restored;
    } cases[] = {
        // The target is missing and the old file is the program's: it comes back.
        {"own old file", nullptr, kOldFile, 1},
        // The target is there: the save was not cut between its renames.
        {"target there", kNewFile, kOldFile, 0},
        // Somebody else's file of that name stays where it is.
        {"other file", nullptr, "Notes of another program\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDir dir;
        if (c.target != nullptr) dir.write("X.INI", c.target);
        dir.write("X.$$1", c.aside);
        EXPECT_EQ(RestoreIniFile("C:\\X.INI"), c.restored);
        if (c.restored) {
            EXPECT_EQ(dir.read("X.INI"), c.aside);
            EXPECT_EQ(dir.files(), std::set<std::string>{"X.INI"});
        } else {
            EXPECT_EQ(dir.read("X.INI"), c.target != nullptr ? c.target : "<missing>");
            EXPECT_EQ(dir.read("X.$$1"), c.aside);
        }
    }
    ProgramDir dir;
    EXPECT_EQ(RestoreIniFile("C:\\"), 0);  // a path that names no file
    EXPECT_EQ(RestoreIniFile("C:\\X.INI"), 0);  // nothing at all
    EXPECT_TRUE(dir.files().empty());
}

// --- A save cut off at every step --------------------------------------------------

// Runs a save in a child process that kills itself as its nth step that can
// change a file begins. True when the child was killed (false: the save ran
// to its end before step n).
bool save_stopped_at(unsigned step) {
    const pid_t child = fork();
    if (child == 0) {
        kernel::stop_at_file_step(step);
        save_new_rect("C:\\VISTRUM.INI");
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return false;
}

std::string rect_text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(IniTargets, AStopAtAnyStepLeavesTheOldOrTheNewSettings) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // before the save
        const char* old_rect;  // what the old settings read as
    } cases[] = {
        {"an old file", {{"VISTRUM.INI", kOldFile}}, "1,2,3,4"},
        {"no file yet", {}, "0,0,0,0"},
        // Left by an earlier stopped save: its new file cut short, and its old file after the second rename.
        {"scratch files of an earlier stop",
         {{"VISTRUM.INI", kOldFile}, {"VISTRUM.$$$", "\r\n[Ixo"}, {"VISTRUM.$$1", "\r\n[Ixo Benchmarks for Windows]\r\nSize=9,9,9,9\r\n"}},
         "1,2,3,4"},
    };
    for (const auto& c : cases) {
        bool killed = true;
        for (unsigned step = 1; killed; ++step) {
            SCOPED_TRACE(std::string(c.what) + ", stopped at step " + std::to_string(step));
            ASSERT_LT(step, 50u) << "the save never ran to its end";
            ProgramDir dir;
            for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
            killed = save_stopped_at(step);

            // The next start: the old file put back if need be, then read.
            RestoreIniFile("C:\\VISTRUM.INI");
            RECT read = {0, 0, 0, 0};
            ReadProfileRect(kSection, "Size", &read, "C:\\VISTRUM.INI");
            const std::string text = rect_text(read);
            if (killed) {
                EXPECT_TRUE(text == c.old_rect || text == rect_text(kNewRect)) << text;
            } else {
                EXPECT_EQ(text, rect_text(kNewRect));
            }
            // And its own save leaves nothing but the new file.
            EXPECT_EQ(save_new_rect("C:\\VISTRUM.INI"), 1);
            EXPECT_EQ(dir.read("VISTRUM.INI"), kNewFile);
            EXPECT_EQ(dir.files(), std::set<std::string>{"VISTRUM.INI"});
        }
    }
}

}  // namespace
