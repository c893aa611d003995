// What a closed menu leaves on the screen, through the real program and its
// snapshots: the menu's pixels go back at once, so a benchmark chosen from
// the menu draws where the menu was, and the size loop starts on a screen
// without the system menu's picture.
#include <gtest/gtest.h>

#include "platform/display/png_file.h"
#include "tests/e2e/vistrum_run.h"

namespace {

struct Picture {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

Picture read_picture(const std::filesystem::path& path) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(display::read_png_file(path.c_str(), picture.pixels, picture.width, picture.height, error)) << error;
    return picture;
}

// The pixels that differ outside `skip` ([l, t, r, b]), as "x,y" of the
// first one and the count, or "none".
std::string difference(const Picture& a, const Picture& b, const std::vector<int>& skip) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    std::size_t count = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (skip.size() == 4 && x >= skip[0] && x < skip[2] && y >= skip[1] && y < skip[3]) continue;
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i]) continue;
            if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count == 0 ? "none" : std::to_string(count) + " from " + first;
}

// The rectangle of the result dialog when it was shown.
std::vector<int> dialog_rect(const e2e::RunResult& r) {
    const e2e::JsonValue* open = r.first("dialog-open");
    if (open == nullptr) return {};
    for (const e2e::JsonValue* e : r.events_named("window-show")) {
        if (e->integer("hwnd") != open->integer("hwnd") || e->get("rect") == nullptr) continue;
        std::vector<int> rect;
        for (const e2e::JsonValue& v : e->get("rect")->array) rect.push_back(static_cast<int>(v.number));
        return rect;
    }
    return {};
}

e2e::RunResult run(e2e::Sandbox& box, const std::string& script) {
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    setup.files = {{"VISTRUM.INI", "[Ixo Benchmarks for Windows]\r\nSize=88,66,528,396\r\n"}};
    setup.script = script;
    return box.run(setup);
}

// The ellipse benchmark started with F4 draws its picture; chosen from the
// menu it draws the same, also where the menu stood, and its result dialog
// opens over the whole picture.
TEST(SavedBits, ABenchmarkChosenFromTheMenuDrawsWhereTheMenuWas) {
    e2e::Sandbox box;
    const e2e::RunResult by_key = run(box, "key F4\nsnapshot f4.png\nkey Return\nkey alt+F4\n");
    ASSERT_EQ(by_key.exit_code, 0) << by_key.err;
    const Picture expected = read_picture(box.snapshot_dir / "f4.png");
    const std::vector<int> dialog = dialog_rect(by_key);
    ASSERT_EQ(dialog.size(), 4u);

    const struct {
        const char* what;
        const char* choose;
    } cases[] = {
        {"Alt, B, K", "key alt\nkey b\nkey k\n"},
        // A click on "Benchmarks" opens the menu, a click on "Kurven" chooses it.
        {"the mouse", "click 207 98\nclick 200 155\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const e2e::RunResult r = run(box, std::string(c.choose) + "snapshot menu.png\nkey Return\nkey alt+F4\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_NE(r.first("dialog-open"), nullptr);
        EXPECT_EQ(dialog_rect(r), dialog);
        // The dialog's own texts hold the measured times, which differ.
        EXPECT_EQ(difference(read_picture(box.snapshot_dir / "menu.png"), expected, dialog), "none");
    }
}

// Sizing with the keyboard from the system menu: when the loop starts, the
// screen is as it was before the menu opened.
TEST(SavedBits, TheSizeLoopStartsWithoutTheSystemMenusPicture) {
    e2e::Sandbox box;
    const e2e::RunResult r = run(box, "snapshot before.png\nkey alt+Space\nkey g\nsnapshot sizing.png\n"
                                      "key Escape\nkey alt+F4\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(difference(read_picture(box.snapshot_dir / "sizing.png"), read_picture(box.snapshot_dir / "before.png"),
                         {}),
              "none");
}

}  // namespace
