// Reading two reports, pairing their benchmarks, and the comparison's table
// and chart.
#include "platform/host/run_compare.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/bounded_file.h"
#include "platform/host/concat.h"
#include "platform/host/run_chart.h"

namespace host {
namespace {

// A report is a few kilobytes; anything much larger is not one.
constexpr long long kMaxReportBytes = 16LL << 20;

// An absent key, a null and a value of another type all come back as nothing, which keeps a time
// that was not measured apart from a measured 0. The report writes null for its fine times when
// one of the repeats had none.
std::optional<double> number_of(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.get(key);
    if (value == nullptr || value->type != JsonValue::Type::Number) return std::nullopt;
    return value->number;
}

bool read_report_file(const std::string& path, std::string& text, std::string& error) {
    // Each outcome other than Ok ends in the same message, which does not say which one it was.
    if (read_bounded_file(path, kMaxReportBytes, text) == BoundedRead::Ok) return true;
    error = concat({"cannot read the report ", path});
    return false;
}

std::string us_text(const std::optional<double>& us) {
    if (!us) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *us);
    return text;
}

const char* drawing_text(Comparison::Drawing drawing) {
    switch (drawing) {
        case Comparison::Drawing::Same: return "same";
        case Comparison::Drawing::Differs: return "differs";
        case Comparison::Drawing::OtherSize: return "other size";
        // Unknown leaves the switch for the dash below, as would a value outside the enumeration.
        case Comparison::Drawing::Unknown: break;
    }
    return "-";
}

// Pads UTF-8 text to a width in characters.
std::string padded(const std::string& text, size_t width, bool right) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "Füllen" has 7 bytes
    // but counts 6, so a width of 14 adds 8 blanks. Text wider than the column is kept whole, and
    // the test before the subtraction keeps the unsigned difference from wrapping.
    size_t chars = 0;
    for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const std::string blanks(width > chars ? width - chars : 0, ' ');
    return right ? blanks + text : text + blanks;
}

}  // namespace

// On false, `out` may still hold the entries read before the bad one, so a caller must not use it
// then.
bool read_report_entries(const JsonValue& report, std::vector<ReportEntry>& out, std::string& error) {
    out.clear();
    const JsonValue* benchmarks = report.get("benchmarks");
    if (report.type != JsonValue::Type::Object || benchmarks == nullptr ||
        benchmarks->type != JsonValue::Type::Array) {
        error = "it is not a report of vistrum --run --json (no \"benchmarks\")";
        return false;
    }
    for (const JsonValue& b : benchmarks->array) {
        ReportEntry e;
        e.name = b.text("name");
        e.command = static_cast<int>(b.integer("command"));
        if (e.name.empty() || e.command == 0) {
            error = "a benchmark has no name or command";
            return false;
        }
        const JsonValue* result = b.get("result");
        // The writer puts "result":null only into a benchmark without a result and leaves the key
        // out otherwise, so an absent key means that there is one.
        e.has_result = result == nullptr || result->type != JsonValue::Type::Null;
        e.total_us = number_of(b, "total_us");
        e.total_us_min = number_of(b, "total_us_min");
        e.total_us_max = number_of(b, "total_us_max");
        e.drawing = b.text("drawing");
        const JsonValue* client = b.get("client");
        // Without a pair here the size stays 0x0. Two reports that both lack it count as equal in
        // size, and their drawings are still compared.
        if (client != nullptr && client->array.size() == 2) {
            e.client_width = static_cast<int>(client->array[0].number);
            e.client_height = static_cast<int>(client->array[1].number);
        }
        out.push_back(std::move(e));
    }
    return true;
}

// Pairs by position, not by searching for a name or id, because a run's list may hold the same
// benchmark more than once. Equal length and equal command ids at each place are therefore
// required before anything is paired; the names are not compared.
bool compare_entries(const std::vector<ReportEntry>& old_entries, const std::vector<ReportEntry>& new_entries,
                     std::vector<Comparison>& out, std::string& error) {
    out.clear();
    bool same_list = old_entries.size() == new_entries.size();
    // Lists of different length start with same_list false, so the loop does not run and cannot
    // index past the shorter one.
    for (size_t i = 0; same_list && i < old_entries.size(); ++i) {
        same_list = old_entries[i].command == new_entries[i].command;
    }
    if (!same_list) {
        error = "the two reports do not hold the same benchmarks in the same order";
        return false;
    }
    for (size_t i = 0; i < old_entries.size(); ++i) {
        const ReportEntry& o = old_entries[i];
        const ReportEntry& n = new_entries[i];
        Comparison c;
        c.name = n.name;
        c.old_us = o.has_result ? o.total_us : std::nullopt;
        c.new_us = n.has_result ? n.total_us : std::nullopt;
        // An old time of 0 leaves the ratio empty instead of dividing by it. Old 200.0 and new
        // 150.0 give 0.75, so below 1 means the new run was faster.
        if (c.old_us && c.new_us && *c.old_us > 0) c.ratio = *c.new_us / *c.old_us;
        if (c.old_us && c.new_us && o.total_us_min && o.total_us_max && n.total_us_min && n.total_us_max) {
            // The comparisons are strict, so ranges that only touch count as overlapping: old 100
            // to 110 against new 110 to 120 is noise, against new 111 to 120 it is not. With a
            // single repeat the minimum equals the maximum, and then any difference in time counts
            // as beyond the noise.
            c.beyond_noise = *n.total_us_min > *o.total_us_max || *n.total_us_max < *o.total_us_min;
        }
        if (!o.drawing.empty() && !n.drawing.empty()) {
            // The size is looked at before the hashes, since client areas of different size say
            // nothing about whether the drawing itself changed.
            if (o.client_width != n.client_width || o.client_height != n.client_height) {
                c.drawing = Comparison::Drawing::OtherSize;
            } else {
                c.drawing = o.drawing == n.drawing ? Comparison::Drawing::Same : Comparison::Drawing::Differs;
            }
        }
        out.push_back(std::move(c));
    }
    return true;
}

std::string format_comparison(const std::vector<Comparison>& rows) {
    std::string out = concat({padded("benchmark", 14, false), padded("old us", 12, true), padded("new us", 12, true),
                              padded("new/old", 10, true), "   beyond noise   drawing\n"});
    for (const Comparison& c : rows) {
        char ratio[32] = "-";
        if (c.ratio) std::snprintf(ratio, sizeof ratio, "%.2f", *c.ratio);
        // The ratio gives the direction only once the ranges are apart: 0.75 reads "faster" then,
        // but "no" when they overlap.
        const std::string noise = c.ratio ? (c.beyond_noise ? (*c.ratio < 1 ? "faster" : "slower") : "no") : "-";
        std::string line = concat({padded(c.name, 14, false), padded(us_text(c.old_us), 12, true),
                                   padded(us_text(c.new_us), 12, true), padded(ratio, 10, true), "   ",
                                   padded(noise, 15, false), drawing_text(c.drawing)});
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    // A second pass, so that these lines follow the whole table instead of breaking up its rows.
    for (const Comparison& c : rows) {
        if (c.drawing == Comparison::Drawing::Differs) out += concat({c.name, ": the drawing differs\n"});
    }
    return out;
}

int compare_reports(const std::string& old_path, const std::string& new_path, const std::string& svg_path) {
    constexpr int kUnreadable = 2;
    std::vector<ReportEntry> entries[2];
    std::string drivers[2];  // who drew each ("" in a report from before drivers)
    const std::string paths[2] = {old_path, new_path};
    for (int i = 0; i < 2; ++i) {
        std::string text;
        std::string error;
        JsonValue report;
        if (!read_report_file(paths[i], text, error)) {
            std::fprintf(stderr, "vistrum: %s\n", error.c_str());
            return kUnreadable;
        }
        // The entries are read only if the parsing succeeded. Whichever step fails has set
        // `error`, and the path in front tells the user which of the two files is meant.
        if (!parse_json(text, report, error) || !read_report_entries(report, entries[i], error)) {
            std::fprintf(stderr, "vistrum: %s: %s\n", paths[i].c_str(), error.c_str());
            return kUnreadable;
        }
        drivers[i] = report.text("driver");
    }
    std::vector<Comparison> rows;
    std::string error;
    if (!compare_entries(entries[0], entries[1], rows, error)) {
        std::fprintf(stderr, "vistrum: %s and %s: %s\n", old_path.c_str(), new_path.c_str(), error.c_str());
        return kUnreadable;
    }
    // The table goes out before the chart is tried, so a chart that cannot be written still leaves
    // the comparison on stdout, though the exit code is then 2 as well.
    std::fputs(format_comparison(rows).c_str(), stdout);
    // A soft report beside an x11 one compares our rasterizer with the X server.
    if (!drivers[0].empty() && !drivers[1].empty() && drivers[0] != drivers[1]) {
        std::printf("old: the %s driver, new: the %s driver\n", drivers[0].c_str(), drivers[1].c_str());
    }
    if (svg_path.empty()) return 0;
    BarChart chart;
    chart.title = "vistrum --compare: new / old median time of each benchmark";
    chart.axis = concat({"ratio new/old (dashed: 1.00)  old: ", old_path, "  new: ", new_path});
    chart.reference = 1.0;
    for (const Comparison& c : rows) {
        ChartBar bar;
        bar.label = c.name;
        bar.has_value = c.ratio.has_value();
        if (c.ratio) {
            char text[48];
            // Only a ratio inside the noise is marked, as in "0.98 (within noise)"; an unmarked
            // one is beyond it.
            std::snprintf(text, sizeof text, "%.2f%s", *c.ratio, c.beyond_noise ? "" : " (within noise)");
            bar.value = *c.ratio;
            bar.text = text;
        } else {
            bar.text = "no result";
        }
        if (c.drawing == Comparison::Drawing::Differs) bar.text += ", the drawing differs";
        chart.bars.push_back(std::move(bar));
    }
    if (!write_text_file(svg_path, chart_svg(chart), error)) {
        std::fprintf(stderr, "vistrum: %s\n", error.c_str());
        return kUnreadable;
    }
    return 0;
}

}  // namespace host
