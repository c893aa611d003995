// A line's mask against its definition, bit by bit: glyphs one and two
// words wide, at every start across a word's edge and left of the area,
// rows cut off at the top and bottom, underlines and tabs.
#include "platform/gdi/text_mask.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gdi_test {
namespace {

constexpr int kHeight = 16, kAscent = 12;

// Glyph 'a' is 7 pixels wide with a different pattern in every row, 'W' is
// 70 (two mask words), ' ' is blank, '\t' is a box.
gdi::FontFace make_face() {
    std::array<gdi::Glyph, 256> glyphs{};
    const auto set = [&](uint8_t byte, int advance, auto pixel) {
        gdi::Glyph& g = glyphs[byte];
        g.advance = advance;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < advance; ++x) {
                if (!pixel(x, y)) continue;
                g.runs.push_back({static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(x + 1)});
            }
        }
    };
    set('a', 7, [](int x, int y) { return (x * 3 + y) % 4 == 0 || x == 6; });
    set('W', 70, [](int x, int y) { return (x + y) % 5 == 0 || x == 69; });
    set(' ', 4, [](int, int) { return false; });
    set('\t', 9, [](int x, int y) { return x == 0 || y == 0; });
    TEXTMETRIC metrics{};
    metrics.tmHeight = kHeight;
    metrics.tmAscent = kAscent;
    return gdi::FontFace(metrics, std::move(glyphs));
}

// Whether the mask's pixel (x, y) of the area is set, by the definition:
// a glyph's pixel under any character, or the underline row under an
// underlined character's advance.
bool expected_bit(const gdi::FontFace& face, const gdi::TextLine& line, int left, int top, int x, int y) {
    bool on = false;
    gdi::walk_text_line(face, line, [&](std::size_t i, int at, int advance) {
        const int column = x - (left + at), row = y - top;
        if (column < 0 || column >= advance) return;
        if (gdi::is_underlined(line, i) && row == gdi::underline_row(face)) on = true;
        if (!gdi::draws_glyph(line, i)) return;
        const gdi::Glyph& g = face.glyph(static_cast<uint8_t>(line.text[i]));
        for (const gdi::GlyphRun& run : g.runs) on |= run.y == row && column >= run.x0 && column < run.x1;
    });
    return on;
}

bool mask_bit(const gdi::MaskView& mask, int x, int y) {
    const uint8_t* row = mask.bits + (y - mask.top) * mask.stride;
    const int bit = x - mask.left;
    return (row[bit >> 3] >> (bit & 7)) & 1;
}

TEST(LineMask, EveryBitIsAsTheGlyphsAndUnderlinesSay) {
    const gdi::FontFace face = make_face();
    gdi::LineMask mask;  // one buffer for every line, as GDI keeps it
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 99), start(-80, 140);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        std::vector<bool> underlined;
        const int length = pick(rng) % 12;
        for (int k = 0; k < length; ++k) {
            const int roll = pick(rng);
            text += roll < 55 ? 'a' : roll < 75 ? 'W' : roll < 90 ? ' ' : '\t';
            underlined.push_back(pick(rng) < 20);
        }
        const gdi::TextLine line{text, &underlined, pick(rng) % 2 ? 24 : 0};
        const int left = start(rng), top = pick(rng) % 9 - 4;
        // Part of the cell: cut at either side and at the top or bottom.
        const int area_left = std::max(0, left) + pick(rng) % 5, area_top = top + pick(rng) % 4;
        const gdi::Rect area{area_left, area_top, area_left + 1 + pick(rng) % 190, top + kHeight - pick(rng) % 4};
        SCOPED_TRACE("round " + std::to_string(round) + ": '" + text + "' at " + std::to_string(left));
        mask.build(face, line, left, top, area);
        const gdi::MaskView view = mask.view();
        int wrong = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                wrong += mask_bit(view, x, y) != expected_bit(face, line, left, top, x, y);
            }
        }
        ASSERT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace gdi_test
