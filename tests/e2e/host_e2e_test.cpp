// The host seen from outside: its command line, the script, the journal,
// the instance lock, the idle limit and the session's end by a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/png_file.h"
#include "tests/e2e/vistrum_run.h"

namespace {

namespace fs = std::filesystem;

// The bytes come back unchanged, line ends included. A file that cannot be opened gives an empty
// string and no failure here, so a caller has to look for some text in it, as the SIGTERM test
// does with "Size=".
std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Takes the exit event itself, so that it serves a normal end and a refused second copy alike. A
// failed ASSERT leaves only this helper: the calling test goes on, already marked as failed.
void expect_nothing_alive(const e2e::JsonValue& exit_event) {
    const e2e::JsonValue* alive = exit_event.get("alive");
    ASSERT_NE(alive, nullptr);
    for (const char* kind : {"windows", "dcs", "gdi", "local", "global", "files"}) {
        // Checked before the count is read, so that a kind the journal leaves out fails under its
        // own name and is not taken for a count.
        ASSERT_TRUE(alive->has(kind)) << kind;
        EXPECT_EQ(alive->integer(kind), 0) << kind;
    }
}

TEST(HostCommandLine, RefusesBadUsageBeforeTheProgramStarts) {
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::string script;
        std::vector<std::pair<std::string, std::string>> environment;
        // 0 for help, 2 for a bad option or script, 1 when the usage is right but the X display
        // cannot be opened.
        int exit_code;
        std::string stderr_part;  // in the one line on stderr ("" for no line)
        const char* stdout_part;   // or nullptr
    } cases[] = {
        {"help", {"--help"}, "", {}, 0, "", "usage: vistrum [options] [program command line]"},
        {"unknown option", {"--frobnicate"}, "", {}, 2, "vistrum: unknown option '--frobnicate'", nullptr},
        {"bad screen", {"--screen=10x10"}, "", {}, 2, "vistrum: --screen must be WIDTHxHEIGHT", nullptr},
        {"bad display", {"--display=vga"}, "", {}, 2, "vistrum: --display must be headless or x11", nullptr},
        {"no program dir", {"--program-dir=/dev/null/vistrum"}, "", {}, 2,
         "vistrum: the program directory /dev/null/vistrum is not a folder", nullptr},
        {"no Windows dir", {"--windows-dir=/dev/null/windows"}, "", {}, 2,
         "vistrum: cannot make the Windows directory /dev/null/windows", nullptr},
        {"missing script", {"--script=/dev/null/s.txt"}, "", {}, 2,
         "vistrum: cannot read the script /dev/null/s.txt", nullptr},
        {"endless script", {"--script=/dev/zero"}, "", {}, 2, "vistrum: the script /dev/zero is not a regular file",
         nullptr},
        {"bad script line", {}, "# comment\nkey F2\njump 3 4\n", {}, 2,
         "script-1.txt:3: unknown action 'jump'", nullptr},
        {"point off the screen", {"--screen=640x480"}, "click 700 10\n", {}, 2,
         "script-1.txt:1: the point lies off the 640x480 screen", nullptr},
        {"no X display", {"--display=x11"}, "", {{"DISPLAY", ":9999"}}, 1,
         "vistrum: x11: cannot open the X display ':9999'", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A sandbox for each case, so that no case finds files left by the one before.
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.options = c.options;
        setup.script = c.script;
        setup.environment = c.environment;
        const e2e::RunResult r = box.run(setup);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        if (c.stderr_part.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            // With the two checks below, stderr must be one line, beginning with the program's
            // name and holding the expected part; the rest, such as the folder before
            // script-1.txt, is left open.
            EXPECT_EQ(r.err.rfind("vistrum: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.stderr_part), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        if (c.stdout_part != nullptr) {
            EXPECT_NE(r.out.find(c.stdout_part), std::string::npos) << r.out;
        }
        // Nothing ran, so no window was made.
        EXPECT_TRUE(r.events_named("window-create").empty());
    }
}

TEST(HostRun, PlaysTheScriptAndReportsTheExit) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    setup.script =
        "# the menu, a picture, then the way out\nkey alt\nkey Escape\nsnapshot shots/first.png\n"
        "snapshot /dev/null/never.png\nkey alt+F4\n";
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(r.killed);
    EXPECT_TRUE(r.journal_errors.empty());

    // Every action is in the journal with its line, in order.
    const auto actions = r.events_named("action");
    // Must stop the test on a mismatch: the loop below indexes `expected` by the journal's count,
    // and a sixth action would read past its end.
    ASSERT_EQ(actions.size(), 5u);
    const struct {
        long long line;
        const char* text;
    } expected[] = {{2, "key alt"},
                    {3, "key Escape"},
                    {4, "snapshot shots/first.png"},
                    {5, "snapshot /dev/null/never.png"},
                    {6, "key alt+F4"}};
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->integer("line"), expected[i].line);
        EXPECT_EQ(actions[i]->text("text"), expected[i].text);
    }

    // The snapshot is the whole screen, under the snapshot folder.
    const e2e::JsonValue* snapshot = r.first("snapshot");
    ASSERT_NE(snapshot, nullptr);
    // A relative name is put under the snapshot folder; the absolute one further down is reported
    // just as the script wrote it.
    EXPECT_EQ(snapshot->text("file"), (box.snapshot_dir / "shots/first.png").string());
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::string error;
    // The picture is read back from the disk, so the size compared is the file's own: the 640x480
    // asked for with --screen.
    ASSERT_TRUE(display::read_png_file(snapshot->text("file").c_str(), pixels, width, height, error)) << error;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // A snapshot that cannot be written is reported, and the run goes on.
    const e2e::JsonValue* failed = r.first("snapshot-failed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->integer("line"), 5);
    EXPECT_EQ(failed->text("file"), "/dev/null/never.png");
    EXPECT_NE(r.err.find("vistrum: snapshot failed: /dev/null/never.png"), std::string::npos) << r.err;

    // The program ended by itself: no timeout, no session end; the exit
    // event comes last and nothing the program made is left.
    EXPECT_EQ(r.first("timeout"), nullptr);
    EXPECT_EQ(r.first("end-session"), nullptr);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back().text("event"), "exit");
    EXPECT_EQ(r.events.back().integer("code"), 0);
    expect_nothing_alive(r.events.back());
}

TEST(HostRun, AJournalThatCannotBeWrittenEndsTheSessionAtOnce) {
    // /dev/full opens but takes no byte. The script's hour-long sleep is
    // never reached: the session ends at the program's first wait.
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::string script;
    } cases[] = {
        {"a session", {"--journal=/dev/full"}, "sleep 3600000\nkey alt+F4\n"},
        {"a run", {"--journal=/dev/full", "--run=Linien"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.options = c.options;
        setup.script = c.script;
        // Far below the script's sleep of 3600000 ms, so a session that played on would overrun
        // this limit instead of ending with code 1.
        setup.limit_seconds = 60;
        const e2e::RunResult r = box.run(setup);
        EXPECT_FALSE(r.killed);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        // The prefix stops after the colon, which leaves the wording of the system's reason free.
        EXPECT_EQ(r.err.rfind("vistrum: cannot write the journal /dev/full: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(HostRun, AnIdleHeadlessProgramIsEndedAfterTheLimit) {
    e2e::Sandbox box;
    const e2e::RunResult r = box.run(e2e::RunSetup{});
    EXPECT_EQ(r.exit_code, 124) << r.err;
    // The next line takes the event before the last; with a single event, size() - 2 would wrap
    // round to a huge index.
    ASSERT_GE(r.events.size(), 2u);
    EXPECT_EQ(r.events[r.events.size() - 2].text("event"), "timeout");
    EXPECT_EQ(r.events.back().text("event"), "exit");
    // The journal's exit event carries the same 124 that the process returns.
    EXPECT_EQ(r.events.back().integer("code"), 124);
    EXPECT_NE(r.err.find("did not end"), std::string::npos);
}

TEST(HostRun, SigtermEndsTheSessionAndTheProgramSaves) {
    e2e::Sandbox box;
    e2e::Process p = box.start(e2e::RunSetup{});
    // The signal has to wait for this: sent right after start(), it could arrive before there is a
    // session to end.
    ASSERT_TRUE(p.wait_for_event(""));  // the program has started
    p.send_signal(SIGTERM);
    const e2e::RunResult r = p.finish();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.first("timeout"), nullptr);
    // Besides proving how the session ended, this shows that the journal is not empty, so back()
    // below is valid.
    ASSERT_NE(r.first("end-session"), nullptr);
    EXPECT_EQ(r.events.back().text("event"), "exit");
    EXPECT_EQ(r.events.back().integer("code"), 0);
    // WM_ENDSESSION reached the program: it saved its window rectangle.
    EXPECT_NE(read_text(box.program_dir / "VISTRUM.INI").find("Size="), std::string::npos);
}

TEST(HostRun, ASecondCopyEndsAtOnceWithoutAWindow) {
    e2e::Sandbox box;
    // Started with start(), not run(), because it must still be running, in the same sandbox,
    // while the second copy comes and goes.
    e2e::Process first = box.start(e2e::RunSetup{});
    ASSERT_TRUE(first.wait_for_event(""));

    const e2e::RunResult second = box.run(e2e::RunSetup{});
    EXPECT_EQ(second.exit_code, 0) << second.err;
    ASSERT_EQ(second.events.size(), 1u);  // only its exit: no window, nothing else
    EXPECT_EQ(second.events[0].text("event"), "exit");
    EXPECT_EQ(second.events[0].integer("code"), 0);
    expect_nothing_alive(second.events[0]);

    // The first copy is ended only now, and its exit code 0 shows that the second one did not
    // disturb it.
    first.send_signal(SIGTERM);
    EXPECT_EQ(first.finish().exit_code, 0);
}

}  // namespace
