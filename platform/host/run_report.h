// The report of `--run`: what was read from each result dialog, gathered per
// benchmark over the repetitions, and printed as an aligned table or as one
// JSON object.
#pragma once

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
};

struct RunRow {
    const RunBenchmark* benchmark = nullptr;
    std::vector<RunReading> readings;  // one per repetition that showed a result
};

struct RunReport {
    std::string size;  // the preset picked, "640x480"
    int repeat = 1;
    std::vector<RunRow> rows;  // in the order asked for
};

// A row's figures over its repetitions: the reading of the median run (the
// lower middle one of an even count, so that it is a run that happened),
// with the smallest and largest total.
struct RunSummary {
    RunReading median;
    long long min_ms = 0;
    long long max_ms = 0;
};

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

// One header line and one line per row, columns aligned (by characters, not
// bytes); with repeat > 1 there are min and max columns after the total.
std::string format_report_table(const RunReport& report);

// The report as one JSON object on one line (fields: README.md).
std::string format_report_json(const RunReport& report);

}  // namespace host
