// The report's arithmetic and its two forms, the table and the JSON object.
#include "platform/host/run_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/concat.h"
#include "platform/host/drawing_hash.h"
#include "platform/host/journal.h"

namespace host {
namespace {

constexpr std::string_view kColumnGap = "   ";

// The columns and the cells of row_cells are matched by index alone. A column added, moved or made
// to depend on `repeat` in one place must change the same way in the other.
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
    // The std::min keeps the unsigned subtraction from wrapping when the cell is wider than the
    // column; such a cell is written whole. A width of 0 thus means no padding.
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

std::string optional_us(const std::optional<int64_t>& ns) { return ns ? microseconds_text(*ns) : "-"; }

// Nanoseconds per operation with one decimal.
std::string per_operation_ns_text(int64_t ns, long long operations) {
    // Callers check that operations is above 0 before they come here. 1234567 ns over 10000
    // operations gives "123.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ns) / static_cast<double>(operations));
    return text;
}

// The cells of one row; a row without a result has its name and "no result".
std::vector<std::string> row_cells(const RunRow& row, int repeat) {
    const std::optional<RunSummary> s = summarize(row, repeat);
    // This two-cell row is recognised by its length: format_report_table compares the cell count
    // with the column count, which is 10 for a single run and 14 with repeats.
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
    cells.push_back(optional_us(s->fine_median_ns));
    if (repeat > 1) {
        cells.push_back(optional_us(s->fine_min_ns));
        cells.push_back(optional_us(s->fine_max_ns));
    }
    cells.push_back(s->fine_median_ns && s->median.operations > 0
                        ? per_operation_ns_text(*s->fine_median_ns, s->median.operations)
                        : "-");
    // Three cases: the hash when the repeats agree, "differs" when they do not, and a dash when
    // none of them has a drawing.
    cells.push_back(s->drawing ? hash_text(*s->drawing) : (s->drawings_differ ? "differs" : "-"));
    cells.push_back(s->noisy ? "noisy" : "");
    return cells;
}

// microseconds_text yields a bare decimal such as 12.3, which is a valid JSON number and so goes
// in without quotes. --compare reads it back as a number and takes null for not measured.
std::string json_number_or_null(const std::optional<int64_t>& ns) { return ns ? microseconds_text(*ns) : "null"; }

std::string json_list(const std::vector<std::string>& words) {
    std::string out = "[";
    for (size_t i = 0; i < words.size(); ++i) out += concat({i > 0 ? "," : "", json_quote(words[i])});
    return out + "]";
}

// A run of members without braces and with a trailing comma: format_report_json puts it between
// its "{" and "size", so it cannot stand alone or come last.
std::string machine_json(const RunReport& report) {
    const RunMachine& m = report.machine;
    return concat({"\"version\":", json_quote(m.version), ",\"build\":{\"type\":", json_quote(m.build_type),
                   ",\"compiler\":", json_quote(m.compiler), "},\"cpu\":{\"model\":", json_quote(m.cpu_model),
                   ",\"cores\":", std::to_string(m.cores), "},\"screen\":{\"size\":", json_quote(m.screen),
                   ",\"format\":", json_quote(m.screen_format), "},\"display\":", json_quote(m.display),
                   ",\"driver\":", json_quote(m.driver), ",\"date\":", json_quote(m.date), ",\"command_line\":", json_list(m.command_line), ","});
}

std::string trimmed_line(std::string line) {
    // Left-aligned cells and the often empty last column leave blanks at the end. For a line of
    // blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    return line;
}

}  // namespace

// A row counts only with exactly `repeat` readings. A run that stopped early therefore shows "no
// result" for an incomplete benchmark instead of figures from fewer repeats.
std::optional<RunSummary> summarize(const RunRow& row, int repeat) {
    if (repeat < 1 || row.readings.size() != static_cast<size_t>(repeat)) return std::nullopt;
    std::vector<const RunReading*> sorted;
    for (const RunReading& r : row.readings) sorted.push_back(&r);
    // The sort moves pointers into row.readings, not the readings. Being stable, it keeps equal
    // times in the order they were run, so the same readings give the same median.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RunReading* a, const RunReading* b) { return a->total_ms < b->total_ms; });
    RunSummary s;
    // The lower middle for an even count: of 5, 6, 8 and 9 ms, index 1 gives 6. No average is
    // taken, so the operations, the time and the client size shown together come from one real
    // reading.
    s.median = *sorted[(sorted.size() - 1) / 2];
    s.min_ms = sorted.front()->total_ms;
    s.max_ms = sorted.back()->total_ms;

    std::vector<int64_t> fine;
    for (const RunReading& r : row.readings) {
        if (r.fine_ns) fine.push_back(*r.fine_ns);
    }
    // All or nothing: if one repeat lacks its fine time, the three fine figures stay empty and the
    // row is not marked noisy.
    if (fine.size() == row.readings.size()) {
        // Sorted apart from the whole milliseconds, so the fine median may come from another
        // repeat than s.median.
        std::sort(fine.begin(), fine.end());
        s.fine_median_ns = fine[(fine.size() - 1) / 2];
        s.fine_min_ns = fine.front();
        s.fine_max_ns = fine.back();
        // The spread is the slowest time over the fastest. A fastest time of 0 cannot be divided
        // by; then any slower repeat makes the row noisy.
        s.noisy = fine.front() > 0 ? static_cast<double>(fine.back()) / static_cast<double>(fine.front()) > kNoisySpread
                                   : fine.back() > 0;
    }
    // The optionals themselves are compared, so one repeat with a hash and one without count as
    // differing. If no repeat has a hash they agree, and `drawing` stays empty.
    const std::optional<uint64_t> first = row.readings.front().drawing;
    s.drawings_differ = std::any_of(row.readings.begin(), row.readings.end(),
                                    [&](const RunReading& r) { return r.drawing != first; });
    if (!s.drawings_differ) s.drawing = first;
    return s;
}

// True for a report without rows, as all_of is over an empty range.
bool every_row_has_result(const RunReport& report) {
    return std::all_of(report.rows.begin(), report.rows.end(),
                       [&](const RunRow& row) { return summarize(row, report.repeat).has_value(); });
}

OpsPerSecond ops_per_second(long long operations, long long total_ms) {
    OpsPerSecond out;
    // A negative total leaves the value empty, which becomes "-" in the table and null in the
    // JSON.
    if (total_ms < 0) return out;
    if (total_ms == 0) {
        // 0 ms is reckoned as 1 ms, and at_least marks the figure as a lower bound.
        out.value = operations * 1000;
        out.at_least = true;
    } else {
        // Multiplying first keeps the precision; the division then drops the fraction: 10000
        // operations in 3 ms give 3333333.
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
    columns.push_back({"client", false, 7});
    columns.push_back({"total us", true, 9});
    if (report.repeat > 1) {
        columns.push_back({"min us", true, 9});
        columns.push_back({"max us", true, 9});
    }
    columns.push_back({"ns/op", true, 8});
    columns.push_back({"drawing", false, 16});
    columns.push_back({"", false, 0});  // "noisy"

    std::vector<std::vector<std::string>> rows;
    for (const RunRow& row : report.rows) rows.push_back(row_cells(row, report.repeat));
    std::vector<size_t> widths;
    // The widths need every row's cells, so all rows are built before the header is written.
    for (size_t c = 0; c < columns.size(); ++c) {
        size_t width = std::max(columns[c].min_width, display_width(columns[c].header));
        for (const auto& cells : rows) {
            // A row without a result spans the columns after its name.
            if (cells.size() == columns.size()) width = std::max(width, display_width(cells[c]));
        }
        widths.push_back(width);
    }

    std::string out = format_machine_line(report);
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
            // The last cell of a short row is written unpadded and left-aligned; otherwise "no
            // result" would be fitted into the right-aligned "operations" column.
            const bool spans = cells.size() != columns.size() && c + 1 == cells.size();
            pad_to(line, cells[c], spans ? 0 : widths[c], !spans && columns[c].right_aligned);
        }
        out += trimmed_line(line);
    }
    return out;
}

std::string format_report_json(const RunReport& report) {
    std::string out = concat({"{", machine_json(report), "\"size\":", json_quote(report.size),
                              ",\"repeat\":", std::to_string(report.repeat), ",\"warmup\":",
                              report.warmup ? "true" : "false", ",\"benchmarks\":["});
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const RunRow& row = report.rows[i];
        if (i > 0) out += ',';
        out += concat({"{\"name\":", json_quote(row.benchmark->name), ",\"command\":",
                       std::to_string(row.benchmark->command)});
        const std::optional<RunSummary> s = summarize(row, report.repeat);
        if (!s) {
            // read_report_entries looks for exactly this null to tell a benchmark without a
            // result. The name and command are still written, so the pairing by position holds.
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
                       std::to_string(m.client_width), ",", std::to_string(m.client_height), "]"});
        // The total_us figures are microseconds with one decimal, but per_operation_ns is in
        // nanoseconds. It needs a fine median and more than 0 operations, else it is null.
        out += concat({",\"total_us\":", json_number_or_null(s->fine_median_ns), ",\"total_us_min\":",
                       json_number_or_null(s->fine_min_ns), ",\"total_us_max\":", json_number_or_null(s->fine_max_ns),
                       ",\"per_operation_ns\":",
                       s->fine_median_ns && m.operations > 0 ? per_operation_ns_text(*s->fine_median_ns, m.operations)
                                                             : "null",
                       ",\"noisy\":", s->noisy ? "true" : "false", ",\"drawing\":",
                       s->drawing ? json_quote(hash_text(*s->drawing)) : "null", "}"});
    }
    out += "]}\n";
    return out;
}

}  // namespace host

namespace host {

std::string microseconds_text(int64_t ns) {
    // Rounded half away from zero to a tenth of a microsecond (100 ns).
    const int64_t tenths = (ns >= 0 ? ns + 50 : ns - 50) / 100;
    // Division truncates toward zero and the remainder takes the sign of `tenths`. For -250 ns,
    // tenths is -3, whole 0 and tenth -3: the 0 has lost the sign, so the "-" is added by hand for
    // "-0.3". For -1250 ns the whole part -1 carries it, giving "-1.3".
    const int64_t whole = tenths / 10;
    const int64_t tenth = tenths % 10;
    return concat({tenths < 0 && whole == 0 ? "-" : "", std::to_string(whole), ".",
                   std::to_string(tenth < 0 ? -tenth : tenth)});
}

std::string format_machine_line(const RunReport& report) {
    const RunMachine& m = report.machine;
    std::string command;
    // The words are joined without quoting, so an argument with a blank in it looks like two here;
    // the JSON list keeps them apart.
    for (const std::string& word : m.command_line) command += concat({command.empty() ? "" : " ", word});
    const std::string rounds =
        concat({std::to_string(report.repeat), report.repeat == 1 ? " run" : " runs", " each",
                report.warmup ? " after a warm-up round" : ", no warm-up"});
    return concat({"# vistrum ", m.version, " (", m.build_type, ", ", m.compiler, ") on ", m.cpu_model, " (",
                   std::to_string(m.cores), " cores), screen ", m.screen, " ", m.screen_format, " ", m.display,
                   ", driver ", m.driver, ", ", m.date, "; ", rounds, "; ", command, "\n"});
}

}  // namespace host
