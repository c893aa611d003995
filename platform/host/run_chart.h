// Bar charts as SVG files a browser shows: the per-benchmark times of a
// --run, or the new/old ratios of a --compare.
#pragma once

#include <string>
#include <vector>

#include "platform/host/run_report.h"

namespace host {

struct ChartBar {
    std::string label;  // UTF-8
    double value = 0;   // drawn from 0; a bar without a value is left empty
    bool has_value = true;
    std::string text;   // written beside the bar
};

struct BarChart {
    std::string title;
    std::string axis;          // what the values are, under the bars
    std::vector<ChartBar> bars;
    double reference = 0;      // a vertical line at this value (1.0 for ratios); 0 for none
};

// The chart as SVG text.
std::string chart_svg(const BarChart& chart);

// Writes `text` to `path`. False with a one-line reason.
bool write_text_file(const std::string& path, const std::string& text, std::string& error);

// The median fine time of each benchmark of a run, in microseconds.
bool write_run_chart(const RunReport& report, const std::string& path, std::string& error);

}  // namespace host
