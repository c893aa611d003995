// What lies at the settings path, seen through the real program: only a
// file that a plain create would write is replaced; anything else is left
// alone and the program runs and exits as always.
#include <sys/stat.h>

#include "tests/app/shell_fixture.h"
#include "tests/kernel/entry_state.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::describe_entry;

constexpr const char* kOld = "10,20,330,260";

struct SettingsRun {
    e2e::RunResult result;
    std::string created;  // the main window's rectangle at creation
};

// Starts the program with `win_ini`, changes the window to the 800 x 600
// preset (so a save would write something new) and closes it.
SettingsRun run_and_resize(e2e::Sandbox& box, const std::string& win_ini) {
    e2e::RunSetup setup;
    setup.win_ini = win_ini;
    setup.script = "key alt+o\nkey 8\nkey alt+F4\n";
    SettingsRun run{box.run(setup), ""};
    EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(run.result.first("timeout"), nullptr);
    shell::expect_nothing_alive(run.result);
    const e2e::JsonValue* create = shell::main_window_create(run.result);
    run.created = create ? shell::rect_text(create->get("rect")) : "(no window)";
    return run;
}

std::string options_pointing_at(const fs::path& path) {
    return "[Ixo Benchmarks for Windows]\r\nOptions=" + path.string() + "\r\n";
}

TEST(SettingsFile, WhatIsNoPlainFileIsLeftAlone) {
    const struct {
        const char* what;
        void (*make)(const fs::path& target);
        std::string after;  // describe_entry of the target after the run
    } cases[] = {
        // A folder named by WIN.INI stays a folder, and nothing is put beside it.
        {"folder", [](const fs::path& t) { fs::create_directory(t); }, "folder"},
        // A pipe: the program neither blocks on it nor replaces it.
        {"fifo", [](const fs::path& t) { ASSERT_EQ(mkfifo(t.c_str(), 0644), 0); }, "fifo"},
        // A read-only file keeps its bytes and stays read-only, root or not.
        {"read-only file",
         [](const fs::path& t) {
             std::ofstream(t, std::ios::binary) << shell::ini_with_size(kOld);
             ASSERT_EQ(chmod(t.c_str(), 0444), 0);
         },
         "file:" + shell::ini_with_size(kOld) + " (read-only)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Sandbox box;
        const fs::path target = box.root / "SAVED";
        c.make(target);
        run_and_resize(box, options_pointing_at(target));
        EXPECT_EQ(describe_entry(target.string()), c.after);
        for (const char* scratch : {"SAVED.$$$", "SAVED.$$1"}) {
            EXPECT_EQ(describe_entry((box.root / scratch).string()), "missing") << scratch;
        }
    }
}

TEST(SettingsFile, ALinkedFileIsReadAndReplacedWhereItLies) {
    e2e::Sandbox box;
    fs::create_directories(box.root / "elsewhere");
    const fs::path real = box.root / "elsewhere/mine.ini";
    std::ofstream(real, std::ios::binary) << shell::ini_with_size(kOld);
    fs::create_symlink(real, box.program_dir / "VISTRUM.INI");

    const SettingsRun run = run_and_resize(box, "");
    EXPECT_EQ(run.created, kOld);  // read through the link
    // The link stays and the file it names holds the new rectangle.
    EXPECT_EQ(describe_entry((box.program_dir / "VISTRUM.INI").string()), "link:" + real.string());
    const e2e::JsonValue* moved = run.result.last("window-move");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(shell::read_file(real), shell::ini_bytes(shell::rect_text(moved->get("rect"))));
    EXPECT_NE(shell::rect_text(moved->get("rect")), kOld);
    for (const fs::path& scratch : {box.root / "elsewhere/mine.$$$", box.root / "elsewhere/mine.$$1",
                                    box.program_dir / "VISTRUM.$$$", box.program_dir / "VISTRUM.$$1"}) {
        EXPECT_EQ(describe_entry(scratch.string()), "missing") << scratch;
    }
}

TEST(SettingsFile, AnOldFileLeftAsideByAStoppedSaveIsReadAndPutBack) {
    e2e::Sandbox box;
    // A save stopped between its renames: no VISTRUM.INI, the old file aside, the new one complete.
    std::ofstream(box.program_dir / "VISTRUM.$$1", std::ios::binary) << shell::ini_bytes(kOld);
    std::ofstream(box.program_dir / "VISTRUM.$$$", std::ios::binary) << shell::ini_bytes("1,2,300,400");
    const SettingsRun run = run_and_resize(box, "");
    EXPECT_EQ(run.created, kOld);
    EXPECT_EQ(describe_entry((box.program_dir / "VISTRUM.$$1").string()), "missing");
    EXPECT_EQ(describe_entry((box.program_dir / "VISTRUM.$$$").string()), "missing");
}

}  // namespace
