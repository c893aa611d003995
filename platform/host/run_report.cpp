// The report's arithmetic and its two forms, the table and the JSON object.
#include "platform/host/run_report.h"

#include <algorithm>

#include "platform/host/concat.h"
#include "platform/host/journal.h"

namespace host {
namespace {

constexpr std::string_view kColumnGap = "   ";

struct Column {
    std::string_view header;
    bool right_aligned;
    size_t min_width;  // so that the common figures line up without growing the table
};

// Characters of UTF-8 text (the names hold umlauts).
size_t display_width(std::string_view text) {
    size_t n = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

void pad_to(std::string& line, std::string_view cell, size_t width, bool right) {
    const std::string blanks(width - std::min(width, display_width(cell)), ' ');
    if (right) line += blanks;
    line += cell;
    if (!right) line += blanks;
}

std::string ops_per_second_text(const RunReading& r) {
    const OpsPerSecond ops = ops_per_second(r.operations, r.total_ms);
    if (!ops.value) return "-";
    return concat({ops.at_least ? ">" : "", std::to_string(*ops.value)});
}

std::string client_text(const RunReading& r) {
    return concat({std::to_string(r.client_width), "x", std::to_string(r.client_height)});
}

// The cells of one row; a row without a result has its name and "no result".
std::vector<std::string> row_cells(const RunRow& row, int repeat) {
    const std::optional<RunSummary> s = summarize(row, repeat);
    if (!s) return {std::string(row.benchmark->name), "no result"};
    std::vector<std::string> cells = {std::string(row.benchmark->name), std::to_string(s->median.operations),
                                      std::to_string(s->median.total_ms)};
    if (repeat > 1) {
        cells.push_back(std::to_string(s->min_ms));
        cells.push_back(std::to_string(s->max_ms));
    }
    cells.push_back(s->median.per_operation);
    cells.push_back(ops_per_second_text(s->median));
    cells.push_back(client_text(s->median));
    return cells;
}

std::string trimmed_line(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    return line;
}

}  // namespace

std::optional<RunSummary> summarize(const RunRow& row, int repeat) {
    if (repeat < 1 || row.readings.size() != static_cast<size_t>(repeat)) return std::nullopt;
    std::vector<const RunReading*> sorted;
    for (const RunReading& r : row.readings) sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RunReading* a, const RunReading* b) { return a->total_ms < b->total_ms; });
    RunSummary s;
    s.median = *sorted[(sorted.size() - 1) / 2];
    s.min_ms = sorted.front()->total_ms;
    s.max_ms = sorted.back()->total_ms;
    return s;
}

bool every_row_has_result(const RunReport& report) {
    return std::all_of(report.rows.begin(), report.rows.end(),
                       [&](const RunRow& row) { return summarize(row, report.repeat).has_value(); });
}

OpsPerSecond ops_per_second(long long operations, long long total_ms) {
    OpsPerSecond out;
    if (total_ms < 0) return out;
    if (total_ms == 0) {
        out.value = operations * 1000;
        out.at_least = true;
    } else {
        out.value = operations * 1000 / total_ms;
    }
    return out;
}

std::string format_report_table(const RunReport& report) {
    std::vector<Column> columns = {{"benchmark", false, 12}, {"operations", true, 10}, {"total ms", true, 8}};
    if (report.repeat > 1) {
        columns.push_back({"min ms", true, 6});
        columns.push_back({"max ms", true, 6});
    }
    columns.push_back({"per operation", false, 13});
    columns.push_back({"ops/s", false, 9});  // fits ">10000000": 10000 operations in 0 ms
    columns.push_back({"client", false, 0});

    std::vector<std::vector<std::string>> rows;
    for (const RunRow& row : report.rows) rows.push_back(row_cells(row, report.repeat));
    std::vector<size_t> widths;
    for (size_t c = 0; c < columns.size(); ++c) {
        size_t width = std::max(columns[c].min_width, display_width(columns[c].header));
        for (const auto& cells : rows) {
            // A row without a result spans the columns after its name.
            if (cells.size() == columns.size()) width = std::max(width, display_width(cells[c]));
        }
        widths.push_back(width);
    }

    std::string out;
    std::string line;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) line += kColumnGap;
        pad_to(line, columns[c].header, widths[c], columns[c].right_aligned);
    }
    out += trimmed_line(line);
    for (const auto& cells : rows) {
        line.clear();
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) line += kColumnGap;
            const bool spans = cells.size() != columns.size() && c + 1 == cells.size();
            pad_to(line, cells[c], spans ? 0 : widths[c], !spans && columns[c].right_aligned);
        }
        out += trimmed_line(line);
    }
    return out;
}

std::string format_report_json(const RunReport& report) {
    std::string out = concat({"{\"size\":", json_quote(report.size), ",\"repeat\":", std::to_string(report.repeat),
                              ",\"benchmarks\":["});
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const RunRow& row = report.rows[i];
        if (i > 0) out += ',';
        out += concat({"{\"name\":", json_quote(row.benchmark->name), ",\"command\":",
                       std::to_string(row.benchmark->command)});
        const std::optional<RunSummary> s = summarize(row, report.repeat);
        if (!s) {
            out += ",\"result\":null}";
            continue;
        }
        const RunReading& m = s->median;
        const OpsPerSecond ops = ops_per_second(m.operations, m.total_ms);
        out += concat({",\"operations\":", std::to_string(m.operations), ",\"total_ms\":", std::to_string(m.total_ms),
                       ",\"total_ms_min\":", std::to_string(s->min_ms), ",\"total_ms_max\":",
                       std::to_string(s->max_ms), ",\"per_operation\":", json_quote(m.per_operation),
                       ",\"ops_per_second\":", ops.value ? std::to_string(*ops.value) : "null",
                       ",\"ops_per_second_at_least\":", ops.at_least ? "true" : "false", ",\"client\":[",
                       std::to_string(m.client_width), ",", std::to_string(m.client_height), "]}"});
    }
    out += "]}\n";
    return out;
}

}  // namespace host
