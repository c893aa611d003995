// Start-up placement: the saved rectangle read from the initialisation file
// (or the file WIN.INI names) and fitted into the screen.
#include "tests/app/shell_fixture.h"

namespace {

// Runs the program on a 640 x 480 screen with the given initialisation file
// (none when empty), closes it at once and returns the main window's rect.
std::string created_rect(const std::string& ini, e2e::RunResult* result = nullptr) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    if (!ini.empty()) setup.files = {{"VISTRUM.INI", ini}};
    setup.script = "key alt+F4\n";
    e2e::RunResult r = box.run(setup);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const e2e::JsonValue* create = shell::main_window_create(r);
    std::string rect = create ? shell::rect_text(create->get("rect")) : "(no window)";
    // Closed at once, the window saves the rectangle it was created with.
    EXPECT_EQ(shell::read_file(box.program_dir / "VISTRUM.INI"), shell::ini_bytes(rect));
    if (result) *result = std::move(r);
    return rect;
}

TEST(StartupPlacement, NoFileGivesTheDefaultPlacementAndTheMainTitle) {
    e2e::RunResult r;
    const std::string rect = created_rect("", &r);
    const e2e::JsonValue* create = shell::main_window_create(r);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text("title"), shell::kMainTitle);
    // The default placement lies on the screen and is not empty.
    const e2e::JsonValue* rc = create->get("rect");
    ASSERT_EQ(rc->array.size(), 4u);
    EXPECT_GE(rc->array[0].number, 0);
    EXPECT_GE(rc->array[1].number, 0);
    EXPECT_LE(rc->array[2].number, 640);
    EXPECT_LE(rc->array[3].number, 480);
    EXPECT_LT(rc->array[0].number, rc->array[2].number);
    EXPECT_LT(rc->array[1].number, rc->array[3].number);
    shell::expect_nothing_alive(r);
}

TEST(StartupPlacement, StoredRectanglesAreFittedIntoTheScreen) {
    const std::string default_rect = created_rect("");
    const struct {
        const char* size;
        std::string expected;
    } cases[] = {
        // A rectangle inside the screen is used as it is.
        {"88,66,528,396", "88,66,528,396"},
        // Three fields: bottom stays 0, the rectangle is empty: default placement.
        {"10,20,300", default_rect},
        // Three fields with a negative corner: width 310, height 10, pulled to 0,0.
        {"-10,-10,300", "0,0,310,10"},
        // Wider and taller than the screen: the whole screen.
        {"0,0,900,500", "0,0,640,480"},
        // 900 wide at 300 on a 640 screen: x 0, width 640.
        {"300,10,1200,200", "0,10,640,200"},
        // Hanging over the right and bottom edges: moved back in.
        {"600,400,800,600", "440,280,640,480"},
        // A negative left edge is pulled to 0.
        {"-50,30,150,230", "0,30,200,230"},
        // Wider than 16 bits hold (60000): fitted to the screen, not wrapped to a negative width.
        {"-30000,0,30000,100", "0,0,640,100"},
        // The same for the height.
        {"0,-30000,100,30000", "0,0,100,480"},
        // Not a rectangle at all: the default placement.
        {"junk", default_rect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(created_rect(shell::ini_with_size(c.size)), c.expected);
    }
}

TEST(StartupPlacement, WinIniOptionsMovesTheFileForReadingAndWriting) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    setup.win_ini = "[Ixo Benchmarks for Windows]\r\nOptions=C:\\SAVED\\PLACE.INI\r\n";
    std::filesystem::create_directories(box.program_dir / "SAVED");
    setup.files = {{"SAVED/PLACE.INI", shell::ini_with_size("20,30,420,330")},
                  {"VISTRUM.INI", shell::ini_with_size("1,2,3,4")}};
    setup.script = "key alt+F4\n";
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const e2e::JsonValue* create = shell::main_window_create(r);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(shell::rect_text(create->get("rect")), "20,30,420,330");
    EXPECT_EQ(shell::read_file(box.program_dir / "SAVED/PLACE.INI"), shell::ini_bytes("20,30,420,330"));
    // The file beside the program is neither read nor written.
    EXPECT_EQ(shell::read_file(box.program_dir / "VISTRUM.INI"), shell::ini_with_size("1,2,3,4"));
}

}  // namespace
