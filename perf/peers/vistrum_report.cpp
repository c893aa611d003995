// Running vistrum's report and reading its JSON.
#include "perf/peers/vistrum_report.h"

#include <stdlib.h>

#include <filesystem>

#include "perf/peers/child_run.h"
#include "tests/e2e/json_reader.h"
#include "tests/e2e/vistrum_run.h"

namespace peers {
namespace {

namespace fs = std::filesystem;

constexpr int kReportLimitSeconds = 600;  // a safety net, not a measurement

// A program folder with the companion files and a Windows directory, made
// for one run and removed after it.
class RunFolders {
public:
    // mkdtemp replaces the X's of the pattern in place, so m_root takes the name actually created.
    // When it fails, m_root stays empty, which is what made() tests and what keeps the destructor
    // from removing anything.
    RunFolders() {
        std::string pattern = (fs::temp_directory_path() / "vistrum-perf-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        m_root = pattern;
        std::error_code ec;
        fs::create_directories(program(), ec);
        fs::create_directories(windows(), ec);
        for (const char* name : {"VISTRUM.DIB", "VISTRUM.HLP"}) {
            fs::copy_file(e2e::bin_dir() / name, program() / name, fs::copy_options::overwrite_existing, ec);
        }
    }
    ~RunFolders() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        if (!m_root.empty()) fs::remove_all(m_root, ec);
    }
    // The object owns its folder on disk: a copy's destructor would remove the folder while the
    // other object still names it.
    RunFolders(const RunFolders&) = delete;
    RunFolders& operator=(const RunFolders&) = delete;

    bool made() const { return !m_root.empty(); }
    fs::path program() const { return m_root / "program"; }
    fs::path windows() const { return m_root / "windows"; }

private:
    fs::path m_root;
};

}  // namespace

// The pointer leads into `rows`, so it holds only while the report lives and its rows are not
// changed. If a command appears twice, the first row wins; null means that the report has no such
// row.
const VistrumRow* VistrumReport::row(int command) const {
    for (const VistrumRow& r : rows) {
        if (r.command == command) return &r;
    }
    return nullptr;
}

// ok is set only on the last step, so each early return leaves a report with ok false and the
// reason in error.
VistrumReport read_vistrum_report(const std::string& json) {
    VistrumReport report;
    e2e::JsonValue value;
    std::string error;
    if (!e2e::parse_json(json, value, error)) {
        report.error = "the report is not JSON: " + error;
        return report;
    }
    const e2e::JsonValue* benchmarks = value.get("benchmarks");
    if (benchmarks == nullptr || benchmarks->type != e2e::JsonValue::Type::Array) {
        report.error = "the report has no benchmarks";
        return report;
    }
    // True until a row has to fall back to whole milliseconds: one such row clears it for the
    // whole report. A row with neither time leaves it alone and keeps has_result false.
    report.fine_times = true;
    for (const e2e::JsonValue& b : benchmarks->array) {
        VistrumRow row;
        row.command = static_cast<int>(b.integer("command"));
        row.name = b.text("name");
        // The fine time when the report has one (it may be null), else the
        // whole milliseconds the result dialog shows.
        const e2e::JsonValue* micro = b.get("total_us");
        const e2e::JsonValue* milli = b.get("total_ms");
        // The type test matters as well as the null pointer: a total_us of JSON null is present
        // but not a number, and falls through to total_ms. A total_us of 1500 becomes 1.5 ms.
        if (micro != nullptr && micro->type == e2e::JsonValue::Type::Number) {
            row.has_result = true;
            row.ms = micro->number / 1000.0;
        } else if (milli != nullptr && milli->type == e2e::JsonValue::Type::Number) {
            row.has_result = true;
            row.ms = milli->number;
            report.fine_times = false;
        }
        const e2e::JsonValue* client = b.get("client");
        // Without exactly two elements the size stays 0 x 0.
        if (client != nullptr && client->array.size() == 2) {
            row.client_width = static_cast<int>(client->array[0].number);
            row.client_height = static_cast<int>(client->array[1].number);
        }
        report.rows.push_back(row);
    }
    report.ok = true;
    return report;
}

VistrumReport run_vistrum_report(int repeats, const std::vector<std::string>& options,
                                 const std::vector<std::pair<std::string, std::string>>& environment) {
    VistrumReport report;
    // Lives until the function returns, so the folders are still there while the child runs and
    // are removed on every path out.
    RunFolders folders;
    if (!folders.made()) {
        report.error = "cannot make a temporary folder";
        return report;
    }
    // No journal: its writes would fall into the timed stretches.
    std::vector<std::string> argv = {(e2e::bin_dir() / "vistrum").string(), "--program-dir=" + folders.program().string(),
                                     "--windows-dir=" + folders.windows().string()};
    bool display_given = false;
    // rfind with position 0 matches only at the start of the option, so this is a prefix test:
    // "--display=x11" counts, and the headless default is then left out rather than passed beside
    // it.
    for (const std::string& option : options) display_given |= option.rfind("--display", 0) == 0;
    if (!display_given) argv.emplace_back("--display=headless");
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--run", "--json", "--repeat=" + std::to_string(repeats)});
    const ChildResult child = run_child(argv, environment, kReportLimitSeconds);
    if (!child.started) {
        report.error = "cannot start " + argv[0];
    } else if (child.killed) {
        // Exit codes 0 and 3 both go on to the parser, which then decides from the output whether
        // there is a report. The tests run in this order because an exit code means something only
        // for a child that started and was not killed.
        report.error = "vistrum did not finish within " + std::to_string(kReportLimitSeconds) + " s";
    } else if (child.exit_code != 0 && child.exit_code != 3) {
        report.error = "vistrum ended with exit code " + std::to_string(child.exit_code);
    } else {
        // Replaces the whole report, including ok and error.
        report = read_vistrum_report(child.out);
    }
    return report;
}

}  // namespace peers
