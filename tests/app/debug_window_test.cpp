// The command line "/DEBUG" opens the debug message window, minimised; any
// other command line opens none.
#include <algorithm>

#include "tests/app/shell_fixture.h"

namespace {

const e2e::JsonValue* debug_window_create(const e2e::RunResult& r) {
    for (const e2e::JsonValue* e : r.events_named("window-create"))
        if (e->text("class") == "StdioWndClass") return e;
    return nullptr;
}

TEST(DebugWindow, OnlyTheWholeCommandLineSlashDebugOpensIt) {
    const struct {
        std::vector<std::string> command_line;
        bool opens;
    } cases[] = {
        {{"/DEBUG"}, true},
        {{"/debug"}, true},            // any letter case
        {{"/DeBuG"}, true},
        {{"/DEBUG", "more"}, false},   // a further word
        {{"-DEBUG"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command_line.empty() ? "(none)" : c.command_line[0]);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.command_line = c.command_line;
        setup.script = "key alt+F4\n";
        const e2e::RunResult r = box.run(setup);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const e2e::JsonValue* create = debug_window_create(r);
        ASSERT_EQ(create != nullptr, c.opens);
        ASSERT_NE(shell::main_window_create(r), nullptr);
        if (!c.opens) continue;
        EXPECT_EQ(create->text("title"), "Vistrum Messages");
        bool minimised = false;
        for (const e2e::JsonValue* e : r.events_named("window-show"))
            if (e->integer("hwnd") == create->integer("hwnd")) minimised = e->text("state") == "minimized";
        EXPECT_TRUE(minimised);
        // Closing the main window ends the loop; the program leaves the debug
        // window to the system, which destroys it at the task's end (the
        // journal shows it), so none is left alive.
        const e2e::JsonValue* alive = r.events.back().get("alive");
        ASSERT_NE(alive, nullptr);
        const auto destroyed = r.events_named("window-destroy");
        EXPECT_TRUE(std::any_of(destroyed.begin(), destroyed.end(),
                                [&](const e2e::JsonValue* e) { return e->integer("hwnd") == create->integer("hwnd"); }));
        EXPECT_EQ(alive->integer("windows"), 0);
        EXPECT_EQ(alive->integer("dcs"), 0);
        EXPECT_EQ(alive->integer("gdi"), 0);
    }
}

}  // namespace
