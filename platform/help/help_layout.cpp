// Word wrapping and the layout of a topic.
#include "platform/help/help_layout.h"

#include <algorithm>

namespace help {
namespace {

// Places a topic's text as a column of lines, from the top of the document down. wrap_words fills
// lines greedily from the words of a text, and Builder gives each line its position while moving a
// running y. lay_out_topic feeds it the title, notice and blocks in reading order, with gaps
// between them, and ties each link to its lines by index.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further blank, find gives npos, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        // Two blanks in a row give end == start and so no word.
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The longest prefix of `word` that fits, but at least one character.
std::size_t fitting_prefix(std::string_view word, int width, const MeasureText& measure) {
    // Starting at one character makes the caller's cutting loop advance even when no character
    // fits.
    std::size_t n = 1;
    while (n < word.size() && measure(word.substr(0, n + 1)) <= width) ++n;
    return n;
}

// Keeps references to the metrics and the measuring function, so both must outlive it. Each line
// or gap only moves m_y down, so the order of calls is the order on the page.
class Builder {
public:
    Builder(const LayoutMetrics& metrics, const MeasureText& measure) : m_metrics(metrics), m_measure(measure) {}

    // Lines of one piece of text, at x, each line_height below the last.
    std::size_t add_text(std::string_view text, int x, LineStyle style, bool bullet, int link) {
        // Room from x to the right margin: width 300, x 24 and margin 8 leave 268. In a window too
        // narrow for that, 1 keeps the width positive.
        const int width = std::max(1, m_metrics.width - x - m_metrics.margin);
        std::size_t count = 0;
        for (std::string& line : wrap_words(text, width, m_measure)) {
            LaidLine laid;
            laid.x = x;
            laid.y = m_y;
            // Measured before the move below takes the text out of line.
            laid.width = m_measure(line);
            laid.text = std::move(line);
            laid.style = style;
            laid.bullet = bullet && count == 0;
            laid.link = link;
            m_layout.lines.push_back(std::move(laid));
            m_y += m_metrics.line_height;
            ++count;
        }
        return count;
    }

    void gap(int pixels) { m_y += pixels; }
    int y() const { return m_y; }
    TopicLayout& layout() { return m_layout; }

private:
    const LayoutMetrics& m_metrics;
    const MeasureText& m_measure;
    TopicLayout m_layout;
    int m_y = 0;
};

}  // namespace

std::vector<std::string> wrap_words(std::string_view text, int width, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::string current;
    for (std::string_view word : words_of(text)) {
        if (!current.empty()) {
            std::string candidate = current + ' ' + std::string(word);
            // The joined line is measured as a whole, blank included, rather than by adding up the
            // widths of its words.
            if (measure(candidate) <= width) {
                current = std::move(candidate);
                continue;
            }
            lines.push_back(std::move(current));
            current.clear();
        }
        // Full pieces become lines of their own, but the rest stays open for the next word. At 8
        // pixels a character and width 40, "abcdefgh" gives the line "abcde", and "fgh" can still
        // take "i" after it.
        while (measure(word) > width && word.size() > 1) {
            const std::size_t n = fitting_prefix(word, width, measure);
            lines.emplace_back(word.substr(0, n));
            word.remove_prefix(n);
        }
        current = std::string(word);
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

TopicLayout lay_out_topic(const Topic& topic, std::string_view notice, const LayoutMetrics& metrics,
                          const MeasureText& measure) {
    Builder builder(metrics, measure);
    const int paragraph_gap = metrics.line_height / 2;
    const int list_gap = 2;

    builder.gap(metrics.margin);
    builder.add_text(topic.title, metrics.margin, LineStyle::Title, false, -1);
    builder.gap(4);
    // With the default metrics and a title of one line, y is 8 + 16 + 4 = 28 here. The gap below
    // counts one pixel for the rule itself, so the next text starts at 37.
    builder.layout().rule_y = builder.y();
    builder.gap(1 + paragraph_gap);
    if (!notice.empty()) {
        builder.add_text(notice, metrics.margin, LineStyle::Notice, false, -1);
        builder.gap(paragraph_gap);
    }
    const Block* previous = nullptr;
    for (const Block& block : topic.blocks) {
        // Items of one list, and links one after the other, stand close.
        if (previous != nullptr) {
            // Two paragraphs in a row still get the wide gap; only neighbouring list items or
            // neighbouring links get the narrow one.
            const bool same_list = previous->kind == block.kind && block.kind != Block::Kind::Paragraph;
            builder.gap(same_list ? list_gap : paragraph_gap);
        }
        previous = &block;
        switch (block.kind) {
            case Block::Kind::Paragraph:
                builder.add_text(block.text, metrics.margin, LineStyle::Body, false, -1);
                break;
            case Block::Kind::ListItem:
                builder.add_text(block.text, metrics.margin + metrics.indent, LineStyle::Body, true, -1);
                break;
            case Block::Kind::Link: {
                TopicLayout& layout = builder.layout();
                // The line count before add_text is the index of the link's first line, so it must
                // be taken first. Likewise index is the place the spot gets in links below, which
                // the lines already carry.
                LinkSpot spot{block.target, layout.lines.size(), 0};
                const int index = static_cast<int>(layout.links.size());
                spot.line_count = builder.add_text(block.text, metrics.margin, LineStyle::Link, false, index);
                layout.links.push_back(spot);
                break;
            }
        }
    }
    builder.gap(metrics.margin);
    TopicLayout layout = std::move(builder.layout());
    // Builder keeps y apart from the layout, so it is still valid after the move. It includes the
    // bottom margin just added.
    layout.height = builder.y();
    return layout;
}

}  // namespace help
