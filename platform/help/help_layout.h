// The layout of a topic in the help window: its title, the rule under it,
// an optional notice, and the body's blocks broken into lines for a width.
// Pure: the text is measured by the caller's function, so the layout is the
// same whether a DC or a test measures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace help {

// The width in pixels of Windows-1252 text.
using MeasureText = std::function<int(std::string_view)>;

// Breaks text at blanks into lines no wider than `width`; a word wider than
// the width on its own is cut between characters (at least one a line).
// Runs of blanks count as one. No lines for text of blanks only.
std::vector<std::string> wrap_words(std::string_view text, int width, const MeasureText& measure);

enum class LineStyle { Title, Notice, Body, Link };

struct LaidLine {
    int x = 0;  // from the left of the text area
    int y = 0;  // from the top of the document
    std::string text;
    int width = 0;  // of the text, as measured
    LineStyle style = LineStyle::Body;
    bool bullet = false;  // the first line of a list item: a bullet stands before it
    int link = -1;        // the index into TopicLayout::links of a link's line
};

struct LinkSpot {
    std::size_t target = 0;  // the topic index
    std::size_t first_line = 0;
    std::size_t line_count = 0;
};

struct TopicLayout {
    std::vector<LaidLine> lines;
    std::vector<LinkSpot> links;
    int rule_y = 0;  // the rule under the title
    int height = 0;  // of the whole document
};

struct LayoutMetrics {
    int width = 0;        // of the text area
    int line_height = 16;
    int margin = 8;       // left and right, and above the title
    int indent = 16;      // of list items after their bullet
};

TopicLayout lay_out_topic(const Topic& topic, std::string_view notice, const LayoutMetrics& metrics,
                          const MeasureText& measure);

}  // namespace help
