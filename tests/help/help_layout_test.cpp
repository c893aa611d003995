// Word wrapping and topic layout (measured in characters, one unit each),
// and where the help window is placed beside the program.
#include <gtest/gtest.h>

#include "platform/help/help_layout.h"
#include "platform/help/help_placement.h"

namespace {

// Replaces font measuring, so a width is simply a number of bytes and the expected positions can
// be worked out by hand.
int char_count(std::string_view text) { return static_cast<int>(text.size()); }

// In "eins zwei drei" at width 10, "eins zwei" takes 9 and adding " drei" would take 14, so the
// break falls before "drei". The long word is cut every 6 characters; its rest "hiff" and "ab"
// would need 7 together and so stand apart. At width 0 a line still takes one character, without
// which wrapping could never end.
TEST(HelpLayout, WrapsWordsIntoTheWidth) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* what;
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"text that fits stays one line", "eins zwei", 9, {"eins zwei"}},
        {"breaks at the last blank that fits", "eins zwei drei", 10, {"eins zwei", "drei"}},
        {"runs of blanks count as one", "  eins   zwei  ", 20, {"eins zwei"}},
        {"a word wider than the width is cut", "Donaudampfschiff ab", 6, {"Donaud", "ampfsc", "hiff", "ab"}},
        {"a width below one character still makes progress", "abc", 0, {"a", "b", "c"}},
        {"blanks only make no line", "   ", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(help::wrap_words(c.text, c.width, char_count), c.lines);
    }
}

// The expected heights add up from lines of 10. The title runs from 1 to 11 with the rule 4 below
// it, and the notice starts at 21. After that a gap of 5, half a line, separates different blocks:
// 31 + 5 = 36 for the paragraph, 46 + 5 = 51 for the list. Neighbouring list items or links are
// only 2 apart: 71 + 2 = 73, 98 + 2 = 100.
TEST(HelpLayout, LaysOutTitleRuleNoticeAndBlocks) {
    help::Topic topic;
    topic.title = "Titel";
    topic.blocks = {
        {help::Block::Kind::Paragraph, "aaa bbb", 0},
        {help::Block::Kind::ListItem, "ccc ddd", 0},
        {help::Block::Kind::ListItem, "eee", 0},
        {help::Block::Kind::Link, "Ziel", 5},
        {help::Block::Kind::Link, "Zweites langes Ziel", 6},
    };
    help::LayoutMetrics metrics;
    metrics.width = 20;  // less a margin of 1 on each side: 18 for text
    metrics.line_height = 10;
    metrics.margin = 1;
    // A list item starts at 1 + 14 = 15. "ccc ddd" needs 7 of the 4 left, so it wraps, while the
    // same length fits a paragraph's 18.
    metrics.indent = 14;  // leaves 4 for a list item: one word a line
    const help::TopicLayout layout = help::lay_out_topic(topic, "Hinweis", metrics, char_count);

    struct Expected {
        int x, y;
        const char* text;
        help::LineStyle style;
        bool bullet;
        // An index into layout.links, not a topic; -1 marks a line that is no link.
        int link;
    };
    using S = help::LineStyle;
    const Expected expected[] = {
        {1, 1, "Titel", S::Title, false, -1},    // at the margin
        {1, 21, "Hinweis", S::Notice, false, -1},  // after the rule (y 15) and half a line
        {1, 36, "aaa bbb", S::Body, false, -1},
        {15, 51, "ccc", S::Body, true, -1},      // a list item: a bullet, then indented
        {15, 61, "ddd", S::Body, false, -1},     // its second line has no bullet
        {15, 73, "eee", S::Body, true, -1},      // items of one list stand close (2)
        {1, 88, "Ziel", S::Link, false, 0},
        {1, 100, "Zweites langes", S::Link, false, 1},  // a link may wrap; all its lines are the link
        {1, 110, "Ziel", S::Link, false, 1},
    };
    // Stops the test on a different count, as the loop indexes both arrays by the same i.
    ASSERT_EQ(layout.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const help::LaidLine& line = layout.lines[i];
        EXPECT_EQ(line.x, expected[i].x);
        EXPECT_EQ(line.y, expected[i].y);
        EXPECT_EQ(line.text, expected[i].text);
        EXPECT_EQ(line.width, static_cast<int>(line.text.size()));
        EXPECT_EQ(line.style, expected[i].style);
        EXPECT_EQ(line.bullet, expected[i].bullet);
        EXPECT_EQ(line.link, expected[i].link);
    }
    EXPECT_EQ(layout.rule_y, 15);
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[1].target, 6u);
    EXPECT_EQ(layout.links[1].first_line, 7u);
    EXPECT_EQ(layout.links[1].line_count, 2u);
    // The last line starts at 110 and ends at 120; the margin adds 1.
    EXPECT_EQ(layout.height, 121);  // the last line's bottom and the margin
}

// The wanted width is 400 except in the last case, and the window may shrink to 300. A program
// ending at 700 leaves 324 on the right, so help takes 324. With 100 free on the left and 124 on
// the right neither side reaches 300, so help keeps its 400 and covers part of the program from
// the right edge: 1024 - 400 = 624. A top of 500 with height 500 would end at 1000 and is moved up
// to 768 - 500 = 268.
TEST(HelpPlacement, StandsBesideTheProgramWhenThereIsRoom) {
    const struct {
        const char* what;
        RECT program;
        int width, height;
        RECT expected;
    } cases[] = {
        {"room on the right", {0, 0, 600, 450}, 400, 450, {600, 0, 1000, 450}},
        {"no room right, room left", {500, 40, 1000, 400}, 400, 360, {100, 40, 500, 400}},
        {"narrower, into the room on the right", {0, 0, 700, 600}, 400, 600, {700, 0, 1024, 600}},
        {"narrower, into the room on the left", {350, 0, 1000, 600}, 400, 600, {0, 0, 350, 600}},
        {"too little room: at the edge of the wider side", {100, 0, 900, 600}, 400, 600, {624, 0, 1024, 600}},
        {"... which may be the left one", {250, 0, 1000, 600}, 400, 600, {0, 0, 400, 600}},
        {"kept on the screen below", {0, 500, 300, 700}, 400, 500, {300, 268, 700, 768}},
        {"a program off the screen's top", {0, -50, 300, 200}, 400, 300, {300, 0, 700, 300}},
        {"cut to the screen", {0, 0, 100, 100}, 2000, 2000, {100, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 300 is the least width that help accepts before it covers the program instead.
        const RECT r = help::place_help_window(c.program, 1024, 768, c.width, 300, c.height);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

}  // namespace
