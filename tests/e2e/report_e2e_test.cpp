// The benchmark report as people who compare machines use it, through the
// real program: fine times that fit the program's milliseconds, the proof of
// the drawing against the expected hashes, --compare and its chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/png_file.h"
#include "tests/e2e/vistrum_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::JsonValue;

// The drawing of every benchmark at the default size (640x480 preset on the
// 1280x1024 screen, client 632x433), as the program draws it today. A change
// to any primitive that alters a pixel changes a hash here: update the table
// only knowingly, with the pictures of --snapshot-dir checked by eye.
const struct {
    const char* name;
    const char* drawing;
    const char* picture;  // under --snapshot-dir
} kExpectedDrawings[] = {
    {"Linien", "bdccecaaf516e5d3", "linien.png"},
    {"Rechtecke", "6915e73cfe25de8c", "rechtecke.png"},
    {"Kurven", "1b6465d579dcbdc4", "kurven.png"},
    {"BitBlt", "ba40df0dd43f0cf4", "bitblt.png"},
    {"Zoomen", "03795140c2ba82a4", "zoomen.png"},
    {"Scrollen", "e52c9670088eb18c", "scrollen.png"},
    {"Füllen", "73f9d40d7ded8df4", "fuellen.png"},
    {"Text", "a00d90b7b1cc658e", "text.png"},
    // The main window's client area as it was before the run, all white:
    // each test dialog puts the screen bits it saved back as it ends.
    {"Dialog Boxen", "77707ad6278d03dc", "dialog-boxen.png"},
};

JsonValue parse_report(const std::string& text) {
    JsonValue report;
    std::string error;
    EXPECT_TRUE(e2e::parse_json(text, report, error)) << error << "\n" << text;
    return report;
}

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(HostReport, EveryBenchmarkGivesItsFineTimeAndTheExpectedDrawing) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--run", "--json", "--repeat=2"};  // the sandbox gives --snapshot-dir
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const JsonValue report = parse_report(r.out);
    EXPECT_EQ(report.text("version"), "1.00");
    EXPECT_EQ(report.get("screen")->text("format"), "xrgb8888");
    EXPECT_EQ(report.text("display"), "headless");
    EXPECT_TRUE(report.get("warmup")->boolean);
    EXPECT_GT(report.get("cpu")->integer("cores"), 0);
    const JsonValue* rows = report.get("benchmarks");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->array.size(), std::size(kExpectedDrawings));
    for (size_t i = 0; i < rows->array.size(); ++i) {
        const JsonValue& row = rows->array[i];
        SCOPED_TRACE(row.text("name"));
        EXPECT_EQ(row.text("name"), kExpectedDrawings[i].name);
        // The same drawing in every repetition, and the one expected.
        EXPECT_EQ(row.text("drawing"), kExpectedDrawings[i].drawing);
        // The fine time of the same stretch fits the program's milliseconds:
        // within 1 ms and one tick period (54.9 ms).
        const JsonValue* us = row.get("total_us");
        ASSERT_NE(us, nullptr);
        ASSERT_EQ(us->type, JsonValue::Type::Number);
        EXPECT_LE(std::abs(us->number / 1000.0 - static_cast<double>(row.integer("total_ms"))), 1.0 + 54.926);
        EXPECT_LE(row.get("total_us_min")->number, us->number);
        EXPECT_LE(us->number, row.get("total_us_max")->number);
        // Both are rounded to a tenth: the total to 100 ns before the division.
        const double operations = row.get("operations")->number;
        EXPECT_NEAR(row.get("per_operation_ns")->number, us->number * 1000.0 / operations, 0.05 + 50.0 / operations);
        // The picture is the client area.
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        std::string error;
        const std::string picture = (box.snapshot_dir / kExpectedDrawings[i].picture).string();
        ASSERT_TRUE(display::read_png_file(picture.c_str(), pixels, width, height, error)) << error;
        EXPECT_EQ(width, row.get("client")->array[0].number);
        EXPECT_EQ(height, row.get("client")->array[1].number);
    }
}

TEST(HostReport, ComparesTwoReportsAndSeesADrawingThatDiffers) {
    e2e::Sandbox box;
    e2e::RunSetup run;
    run.options = {"--run=Linien,Kurven", "--json", "--repeat=2"};
    const e2e::RunResult first = box.run(run);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const fs::path a = box.root / "a.json";
    write_text(a, first.out);

    // The same report twice: ratios of 1.00, no drawing differs, and a chart
    // that renders.
    e2e::RunSetup same;
    same.harness_options = false;
    same.options = {"--compare", "--svg=" + (box.root / "ratios.svg").string(), a.string(), a.string()};
    const e2e::RunResult r = box.run(same);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string header, linien, kurven;
    std::getline(lines, header);
    std::getline(lines, linien);
    std::getline(lines, kurven);
    EXPECT_EQ(header.rfind("benchmark", 0), 0u) << r.out;
    for (const std::string& line : {linien, kurven}) {
        EXPECT_NE(line.find("   1.00   no "), std::string::npos) << line;
        EXPECT_NE(line.find("same"), std::string::npos) << line;
    }
    EXPECT_EQ(r.out.find("the drawing differs"), std::string::npos) << r.out;
    const fs::path png = box.root / "ratios.png";
    const std::string convert = "rsvg-convert '" + (box.root / "ratios.svg").string() + "' -o '" + png.string() + "'";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(display::read_png_file(png.c_str(), pixels, width, height, error)) << error;
    EXPECT_GT(width, 300);
    EXPECT_GT(height, 2 * 24);  // a bar a benchmark

    // A primitive that drew one pixel differently: the comparison says so.
    std::string changed = first.out;
    const size_t at = changed.find("\"drawing\":\"") + 11;
    changed[at] = changed[at] == '0' ? '1' : '0';
    const fs::path b = box.root / "b.json";
    write_text(b, changed);
    e2e::RunSetup differs;
    differs.harness_options = false;
    differs.options = {"--compare", a.string(), b.string()};
    const e2e::RunResult d = box.run(differs);
    ASSERT_EQ(d.exit_code, 0) << d.err;
    EXPECT_NE(d.out.find("Linien: the drawing differs"), std::string::npos) << d.out;
    EXPECT_EQ(d.out.find("Kurven: the drawing differs"), std::string::npos) << d.out;
}

TEST(HostReport, ShowsOneProgressLineOnATerminalOnly) {
    // `script` (util-linux) gives the run a terminal; what the terminal
    // shows is the progress line, rewritten in place and cleared at the end.
    e2e::Sandbox box;
    const std::string command = "script -qec \"'" + (e2e::bin_dir() / "vistrum").string() +
                                "' --run=Linien --repeat=2 --program-dir='" + box.program_dir.string() +
                                "' --windows-dir='" + box.windows_dir.string() + "' >/dev/null\" /dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shown.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << shown;
    const std::string rewrite = "\r\033[K";
    EXPECT_EQ(shown, rewrite + "vistrum: Linien: benchmark 1 of 1, warm-up" + rewrite +
                         "vistrum: Linien: benchmark 1 of 1, repeat 1 of 2" + rewrite +
                         "vistrum: Linien: benchmark 1 of 1, repeat 2 of 2" + rewrite);
    // Elsewhere (the other tests' runs write stderr to a file) nothing is printed.
    e2e::RunSetup setup;
    setup.options = {"--run=Linien", "--repeat=2"};
    EXPECT_EQ(box.run(setup).err, "");
}

TEST(HostReport, RefusesReportsItCannotCompare) {
    e2e::Sandbox box;
    write_text(box.root / "one.json", "{\"benchmarks\":[{\"name\":\"Linien\",\"command\":2100,\"total_us\":5.0}]}\n");
    write_text(box.root / "other.json", "{\"benchmarks\":[{\"name\":\"Kurven\",\"command\":2300,\"total_us\":5.0}]}\n");
    write_text(box.root / "broken.json", "{\"benchmarks\":[\n");
    const struct {
        const char* what;
        std::vector<std::string> files;
        const char* message_part;
    } cases[] = {
        {"a missing file", {"missing.json", "one.json"}, "cannot read the report"},
        {"a folder", {".", "one.json"}, "cannot read the report"},
        {"not JSON", {"one.json", "broken.json"}, "broken.json"},
        {"other benchmarks", {"one.json", "other.json"}, "do not hold the same benchmarks"},
        {"one file", {"one.json"}, "needs two report files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::RunSetup setup;
        setup.harness_options = false;
        setup.options = {"--compare"};
        for (const std::string& f : c.files) setup.options.push_back((box.root / f).string());
        const e2e::RunResult r = box.run(setup);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message_part), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
