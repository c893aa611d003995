// The dispatcher seen through the real program: a benchmark key runs the
// benchmark under the run title, its result dialog opens over the drawing
// while the title still names it, and the main title comes back after.
#include "tests/app/shell_fixture.h"

namespace {

// The journal's title texts and dialog events, in order, as one line each.
std::vector<std::string> title_and_dialog_trail(const e2e::RunResult& r) {
    std::vector<std::string> trail;
    for (const e2e::JsonValue& e : r.events) {
        const std::string name = e.text("event");
        if (name == "title") trail.push_back("title " + e.text("text"));
        if (name == "dialog-open") trail.push_back("open " + e.text("template"));
        if (name == "dialog-end") trail.push_back("end " + e.text("template"));
    }
    return trail;
}

TEST(Dispatcher, ABenchmarkRunsUnderItsTitleAndShowsItsResult) {
    const struct {
        const char* key;
        const char* name;
        const char* result_box;
        const char* operations;
    } cases[] = {
        {"F2", "Linien", "LineResultBox", "10000"},
        {"F3", "Rechtecke", "RectangleResultBox", "2000"},
        {"F4", "Kurven", "CurveResultBox", "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.options = {"--screen=800x600"};
        setup.script = std::string("key ") + c.key + "\nkey Return\nkey alt+F4\n";
        const e2e::RunResult r = box.run(setup);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::vector<std::string> expected = {
            std::string("title Ixo Benchmarks - ") + c.name,
            std::string("open ") + c.result_box,
            std::string("end ") + c.result_box,
            std::string("title ") + shell::kMainTitle,
        };
        EXPECT_EQ(title_and_dialog_trail(r), expected);
        const e2e::JsonValue* open = r.first("dialog-open");
        ASSERT_NE(open, nullptr);
        const e2e::JsonValue* controls = open->get("controls");
        ASSERT_NE(controls, nullptr);
        ASSERT_EQ(controls->array.size(), 8u);
        EXPECT_EQ(controls->array[1].text("text"), c.operations);
        EXPECT_EQ(r.first("dialog-end")->integer("result"), 1);  // Return is "Ok"
        shell::expect_nothing_alive(r);
    }
}

TEST(Dispatcher, HelpMenuCommandsCallWinHelp) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    // F1 is the index; "Tastatur" and "Verfahren" through the menu. Each
    // time the help window comes up active; Escape closes it.
    setup.script = "key F1\nkey Escape\nkey alt+h\nkey t\nkey Escape\nkey alt+h\nkey v\nkey Escape\nkey alt+F4\n";
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::pair<long long, long long>> calls;
    for (const e2e::JsonValue* e : r.events_named("winhelp"))
        calls.emplace_back(e->integer("command"), e->integer("data"));
    const std::vector<std::pair<long long, long long>> expected = {
        {3, 0}, {1, 19200}, {1, 19400}, {2, 0}};  // index, two contexts, and HELP_QUIT at the end
    EXPECT_EQ(calls, expected);
}

}  // namespace
