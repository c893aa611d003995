// The ways out: every one saves the main window's rectangle in the
// initialisation file, byte for byte, and leaves nothing alive.
#include "tests/app/shell_fixture.h"

namespace {

// Left, top, right and bottom edges, not a size: the window is 440 wide and 330 high, which fits
// the 640x480 screen of these runs.
constexpr const char* kStart = "88,66,528,396";

struct ExitRun {
    e2e::RunResult result;
    std::string ini;  // the initialisation file after the run
};

ExitRun run_and_exit(const std::string& script) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    setup.files = {{"VISTRUM.INI", shell::ini_with_size(kStart)}};
    setup.script = script;
    ExitRun run{box.run(setup), ""};
    // Read only after box.run has returned, so the text is what the program left behind at its
    // exit.
    run.ini = shell::read_file(box.program_dir / "VISTRUM.INI");
    return run;
}

// The rectangle of the main window's last window-show event in `state`.
std::string shown_rect(const e2e::RunResult& r, const std::string& state) {
    const e2e::JsonValue* create = shell::main_window_create(r);
    if (create == nullptr) return "(no window)";
    // Later matches overwrite this text, so the last one wins. With no match the placeholder
    // stays; it cannot equal a rectangle's text, so a comparison with the saved file fails and
    // names the state that was missed.
    std::string rect = "(not " + state + ")";
    for (const e2e::JsonValue* e : r.events_named("window-show"))
        if (e->integer("hwnd") == create->integer("hwnd") && e->text("state") == state)
            rect = shell::rect_text(e->get("rect"));
    return rect;
}

// No script here moves or sizes the window, so the file must end with the rectangle it started
// with.
TEST(ShellExit, EveryWayOutSavesTheRectangle) {
    const struct {
        const char* way;
        const char* script;
    } cases[] = {
        {"Alt+F4", "key alt+F4\n"},
        {"the system menu's Close", "key alt+Space\nkey s\n"},
        {"Datei, Beenden", "key alt+d\nkey b\n"},
        {"Beenden by the menu's mnemonics after Alt", "key alt\nkey d\nkey b\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const ExitRun run = run_and_exit(c.script);
        EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
        EXPECT_EQ(run.result.first("timeout"), nullptr);
        EXPECT_EQ(run.ini, shell::ini_bytes(kStart));
        shell::expect_nothing_alive(run.result);
    }
}

TEST(ShellExit, MinimisedAndMaximisedWindowsSaveTheRectangleOfThatState) {
    const struct {
        const char* state;
        const char* script;
    } cases[] = {
        {"minimized", "key alt+Space\nkey y\nkey alt+F4\n"},
        {"maximized", "key alt+Space\nkey b\nkey alt+F4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const ExitRun run = run_and_exit(c.script);
        EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
        const std::string rect = shown_rect(run.result, c.state);
        // If this state had the starting rectangle, the next check could not tell it from a saved
        // normal one.
        EXPECT_NE(rect, kStart);
        EXPECT_EQ(run.ini, shell::ini_bytes(rect));
    }
}

// No key closes the window here; the session's end alone must bring about the save.
TEST(ShellExit, TheSessionsEndSavesTheRectangle) {
    const ExitRun run = run_and_exit("end-session\n");
    EXPECT_EQ(run.ini, shell::ini_bytes(kStart));
}

}  // namespace
