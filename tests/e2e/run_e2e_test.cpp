// `vistrum --run`: the benchmark report through the real program. Times are
// never checked, only how they relate (min <= median <= max).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/e2e/vistrum_run.h"

namespace {

using e2e::JsonValue;

// The report of a --run --json, parsed; fails the test when stdout is not one
// JSON object on one line.
JsonValue run_json(const e2e::RunResult& r) {
    JsonValue report;
    std::string error;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_TRUE(e2e::parse_json(r.out, report, error)) << error << "\n" << r.out;
    return report;
}

const std::vector<JsonValue>& rows_of(const JsonValue& report) {
    static const std::vector<JsonValue> kNone;
    const JsonValue* rows = report.get("benchmarks");
    return rows != nullptr ? rows->array : kNone;
}

std::pair<long long, long long> client_of(const JsonValue& row) {
    const JsonValue* client = row.get("client");
    if (client == nullptr || client->array.size() != 2) return {-1, -1};
    return {static_cast<long long>(client->array[0].number), static_cast<long long>(client->array[1].number)};
}

// The result dialogs opened, in order (the dialog box benchmark's own test
// dialogs left out).
std::vector<std::string> dialog_templates(const e2e::RunResult& r) {
    std::vector<std::string> out;
    for (const JsonValue* e : r.events_named("dialog-open"))
        if (e->text("template") != "DialogBenchBox") out.push_back(e->text("template"));
    return out;
}

e2e::RunResult run(std::vector<std::string> options) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = std::move(options);
    return box.run(setup);
}

TEST(HostRunReport, ByDefaultRunsTheBuiltBenchmarksAtTheFirstPresetSize) {
    const e2e::RunResult r = run({"--run", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const JsonValue report = run_json(r);
    EXPECT_EQ(report.text("size"), "640x480");
    EXPECT_EQ(report.integer("repeat"), 1);

    const struct {
        const char* name;
        long long command;
        long long operations;
    } expected[] = {{"Linien", 2100, 10000}, {"Rechtecke", 2200, 2000}, {"Kurven", 2300, 300},
                    {"BitBlt", 2400, 1000},   {"Zoomen", 2500, 100},       {"Scrollen", 2600, 200},
                    {"Füllen", 2700, 256},    {"Text", 2800, 3200},        {"Dialog Boxen", 2900, 10}};
    const auto& rows = rows_of(report);
    ASSERT_EQ(rows.size(), std::size(expected));
    const auto client = client_of(rows[0]);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const JsonValue& row = rows[i];
        EXPECT_EQ(row.text("name"), expected[i].name);
        EXPECT_EQ(row.integer("command"), expected[i].command);
        EXPECT_EQ(row.integer("operations"), expected[i].operations);
        // One run: the median is that run, and so are min and max.
        const long long total = row.integer("total_ms");
        EXPECT_EQ(row.integer("total_ms_min"), total);
        EXPECT_EQ(row.integer("total_ms_max"), total);
        EXPECT_EQ(row.integer("ops_per_second"),
                  total > 0 ? expected[i].operations * 1000 / total : expected[i].operations * 1000);
        EXPECT_EQ(row.get("ops_per_second_at_least")->boolean, total == 0);
        const std::string per = row.text("per_operation");
        EXPECT_EQ(per.substr(per.size() - 3), " ms") << per;
        // Every benchmark drew into the same client area.
        EXPECT_EQ(client_of(row), client);
    }
    // The preset is the window's outer size, so the client area is smaller.
    EXPECT_GT(client.first, 0);
    EXPECT_LT(client.first, 640);
    EXPECT_GT(client.second, 0);
    EXPECT_LT(client.second, 480);

    // The size was picked from the menu before the first benchmark.
    const JsonValue* main = r.first("window-create");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->text("class"), "VistrumWndClass");
    const JsonValue* moved = nullptr;
    for (const JsonValue& e : r.events) {
        if (e.text("event") == "dialog-open") break;
        if (e.text("event") == "window-move" && e.integer("hwnd") == main->integer("hwnd")) moved = &e;
    }
    ASSERT_NE(moved, nullptr);
    const auto& rect = moved->get("rect")->array;
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_EQ(rect[2].number - rect[0].number, 640);
    EXPECT_EQ(rect[3].number - rect[1].number, 480);

    // Each result dialog was read and closed with Return; the program left nothing.
    EXPECT_EQ(dialog_templates(r),
              (std::vector<std::string>{"LineResultBox", "RectangleResultBox", "CurveResultBox", "BitBltResultBox",
                                        "StretchBltResultBox", "ScrollResultBox", "FillResultBox", "TextResultBox",
                                        "DialogResultBox"}));
    for (const JsonValue* end : r.events_named("dialog-end")) EXPECT_EQ(end->integer("result"), 1);
    ASSERT_NE(r.last("exit"), nullptr);
    EXPECT_EQ(r.last("exit")->integer("code"), 0);
    for (const char* kind : {"windows", "dcs", "gdi", "local", "global", "files"}) {
        EXPECT_EQ(r.last("exit")->get("alive")->integer(kind), 0) << kind;
    }
}

TEST(HostRunReport, RunsTheListInItsOrderAtTheSizeAsked) {
    const e2e::RunResult given = run({"--run=Kurven,2100", "--json"});
    ASSERT_EQ(given.exit_code, 0) << given.err;
    const JsonValue given_report = run_json(given);
    const auto& rows = rows_of(given_report);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("name"), "Kurven");
    EXPECT_EQ(rows[1].text("name"), "Linien");
    EXPECT_EQ(dialog_templates(given), (std::vector<std::string>{"CurveResultBox", "LineResultBox"}));

    // A larger preset: the frame stays the same, so the client area grows by
    // the difference of the outer sizes.
    const e2e::RunResult larger = run({"--run=Linien", "--json", "--size=800x600"});
    ASSERT_EQ(larger.exit_code, 0) << larger.err;
    const JsonValue report = run_json(larger);
    EXPECT_EQ(report.text("size"), "800x600");
    ASSERT_EQ(rows_of(report).size(), 1u);
    const auto small = client_of(rows[1]);
    const auto large = client_of(rows_of(report)[0]);
    EXPECT_EQ(large.first - small.first, 800 - 640);
    EXPECT_EQ(large.second - small.second, 600 - 480);
}

TEST(HostRunReport, RepeatsEachBenchmarkAndGivesMedianMinAndMax) {
    const e2e::RunResult r = run({"--run=Kurven", "--json", "--repeat=3"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const JsonValue report = run_json(r);
    EXPECT_EQ(report.integer("repeat"), 3);
    ASSERT_EQ(rows_of(report).size(), 1u);
    const JsonValue& row = rows_of(report)[0];
    EXPECT_EQ(row.integer("operations"), 300);
    EXPECT_LE(row.integer("total_ms_min"), row.integer("total_ms"));
    EXPECT_LE(row.integer("total_ms"), row.integer("total_ms_max"));
    // One untimed warm-up run comes first.
    EXPECT_TRUE(report.get("warmup")->boolean);
    EXPECT_EQ(dialog_templates(r), std::vector<std::string>(4, "CurveResultBox"));
}

TEST(HostRunReport, PrintsATableWithAHeaderAndOneRowPerBenchmark) {
    // Without the test bitmap Zoomen runs nothing: no result dialog comes,
    // and the exit code says that a result is missing.
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--run=Linien,Zoomen"};
    setup.companion_files = false;
    const e2e::RunResult r = box.run(setup);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    std::vector<std::string> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // First the line about the machine and the run.
    EXPECT_EQ(lines[0].rfind("# vistrum 1.00 (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("1 run each, no warm-up"), std::string::npos) << lines[0];
    lines.erase(lines.begin());
    const std::string& header = lines[0];
    EXPECT_EQ(header.rfind("benchmark", 0), 0u) << header;
    size_t at = 0;
    for (const char* column : {"operations", "total ms", "per operation", "ops/s", "client", "total us", "ns/op",
                               "drawing"}) {
        const size_t found = header.find(column, at);
        ASSERT_NE(found, std::string::npos) << column;
        at = found;
    }
    EXPECT_EQ(lines[1].rfind("Linien ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" 10000 "), std::string::npos) << lines[1];
    // The client size and the drawing stand under their headers.
    for (const char* column : {"client", "drawing"}) {
        const size_t x = header.find(column);
        ASSERT_LT(x, lines[1].size()) << column;
        EXPECT_EQ(lines[1][x - 1], ' ') << column << ": " << lines[1];
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(lines[1][x]))) << column << ": " << lines[1];
    }
    EXPECT_EQ(lines[2].rfind("Zoomen ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 9), "no result") << lines[2];
    EXPECT_EQ(dialog_templates(r), std::vector<std::string>{"LineResultBox"});
}

TEST(HostRunReport, RefusesWhatCannotRunWithOneLine) {
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::vector<std::pair<std::string, std::string>> environment;
        int exit_code;
        const char* message_part;
    } cases[] = {
        {"unknown name", {"--run=Linien,Kreise"}, {}, 2, "unknown benchmark 'Kreise'"},
        {"with a script", {"--run", "--script=s.txt"}, {}, 2, "takes no --script"},
        {"not a preset", {"--run", "--size=1000x700"}, {}, 2, "--size must be one of the preset sizes"},
        {"no X display", {"--run", "--display=x11"}, {{"DISPLAY", ":9999"}}, 1, "cannot open the X display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.options = c.options;
        setup.environment = c.environment;
        const e2e::RunResult r = box.run(setup);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("vistrum: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message_part), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.events_named("window-create").empty());
    }
}

// The names of a folder's files.
std::set<std::string> file_names(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) out.insert(entry.path().filename().string());
    return out;
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(HostRunReport, LeavesTheUsersSettingsAsItFoundThem) {
    // An installed copy started without naming its folders. One user has
    // a window rectangle in the program's VISTRUM.INI and a WIN.INI; the
    // other has neither file.
    const std::string ini = "[Ixo Benchmarks for Windows]\r\nSize=100,50,500,400\r\n";
    const std::string win_ini = "[Desktop]\r\nWallpaper=none\r\n";
    const struct {
        const char* what;
        bool settings;
    } cases[] = {{"with settings", true}, {"without settings", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Sandbox box;
        e2e::RunSetup setup;
        setup.name_folders = false;
        if (c.settings) {
            setup.files = {{"VISTRUM.INI", ini}};
            setup.win_ini = win_ini;
        }
        setup.options = {"--run=Linien", "--json"};
        const e2e::RunResult r = box.run(setup);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(rows_of(run_json(r)).size(), 1u);

        // The program folder holds what was put there, unchanged.
        std::set<std::string> program = {"vistrum", "VISTRUM.DIB", "VISTRUM.HLP"};
        if (c.settings) program.insert("VISTRUM.INI");
        EXPECT_EQ(file_names(box.program_dir), program);
        if (c.settings) {
            EXPECT_EQ(file_text(box.program_dir / "VISTRUM.INI"), ini);
        }
        // The Windows folder too (beside the instance lock, which is no setting).
        std::set<std::string> windows = {"vistrum.lock"};
        if (c.settings) windows.insert("WIN.INI");
        EXPECT_EQ(file_names(box.windows_dir), windows);
        if (c.settings) {
            EXPECT_EQ(file_text(box.windows_dir / "WIN.INI"), win_ini);
        }
    }
}

TEST(HostRunReport, DoesNotRunBesideAnotherCopy) {
    e2e::Sandbox box;
    e2e::Process first = box.start(e2e::RunSetup{});
    ASSERT_TRUE(first.wait_for_event(""));
    e2e::RunSetup setup;
    setup.options = {"--run"};
    const e2e::RunResult second = box.run(setup);
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("vistrum: another copy of the program runs"), std::string::npos) << second.err;
    first.send_signal(SIGTERM);
    EXPECT_EQ(first.finish().exit_code, 0);
}

}  // namespace
