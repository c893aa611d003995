// Icons seen through the real program: a double click on the icon of a
// minimised window restores it (the first click of it opens the icon's
// system menu, and the second press arrives while that menu is open).
#include "tests/app/shell_fixture.h"

namespace {

// Where the INI file puts the main window.
constexpr const char* kMainRect = "88,66,528,396";
// The first icon slot at the bottom left of the 1280 x 1024 screen.
constexpr const char* kFirstIcon = "38 982";

long long hwnd_of_class(const e2e::RunResult& r, const std::string& name) {
    for (const e2e::JsonValue* e : r.events_named("window-create"))
        if (e->text("class") == name) return e->integer("hwnd");
    return -1;
}

// What happened to one window after the script line `line`: its show
// states and whether it was destroyed, up to the next action.
std::vector<std::string> after_line(const e2e::RunResult& r, long long hwnd, long long line) {
    std::vector<std::string> seen;
    bool inside = false;
    for (const e2e::JsonValue& e : r.events) {
        const std::string name = e.text("event");
        if (name == "action") {
            inside = e.integer("line") == line;
            continue;
        }
        if (!inside || !e.has("hwnd") || e.integer("hwnd") != hwnd) continue;
        if (name == "window-show") seen.push_back(e.text("state") + " " + shell::rect_text(e.get("rect")));
        if (name == "window-destroy") seen.push_back("destroyed");
    }
    return seen;
}

TEST(Icons, ADoubleClickOnAnIconRestoresTheWindow) {
    const struct {
        const char* what;
        std::vector<std::string> command_line;
        const char* minimise;  // script lines that make the icon, before the double click
        const char* window_class;
        const char* restored;  // the window's show event after the double click
    } cases[] = {
        // The debug window starts as an icon; restored it takes its default
        // place. Alt+F4 then closes it, which ends the program.
        {"the debug window", {"/DEBUG"}, "", "StdioWndClass", "normal 0,0,648,427"},
        // The main window, minimised with its button (at 496, 79), comes back where it was.
        {"the main window", {}, "click 496 79\n", "VistrumWndClass", "normal 88,66,528,396"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.command_line = c.command_line;
        setup.files = {{"VISTRUM.INI", shell::ini_with_size(kMainRect)}};
        setup.script = std::string(c.minimise) + "dblclick " + kFirstIcon + "\nkey alt+F4\n";
        const e2e::RunResult r = box.run(setup);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const long long hwnd = hwnd_of_class(r, c.window_class);
        const long long dblclick_line = std::string(c.minimise).empty() ? 1 : 2;
        EXPECT_EQ(after_line(r, hwnd, dblclick_line), std::vector<std::string>{c.restored});
        // Alt+F4 reached the program, which then saved the main window's
        // own rectangle, not an icon's.
        const e2e::JsonValue* last = r.last("action");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text("text"), "key alt+F4");
        EXPECT_EQ(shell::read_file(box.program_dir / "VISTRUM.INI"), shell::ini_bytes(kMainRect));
        const e2e::JsonValue* alive = r.events.back().get("alive");
        ASSERT_NE(alive, nullptr);
        EXPECT_EQ(alive->integer("windows"), 0);  // the icon's menu is gone too
    }
}

}  // namespace
