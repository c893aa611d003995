// `vistrum --compare OLD.json NEW.json`: two reports of --run --json side by
// side. Per benchmark: the old and new median fine time, the ratio new/old,
// whether the difference is beyond the noise of the two runs (their min..max
// ranges do not overlap), and whether the drawing differs at the same client
// size. The reports must hold the same benchmarks in the same order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/json_reader.h"

namespace host {

// One benchmark of a report, as --compare reads it.
struct ReportEntry {
    std::string name;
    int command = 0;
    bool has_result = false;
    std::optional<double> total_us, total_us_min, total_us_max;
    std::string drawing;  // "" when the report has none
    int client_width = 0;
    int client_height = 0;
};

// The benchmarks of a parsed report. False with a one-line reason.
bool read_report_entries(const JsonValue& report, std::vector<ReportEntry>& out, std::string& error);

struct Comparison {
    std::string name;
    std::optional<double> old_us, new_us;
    std::optional<double> ratio;  // new / old
    bool beyond_noise = false;    // the two min..max ranges do not overlap
    enum class Drawing { Same, Differs, OtherSize, Unknown } drawing = Drawing::Unknown;
};

// Pairs the entries. False with a one-line reason when the reports do not
// hold the same benchmarks.
bool compare_entries(const std::vector<ReportEntry>& old_entries, const std::vector<ReportEntry>& new_entries,
                     std::vector<Comparison>& out, std::string& error);

// The comparison table, and one line for each drawing that differs.
std::string format_comparison(const std::vector<Comparison>& rows);

// The whole command: reads both files, prints the comparison, writes the
// chart of the ratios to `svg_path` unless it is empty. Returns the exit
// code: 0, or 2 for an unreadable or mismatched file (one line on stderr).
int compare_reports(const std::string& old_path, const std::string& new_path, const std::string& svg_path);

}  // namespace host
