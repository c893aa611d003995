// The report of `--run`: what was read from each result dialog, gathered per
// benchmark over the repetitions, and printed as an aligned table or as one
// JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/run_benchmarks.h"

namespace host {

// One result dialog as the user read it.
struct RunReading {
    long long operations = 0;
    long long total_ms = 0;     // signed: a run across midnight can show less than 0
    std::string per_operation;  // the dialog's text, e.g. "0.13 ms" (UTF-8)
    int client_width = 0;       // the main window's client area when it was read
    int client_height = 0;
    std::optional<uint64_t> drawing;  // the hash of the client area as the dialog opened
    std::optional<int64_t> fine_ns;   // the same stretch as total_ms, by the host's clock
};

// Where a report was made, so that two can be told apart (run_machine.cpp).
struct RunMachine {
    std::string version;     // the program's
    std::string build_type;  // Release, Debug, ...
    std::string compiler;    // "gcc 12.2.0"
    std::string cpu_model;
    int cores = 0;
    std::string screen;         // "1280x1024"
    std::string screen_format;  // "xrgb8888"
    std::string display;        // "headless" or "x11"
    std::string driver;         // who drew: "soft" or "x11"
    std::string date;           // UTC, ISO 8601: "2026-12-22T10:00:00Z"
    std::vector<std::string> command_line;  // the host's arguments, the executable first
};

struct RunRow {
    const RunBenchmark* benchmark = nullptr;
    std::vector<RunReading> readings;  // one per repetition that showed a result
};

struct RunReport {
    std::string size;  // the preset picked, "640x480"
    int repeat = 1;
    bool warmup = false;  // an untimed round of every benchmark came first
    RunMachine machine;
    std::vector<RunRow> rows;  // in the order asked for
};

// A row's figures over its repetitions: the reading of the median run (the
// lower middle one of an even count, so that it is a run that happened),
// with the smallest and largest total.
struct RunSummary {
    RunReading median;
    long long min_ms = 0;
    long long max_ms = 0;
    // The fine times' median (the lower middle one), smallest and largest;
    // only when every repetition has one.
    std::optional<int64_t> fine_median_ns, fine_min_ns, fine_max_ns;
    bool noisy = false;  // the fine times' max / min above kNoisySpread
    // The drawing's hash when every repetition drew the same; nothing when
    // one has none or they differ (then drawings_differ is set).
    std::optional<uint64_t> drawing;
    bool drawings_differ = false;
};

// Repetitions spread wider than this (max / min) are marked noisy.
inline constexpr double kNoisySpread = 1.2;

// Nothing when the row has no result: some repetition showed no result dialog.
std::optional<RunSummary> summarize(const RunRow& row, int repeat);

// True when every row has a result.
bool every_row_has_result(const RunReport& report);

// Operations per second as an integer, ops * 1000 / total ms. With 0 ms it is
// ops * 1000 and `at_least` is set; with a negative total there is none.
struct OpsPerSecond {
    std::optional<long long> value;
    bool at_least = false;
};
OpsPerSecond ops_per_second(long long operations, long long total_ms);

// One line about the machine and the run (format_machine_line), one header
// line and one line per row, columns aligned (by characters, not bytes);
// with repeat > 1 there are min and max columns after each total, and a
// noisy row says so at its end.
std::string format_report_table(const RunReport& report);
std::string format_machine_line(const RunReport& report);

// Microseconds with one decimal ("1234.5"), from nanoseconds.
std::string microseconds_text(int64_t ns);

// The report as one JSON object on one line (fields: README.md).
std::string format_report_json(const RunReport& report);

}  // namespace host
