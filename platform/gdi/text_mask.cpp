// Building a line's mask from its glyphs' masks.
#include "platform/gdi/text_mask.h"

#include <algorithm>

namespace gdi {

void LineMask::or_word(uint64_t* row, int64_t bit, uint64_t word) const {
    // 64 glyph bits from `bit` on, cut to the row (which may start inside them).
    if (bit <= -64 || bit >= int64_t{m_words} * 64) return;
    if (bit < 0) {
        row[0] |= word >> -bit;
        return;
    }
    const int64_t at = bit >> 6;
    const int shift = static_cast<int>(bit & 63);
    row[at] |= word << shift;
    if (shift != 0 && at + 1 < m_words) row[at + 1] |= word >> (64 - shift);
}

void LineMask::set_bits(uint64_t* row, int64_t from, int64_t to) const {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, m_area.width());
    for (int64_t b = from; b < to; ++b) row[b >> 6] |= uint64_t{1} << (b & 63);
}

namespace {

// The column loops get the widest vectors the CPU has, chosen once when the
// program is loaded; they are most of the time a line's mask takes.
#if defined(__x86_64__)
#define VISTRUM_WIDEST_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VISTRUM_WIDEST_VECTORS
#endif

// Rows 0 .. rows-1 of a one-word glyph shifted into a column of the line's
// words, and what spills past the word into the next column.
VISTRUM_WIDEST_VECTORS void or_column(uint64_t* __restrict column, const uint64_t* __restrict bits, int rows,
                                      int shift, bool spills) {
    for (int r = 0; r < rows; ++r) column[r] |= bits[r] << shift;
    if (!spills) return;
    uint64_t* __restrict next = column + rows;
    for (int r = 0; r < rows; ++r) next[r] |= (bits[r] >> 1) >> (63 - shift);
}

}  // namespace

void LineMask::build(const FontFace& face, const TextLine& line, int left, int top, const Rect& area) {
    m_area = area;
    // One spare word a row: the kernels read a little past the last bit.
    m_words = (area.width() + 63) / 64 + 1;
    const int first_row = area.top - top, rows = area.height();
    const std::size_t cells = static_cast<std::size_t>(m_words) * static_cast<std::size_t>(rows);
    // The usual glyph (one word a row, inside the area) is ORed into a
    // column of the line's words, its rows one after the other: a loop the
    // compiler runs several rows a step, with no store waiting on the one
    // before. The columns are turned into rows once the line is done; the
    // other glyphs and the underlines are put into the rows after that.
    m_columns.assign(cells, 0);
    m_later.clear();
    walk_text_line(face, line, [&](std::size_t i, int x, int advance) {
        // Bit 0 is the area's left column.
        const int64_t start = int64_t{left} + x - area.left;
        if (start >= area.width() || start + advance <= 0) return;
        const Glyph* later_glyph = nullptr;
        if (draws_glyph(line, i)) {
            const Glyph& g = face.glyph(static_cast<uint8_t>(line.text[i]));
            if (g.mask_words == 1 && start >= 0) {
                // The next word takes what spills over, when the pixels reach
                // past this one at all (the row's spare word at the end).
                const int shift = static_cast<int>(start & 63);
                or_column(m_columns.data() + (start >> 6) * rows, g.mask.data() + first_row, rows, shift,
                          shift + g.mask_width > 64);
            } else {
                later_glyph = &g;
            }
        }
        const bool underline = is_underlined(line, i);
        if (later_glyph != nullptr || underline) m_later.push_back({start, underline ? advance : 0, later_glyph});
    });
    m_bits.resize(cells);
    for (int r = 0; r < rows; ++r) {
        uint64_t* row = m_bits.data() + static_cast<std::size_t>(r) * m_words;
        const uint64_t* from = m_columns.data() + r;
        for (int w = 0; w < m_words; ++w, from += rows) row[w] = *from;
    }
    const int underline = underline_row(face) - first_row;
    for (const Later& later : m_later) {
        if (later.glyph != nullptr) {
            const uint64_t* bits = later.glyph->mask.data() +
                                   static_cast<std::size_t>(first_row) * later.glyph->mask_words;
            uint64_t* row = m_bits.data();
            for (int r = 0; r < rows; ++r, row += m_words, bits += later.glyph->mask_words) {
                for (int w = 0; w < later.glyph->mask_words; ++w) or_word(row, later.start + 64 * w, bits[w]);
            }
        }
        if (later.underline_width > 0 && underline >= 0 && underline < rows) {
            set_bits(m_bits.data() + static_cast<std::size_t>(underline) * m_words, later.start,
                     later.start + later.underline_width);
        }
    }
}

MaskView LineMask::view() const {
    return {reinterpret_cast<const uint8_t*>(m_bits.data()), static_cast<std::ptrdiff_t>(m_words) * 8, m_area.left,
            m_area.top};
}

}  // namespace gdi
