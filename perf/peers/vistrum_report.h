// Vistrum's own figures: `vistrum --run --json --repeat=N` in folders of its
// own (a fresh program folder with the test bitmap, a fresh Windows
// directory), read back from its JSON report.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace peers {

struct VistrumRow {
    int command = 0;
    std::string name;  // the menu name, UTF-8
    bool has_result = false;
    double ms = 0;  // the median total: total_us / 1000 when reported, else total_ms
    int client_width = 0;
    int client_height = 0;
};

struct VistrumReport {
    bool ok = false;
    std::string error;         // why there is no report
    bool fine_times = false;   // the report had total_us
    std::vector<VistrumRow> rows;

    const VistrumRow* row(int command) const;
};

// Runs the report with `options` added (e.g. "--display=x11") and the
// variables of `environment` set.
VistrumReport run_vistrum_report(int repeats, const std::vector<std::string>& options,
                                 const std::vector<std::pair<std::string, std::string>>& environment);

// Reads the JSON report (exposed for its own test of the fallback).
VistrumReport read_vistrum_report(const std::string& json);

}  // namespace peers
