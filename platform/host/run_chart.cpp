// The SVG bar chart: one horizontal bar a row, labels on the left, the value
// written at the bar's end, a scale that fits the largest value.
#include "platform/host/run_chart.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/host/concat.h"

namespace host {
namespace {

// The three column widths add up to the picture's width, 700. kTop leaves room for the title and
// for the reference line, which begins 6 above the first bar; kBottom holds the axis text, whose
// baseline is 22 below the last row.
constexpr int kLabelWidth = 130;
constexpr int kBarAreaWidth = 420;
constexpr int kTextWidth = 150;
constexpr int kRowHeight = 24;
constexpr int kBarHeight = 16;
constexpr int kTop = 40;
constexpr int kBottom = 36;

// Works on single bytes. The escaped characters are all ASCII, so the bytes of a multi-byte UTF-8
// character pass through unchanged, and an inserted "&amp;" is not escaped again because only the
// input is scanned.
std::string xml_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

std::string chart_svg(const BarChart& chart) {
    // Starting from the reference keeps its line inside the bar area even when all the bars are
    // shorter.
    double largest = chart.reference;
    for (const ChartBar& bar : chart.bars) {
        if (bar.has_value) largest = std::max(largest, bar.value);
    }
    // Without a positive value or reference there is no scale; 1 keeps x_of from dividing by zero.
    if (largest <= 0) largest = 1;
    const int width = kLabelWidth + kBarAreaWidth + kTextWidth;
    // Three rows give 40 + 3 * 24 + 36 = 148.
    const int height = kTop + kRowHeight * static_cast<int>(chart.bars.size()) + kBottom;
    // Maps a value to an x position: with a largest value of 2.0, the value 1.0 lands at 130 + 0.5
    // * 420 = 340.
    auto x_of = [&](double value) { return kLabelWidth + value / largest * kBarAreaWidth; };

    std::string svg = concat({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", std::to_string(width),
                              "\" height=\"", std::to_string(height), "\" viewBox=\"0 0 ", std::to_string(width), " ",
                              std::to_string(height), "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n",
                              "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n", "<text x=\"8\" y=\"22\" ",
                              "font-size=\"14\" font-weight=\"bold\">", xml_escape(chart.title), "</text>\n"});
    for (size_t i = 0; i < chart.bars.size(); ++i) {
        const ChartBar& bar = chart.bars[i];
        const int y = kTop + kRowHeight * static_cast<int>(i);
        // The label is anchored at its end, 8 left of the bars, so labels of different lengths
        // line up on the right. The offset of 12 sets the text's baseline within the 16 high bar.
        svg += concat({"<text x=\"", std::to_string(kLabelWidth - 8), "\" y=\"", std::to_string(y + 12),
                       "\" text-anchor=\"end\">", xml_escape(bar.label), "</text>\n"});
        // A negative value is drawn as an empty bar, since an SVG rectangle must not have a
        // negative width. Without a value the text moves to the left edge, x = 136.
        const double end = bar.has_value ? x_of(std::max(0.0, bar.value)) : kLabelWidth;
        if (bar.has_value) {
            svg += concat({"<rect x=\"", std::to_string(kLabelWidth), "\" y=\"", std::to_string(y), "\" width=\"",
                           number(end - kLabelWidth), "\" height=\"", std::to_string(kBarHeight),
                           "\" fill=\"#3465a4\"/>\n"});
        }
        svg += concat({"<text x=\"", number(end + 6), "\" y=\"", std::to_string(y + 12), "\">", xml_escape(bar.text),
                       "</text>\n"});
    }
    const int axis_y = kTop + kRowHeight * static_cast<int>(chart.bars.size());
    // Drawn after the bars so that the dashed line stays visible on top of them.
    if (chart.reference > 0) {
        const std::string x = number(x_of(chart.reference));
        svg += concat({"<line x1=\"", x, "\" y1=\"", std::to_string(kTop - 6), "\" x2=\"", x, "\" y2=\"",
                       std::to_string(axis_y), "\" stroke=\"#cc0000\" stroke-dasharray=\"4 3\"/>\n"});
    }
    svg += concat({"<text x=\"", std::to_string(kLabelWidth), "\" y=\"", std::to_string(axis_y + 22), "\">",
                   xml_escape(chart.axis), "</text>\n</svg>\n"});
    return svg;
}

bool write_text_file(const std::string& path, const std::string& text, std::string& error) {
    // An existing file is emptied on opening, so a failed write does not leave the old contents
    // behind.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing comes before the check because buffered text may reach the disk only now; a full
    // disk would otherwise go unnoticed.
    file.close();
    if (!file) {
        error = concat({"cannot write ", path});
        return false;
    }
    return true;
}

bool write_run_chart(const RunReport& report, const std::string& path, std::string& error) {
    BarChart chart;
    chart.title = concat({"vistrum --run at ", report.size, ": median time of each benchmark"});
    chart.axis = concat({"microseconds (", report.machine.cpu_model, ", ", report.machine.date, ")"});
    for (const RunRow& row : report.rows) {
        ChartBar bar;
        bar.label = std::string(row.benchmark->name);
        const std::optional<RunSummary> s = summarize(row, report.repeat);
        // A row without a usable time still gets its bar entry, so the chart keeps one line per
        // benchmark. The text tells a missing summary from one that lacks only the fine time.
        if (s && s->fine_median_ns) {
            // Nanoseconds to microseconds: 1234567 becomes 1234.567.
            bar.value = static_cast<double>(*s->fine_median_ns) / 1000.0;
            bar.text = concat({microseconds_text(*s->fine_median_ns), " us"});
        } else {
            bar.has_value = false;
            bar.text = s ? "no fine time" : "no result";
        }
        chart.bars.push_back(std::move(bar));
    }
    return write_text_file(path, chart_svg(chart), error);
}

}  // namespace host
