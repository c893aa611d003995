// Context help through the real program and its journal: in help mode a
// command, a click or a menu item shows its help topic instead of doing
// anything; the help window comes up active and keeps the keys (Escape or
// Alt+F4 closes it) until the user goes back to the program, whose windows
// and dialogs then work as before; closing windows lets WinHelp go.
#include "tests/app/shell_fixture.h"

namespace {

constexpr const char* kStart = "88,66,528,396";  // the main window, as the INI file places it

struct HelpCall {
    long long hwnd, command, data;
    bool operator==(const HelpCall&) const = default;
};

void PrintTo(const HelpCall& call, std::ostream* out) {
    *out << "{hwnd " << call.hwnd << ", command " << call.command << ", data " << call.data << "}";
}

e2e::RunResult run_script(const std::string& script) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.files = {{"VISTRUM.INI", shell::ini_with_size(kStart)}};
    setup.script = script;
    return box.run(setup);
}

long long main_hwnd(const e2e::RunResult& r) {
    const e2e::JsonValue* create = shell::main_window_create(r);
    return create != nullptr ? create->integer("hwnd") : -1;
}

// The first result dialog's window: it sends HELP_QUIT when it goes.
long long dialog_hwnd(const e2e::RunResult& r) {
    const e2e::JsonValue* open = r.first("dialog-open");
    return open != nullptr ? open->integer("hwnd") : -1;
}

std::vector<HelpCall> help_calls(const e2e::RunResult& r) {
    std::vector<HelpCall> calls;
    for (const e2e::JsonValue* e : r.events_named("winhelp"))
        calls.push_back({e->integer("hwnd"), e->integer("command"), e->integer("data")});
    return calls;
}

// What the user saw of the benchmarks: run titles and result dialogs.
std::vector<std::string> benchmark_trail(const e2e::RunResult& r) {
    std::vector<std::string> trail;
    for (const e2e::JsonValue& e : r.events) {
        const std::string name = e.text("event");
        if (name == "title" && e.text("text") != shell::kMainTitle) trail.push_back("title " + e.text("text"));
        if (name == "dialog-open") trail.push_back("open " + e.text("template"));
    }
    return trail;
}

std::vector<std::string> message_boxes(const e2e::RunResult& r) {
    std::vector<std::string> texts;
    for (const e2e::JsonValue* e : r.events_named("messagebox")) texts.push_back(e->text("text"));
    return texts;
}

// The events of one window (moves, destroys, ...) by name.
std::size_t count_for(const e2e::RunResult& r, std::string_view name, long long hwnd) {
    std::size_t count = 0;
    for (const e2e::JsonValue* e : r.events_named(name)) count += e->integer("hwnd") == hwnd;
    return count;
}

TEST(HelpMode, ACommandShowsItsTopicInsteadOfRunning) {
    const struct {
        const char* what;
        const char* keys;  // after Shift+F1
        long long context;
    } cases[] = {
        {"F2, the line benchmark's key", "key F2\n", 12100},
        {"the menu's Beenden", "key alt\nkey d\nkey b\n", 11900},
        {"Kurven chosen in the open menu", "key alt+b\nkey Down\nkey Down\nkey Return\n", 12300},
        {"a preset size", "key alt+o\nkey 8\n", 15053},
        {"the About box", "key alt+i\nkey i\n", 16009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Escape closes the help window, which has the keys.
        const e2e::RunResult r = run_script(std::string("key shift+F1\n") + c.keys + "key Escape\nkey alt+F4\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const long long main = main_hwnd(r);
        const std::vector<HelpCall> expected = {{main, 1, c.context}, {main, 2, 0}};
        EXPECT_EQ(help_calls(r), expected);
        EXPECT_EQ(benchmark_trail(r), std::vector<std::string>{});  // nothing ran, no dialog opened
        EXPECT_EQ(count_for(r, "window-move", main), 0u);           // no preset size was set
        // The program went on running until Alt+F4 (Beenden was not carried out).
        const e2e::JsonValue* last_action = r.last("action");
        ASSERT_NE(last_action, nullptr);
        EXPECT_EQ(last_action->text("text"), "key alt+F4");
        shell::expect_nothing_alive(r);
    }
}

TEST(HelpMode, F1InAnOpenMenuShowsTheHighlightedItemsTopic) {
    const e2e::RunResult r = run_script("key alt+b\nkey Down\nkey Down\nkey F1\nkey Escape\nkey alt+F4\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const long long main = main_hwnd(r);
    const std::vector<HelpCall> expected = {{main, 1, 12300}, {main, 2, 0}};
    EXPECT_EQ(help_calls(r), expected);
    EXPECT_EQ(benchmark_trail(r), std::vector<std::string>{});  // the ellipses did not run
}

TEST(HelpMode, TheHelpCommandsThemselvesHaveNoTopic) {
    for (const char* key : {"F1", "shift+F1"}) {
        SCOPED_TRACE(key);
        // The box is answered with Return; help mode is over, so F2 runs.
        const e2e::RunResult r =
            run_script(std::string("key shift+F1\nkey ") + key + "\nkey Return\nkey F2\nkey Return\nkey alt+F4\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(message_boxes(r), std::vector<std::string>{"Zu diesem Punkt ist leider keine Hilfe verfügbar."});
        // Only the HELP_QUIT of the result dialog and of the main window.
        const std::vector<HelpCall> expected = {{dialog_hwnd(r), 2, 0}, {main_hwnd(r), 2, 0}};
        EXPECT_EQ(help_calls(r), expected);
        const std::vector<std::string> ran = {"title Ixo Benchmarks - Linien", "open LineResultBox"};
        EXPECT_EQ(benchmark_trail(r), ran);
    }
}

TEST(HelpMode, AClickOnTheFrameShowsItsTopicAndMovesNothing) {
    const struct {
        const char* what;
        const char* click;
        long long context;
    } cases[] = {
        {"the caption", "click 300 78\n", 10007},
        {"the bottom-right sizing corner", "click 526 394\n", 10008},
        {"the client area", "click 300 250\n", 10001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const e2e::RunResult r = run_script(std::string("key shift+F1\n") + c.click + "key Escape\nkey alt+F4\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const long long main = main_hwnd(r);
        const std::vector<HelpCall> expected = {{main, 1, c.context}, {main, 2, 0}};
        EXPECT_EQ(help_calls(r), expected);
        EXPECT_EQ(count_for(r, "window-move", main), 0u);
        EXPECT_EQ(r.first("dialog-open"), nullptr);
    }
}

TEST(HelpMode, EscapeEndsHelpModeAndTheNextKeyRuns) {
    const e2e::RunResult r = run_script("key shift+F1\nkey Escape\nkey F2\nkey Return\nkey alt+F4\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> ran = {"title Ixo Benchmarks - Linien", "open LineResultBox"};
    EXPECT_EQ(benchmark_trail(r), ran);
    const std::vector<HelpCall> expected = {{dialog_hwnd(r), 2, 0}, {main_hwnd(r), 2, 0}};
    EXPECT_EQ(help_calls(r), expected);
}

// The help window opens beside the program; after a click on the program
// the keys reach the program again, and closing the program closes help.
TEST(HelpWindow, OpensBesideTheProgramAndClosesWithIt) {
    const e2e::RunResult r = run_script("key F1\nclick 300 250\nkey F2\nkey Return\nkey alt+F4\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const long long main = main_hwnd(r);
    const e2e::JsonValue* help = nullptr;
    for (const e2e::JsonValue* e : r.events_named("window-create"))
        if (e->text("class") == "VistrumHelp") help = e;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text("title"), "Hilfe - VISTRUM.HLP");
    EXPECT_EQ(shell::rect_text(help->get("rect")), "528,66,928,426");  // right of the main window, at least 360 high

    const std::vector<std::string> ran = {"title Ixo Benchmarks - Linien", "open LineResultBox"};
    EXPECT_EQ(benchmark_trail(r), ran);
    EXPECT_EQ(r.first("dialog-end")->integer("result"), 1);  // Return reached the result dialog

    // The result dialog never asked for help: its HELP_QUIT leaves the window open.
    const std::vector<HelpCall> expected = {{main, 3, 0}, {dialog_hwnd(r), 2, 0}, {main, 2, 0}};
    EXPECT_EQ(help_calls(r), expected);
    EXPECT_EQ(count_for(r, "window-destroy", help->integer("hwnd")), 1u);
    const e2e::JsonValue* last_destroy = r.last("window-destroy");
    ASSERT_NE(last_destroy, nullptr);
    EXPECT_EQ(last_destroy->integer("hwnd"), help->integer("hwnd"));  // closed with the main window
    shell::expect_nothing_alive(r);
}

TEST(HelpWindow, TheResultDialogsHelpButtonKeepsTheDialogOpen) {
    // Tab to "Hilfe ...", Space presses it; help is active then, so the
    // mouse presses "Hilfe ..." again (at 381, 283) and then "Ok" (244, 283).
    const e2e::RunResult r = run_script("key F2\nkey Tab\nkey Space\nclick 381 283\nclick 244 283\nkey alt+F4\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const long long dialog = dialog_hwnd(r);
    const long long main = main_hwnd(r);
    const std::vector<HelpCall> expected = {
        {dialog, 1, 12101}, {dialog, 1, 12101}, {dialog, 2, 0}, {main, 2, 0}};
    EXPECT_EQ(help_calls(r), expected);
    const e2e::JsonValue* end = r.first("dialog-end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->integer("result"), 1);  // Ok

    // The dialog stayed open until Ok, and its HELP_QUIT closed the help window.
    std::vector<std::string> order;
    for (const e2e::JsonValue& e : r.events) {
        const std::string name = e.text("event");
        if (name == "winhelp") order.push_back("winhelp " + std::to_string(e.integer("command")));
        if (name == "dialog-end") order.push_back("dialog-end");
        if (name == "window-create" && e.text("class") == "VistrumHelp") order.push_back("help opens");
        if (name == "window-destroy" && e.integer("hwnd") != main && e.integer("hwnd") != dialog)
            order.push_back("help closes");
    }
    const std::vector<std::string> expected_order = {"winhelp 1", "help opens", "winhelp 1",  "winhelp 2",
                                                     "help closes", "dialog-end", "winhelp 2"};
    EXPECT_EQ(order, expected_order);
    shell::expect_nothing_alive(r);
}

// The help window comes up active and its keys are its own: F2 there runs
// no benchmark; Escape, Alt+F4 or its system menu's "Schließen" closes it,
// and then the program has the keys again.
TEST(HelpWindow, IsActiveAndKeepsItsKeysUntilItIsClosed) {
    const struct {
        const char* what;
        const char* close;
    } cases[] = {
        {"Escape", "key Escape\n"},
        {"Alt+F4", "key alt+F4\n"},
        {"the system menu", "key alt+Space\nkey s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const e2e::RunResult r =
            run_script(std::string("key F1\nkey F2\n") + c.close + "key F2\nkey Return\nkey alt+F4\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        long long help = -1;
        for (const e2e::JsonValue* e : r.events_named("window-create"))
            if (e->text("class") == "VistrumHelp") help = e->integer("hwnd");
        // The help window went before the second F2, which ran the one benchmark.
        std::vector<std::string> order;
        for (const e2e::JsonValue& e : r.events) {
            const std::string name = e.text("event");
            if (name == "action") order.push_back(e.text("text"));
            if (name == "window-destroy" && e.integer("hwnd") == help) order.push_back("help closes");
            if (name == "dialog-open") order.push_back("open " + e.text("template"));
        }
        std::vector<std::string> expected = {"key F1", "key F2"};
        for (std::string_view rest = c.close; !rest.empty();) {
            const std::size_t end = rest.find('\n');
            expected.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        for (const char* step : {"help closes", "key F2", "open LineResultBox", "key Return", "key alt+F4"})
            expected.emplace_back(step);
        EXPECT_EQ(order, expected);
        shell::expect_nothing_alive(r);
    }
}

TEST(HelpWindow, AMissingHelpFileIsReportedAndTheProgramGoesOn) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.files = {{"VISTRUM.INI", shell::ini_with_size(kStart)}};
    setup.companion_files = false;
    setup.script = "key F1\nkey Return\nkey F2\nkey Return\nkey alt+F4\n";
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(message_boxes(r), std::vector<std::string>{"Die Hilfedatei C:\\VISTRUM.HLP kann nicht geöffnet werden."});
    const std::vector<std::string> ran = {"title Ixo Benchmarks - Linien", "open LineResultBox"};
    EXPECT_EQ(benchmark_trail(r), ran);
    shell::expect_nothing_alive(r);
}

}  // namespace
