// The X11 display driver end to end on a virtual X server, against the
// software driver: the nine benchmarks run and give their results, the
// drawings of the benchmarks the server must draw as we do are the same,
// those of lines, ellipses and stretched copies differ in under 1 % of the
// client area, --compare puts the two reports side by side, and the
// program's windows look the same under both. Skipped without Xvfb.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/png_file.h"
#include "tests/e2e/vistrum_run.h"
#include "tests/e2e/xvfb_test_base.h"

namespace {

namespace fs = std::filesystem;
using e2e::JsonValue;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

struct Picture {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

Picture read_picture(const fs::path& path) {
    Picture p;
    std::string error;
    EXPECT_TRUE(display::read_png_file(path.c_str(), p.pixels, p.width, p.height, error)) << path << ": " << error;
    return p;
}

// The pixels where two pictures of one size differ.
std::vector<std::pair<int, int>> differences(const Picture& a, const Picture& b) {
    std::vector<std::pair<int, int>> out;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.pixels.size() != b.pixels.size()) return out;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) out.emplace_back(static_cast<int>(i % a.width), static_cast<int>(i / a.width));
    }
    return out;
}

JsonValue parse_report(const std::string& text) {
    JsonValue report;
    std::string error;
    EXPECT_TRUE(e2e::parse_json(text, report, error)) << error << "\n" << text;
    return report;
}

const JsonValue* row_named(const JsonValue& report, const std::string& name) {
    const JsonValue* rows = report.get("benchmarks");
    if (rows == nullptr) return nullptr;
    for (const JsonValue& row : rows->array) {
        if (row.text("name") == name) return &row;
    }
    return nullptr;
}

class DriverRun : public e2e::XvfbTest<kScreenWidth, kScreenHeight> {
protected:
    // The options and environment of a run of the X11 driver on the Xvfb.
    e2e::RunSetup x11_setup(std::vector<std::string> options) const {
        e2e::RunSetup setup;
        options.insert(options.end(), {"--display=x11", "--driver=x11"});
        setup.options = std::move(options);
        setup.environment = {{"DISPLAY", s_server->display_name()}};
        return setup;
    }
};

// Where the server draws as GDI does, and where it may draw its own way.
const char* const kSameDrawing[] = {"Rechtecke", "BitBlt", "Scrollen", "Füllen", "Text", "Dialog Boxen"};
const struct {
    const char* name;
    const char* picture;
} kNearDrawing[] = {{"Linien", "linien.png"}, {"Kurven", "kurven.png"}, {"Zoomen", "zoomen.png"}};

TEST_F(DriverRun, TheNineBenchmarksRunThroughTheXServer) {
    e2e::Sandbox soft_box, x11_box;
    e2e::RunSetup soft_setup;
    soft_setup.options = {"--run", "--json"};
    const e2e::RunResult soft = soft_box.run(soft_setup);
    ASSERT_EQ(soft.exit_code, 0) << soft.err;
    const e2e::RunResult x11 = x11_box.run(x11_setup({"--run", "--json"}));
    ASSERT_EQ(x11.exit_code, 0) << x11.err;
    EXPECT_EQ(x11.err, "");
    const JsonValue soft_report = parse_report(soft.out), x11_report = parse_report(x11.out);
    EXPECT_EQ(soft_report.text("driver"), "soft");
    EXPECT_EQ(x11_report.text("driver"), "x11");
    EXPECT_EQ(x11_report.text("display"), "x11");
    EXPECT_NE(x11.out.find("\"driver\":\"x11\""), std::string::npos);

    // Every benchmark gave its result, with the fine time of its stretch.
    const JsonValue* rows = x11_report.get("benchmarks");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->array.size(), 9u);
    for (const JsonValue& row : rows->array) {
        SCOPED_TRACE(row.text("name"));
        EXPECT_GT(row.integer("operations"), 0);
        ASSERT_NE(row.get("total_us"), nullptr);
        EXPECT_EQ(row.get("total_us")->type, JsonValue::Type::Number);
    }
    for (const char* name : kSameDrawing) {
        SCOPED_TRACE(name);
        ASSERT_NE(row_named(soft_report, name), nullptr);
        ASSERT_NE(row_named(x11_report, name), nullptr);
        EXPECT_EQ(row_named(x11_report, name)->text("drawing"), row_named(soft_report, name)->text("drawing"));
    }
    for (const auto& near : kNearDrawing) {
        SCOPED_TRACE(near.name);
        const Picture a = read_picture(soft_box.snapshot_dir / near.picture);
        const Picture b = read_picture(x11_box.snapshot_dir / near.picture);
        ASSERT_GT(a.width * a.height, 0);
        EXPECT_LT(differences(a, b).size() * 100, static_cast<std::size_t>(a.width * a.height));
    }

    // The two reports side by side: a ratio for every benchmark.
    const fs::path soft_json = x11_box.root / "soft.json", x11_json = x11_box.root / "x11.json";
    std::ofstream(soft_json) << soft.out;
    std::ofstream(x11_json) << x11.out;
    e2e::RunSetup compare;
    compare.harness_options = false;
    compare.options = {"--compare", soft_json.string(), x11_json.string()};
    const e2e::RunResult c = x11_box.run(compare);
    ASSERT_EQ(c.exit_code, 0) << c.err;
    EXPECT_NE(c.out.find("old: the soft driver, new: the x11 driver\n"), std::string::npos) << c.out;
    for (const JsonValue& row : rows->array) {
        const std::string name = row.text("name");
        const std::size_t line = c.out.find("\n" + name + " ");
        ASSERT_NE(line, std::string::npos) << name << "\n" << c.out;
        const std::string text = c.out.substr(line + 1, c.out.find('\n', line + 1) - line - 1);
        EXPECT_NE(text.find('.'), std::string::npos) << text;  // the new/old ratio
    }
}

// The main window, a menu, a result dialog: the same under both drivers,
// but for the result's timing digits (the dialog's right-hand column). The
// menu closed puts back the pixels it saved, read from and written to the
// server under the X11 driver: the main window as it was.
TEST_F(DriverRun, TheWindowsLookTheSameUnderBothDrivers) {
    const std::string script =
        "snapshot main.png\nkey alt+B\nsnapshot menu.png\nkey Escape\nkey Escape\nsnapshot closed.png\n"
        "key F3\nsnapshot result.png\nkey Return\nkey alt+F4\n";
    e2e::Sandbox soft_box, x11_box;
    e2e::RunSetup soft_setup;
    soft_setup.script = script;
    const e2e::RunResult soft = soft_box.run(soft_setup);
    ASSERT_EQ(soft.exit_code, 0) << soft.err;
    e2e::RunSetup x11_run = x11_setup({});
    x11_run.script = script;
    const e2e::RunResult x11 = x11_box.run(x11_run);
    ASSERT_EQ(x11.exit_code, 0) << x11.err;
    ASSERT_NE(x11.last("exit"), nullptr);
    EXPECT_EQ(x11.last("exit")->text("driver"), "x11");
    EXPECT_EQ(soft.last("exit")->text("driver"), "soft");

    for (const char* picture : {"main.png", "menu.png", "closed.png"}) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(differences(read_picture(soft_box.snapshot_dir / picture),
                                read_picture(x11_box.snapshot_dir / picture))
                        .empty());
    }
    EXPECT_TRUE(differences(read_picture(x11_box.snapshot_dir / "main.png"),
                            read_picture(x11_box.snapshot_dir / "closed.png"))
                    .empty());
    // The dialog as the journal placed it; its value column lies right of
    // 60 % of its width and above its buttons (the lower third).
    const JsonValue* shown = nullptr;
    for (const JsonValue* e : x11.events_named("window-show")) {
        if (e->integer("hwnd") != x11.first("window-create")->integer("hwnd")) shown = e;
    }
    ASSERT_NE(shown, nullptr);
    const auto& r = shown->get("rect")->array;
    const int left = static_cast<int>(r[0].number), top = static_cast<int>(r[1].number);
    const int right = static_cast<int>(r[2].number), bottom = static_cast<int>(r[3].number);
    const auto digits = differences(read_picture(soft_box.snapshot_dir / "result.png"),
                                    read_picture(x11_box.snapshot_dir / "result.png"));
    for (const auto& [x, y] : digits) {
        ASSERT_TRUE(x >= left + (right - left) * 6 / 10 && x < right && y >= top && y < top + (bottom - top) * 2 / 3)
            << "the result dialog differs at " << x << "," << y << " (dialog " << left << "," << top << "-" << right
            << "," << bottom << ")";
    }
}

// The live window shows the screen the server drew, and keys typed into it
// reach the program, as under the software driver.
TEST_F(DriverRun, TheWindowShowsTheServersDrawingAndTakesKeys) {
    e2e::Sandbox box;
    e2e::RunSetup setup = x11_setup({});
    setup.script = "key alt+B\nsnapshot menu.png\n";
    e2e::Process p = box.start(setup);
    ASSERT_TRUE(p.wait_for_event("snapshot", 60));
    const Window window = e2e::find_window(m_x, "Vistrum", 60);
    ASSERT_NE(window, 0u);
    const Picture snapshot = read_picture(box.snapshot_dir / "menu.png");
    // The presenter copies the screen into the window within a frame or so.
    std::vector<uint32_t> root;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        root = e2e::grab_root(m_x, kScreenWidth, kScreenHeight);
        if (root == snapshot.pixels) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(root == snapshot.pixels);
    // Escape twice closes the menu, Alt+F4 the program.
    for (KeySym key : {XK_Escape, XK_Escape}) {
        e2e::send_key(m_x, window, key, true);
        e2e::send_key(m_x, window, key, false);
    }
    e2e::type_chord(m_x, window, XK_Alt_L, XK_F4);
    const e2e::RunResult r = p.finish();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.first("end-session"), nullptr);  // the program ended by itself
    ASSERT_NE(r.last("exit"), nullptr);
    EXPECT_EQ(r.last("exit")->text("driver"), "x11");
}

// The X11 driver draws into the live window: a headless screen is refused.
TEST(HostDriver, RefusesTheX11DriverOnAHeadlessScreenInOneLine) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--driver=x11", "--display=headless"};
    const e2e::RunResult r = box.run(setup);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err,
              "vistrum: --driver=x11 draws through the X server and needs the x11 display, not --display=headless\n");
    EXPECT_TRUE(r.events.empty());  // no program ran
}

}  // namespace
