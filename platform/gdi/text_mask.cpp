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

void LineMask::build(const FontFace& face, const TextLine& line, int left, int top, const Rect& area) {
    m_area = area;
    // One spare word a row: the kernels read a little past the last bit.
    m_words = (area.width() + 63) / 64 + 1;
    m_bits.assign(static_cast<std::size_t>(m_words) * area.height(), 0);
    const int first_row = area.top - top, rows = area.height();
    const int underline = underline_row(face) - first_row;
    walk_text_line(face, line, [&](std::size_t i, int x, int advance) {
        // Bit 0 is the area's left column.
        const int64_t start = int64_t{left} + x - area.left;
        if (start >= area.width() || start + advance <= 0) return;
        if (draws_glyph(line, i)) {
            const Glyph& glyph = face.glyph(static_cast<uint8_t>(line.text[i]));
            const uint64_t* bits = glyph.mask.data() + static_cast<std::size_t>(first_row) * glyph.mask_words;
            uint64_t* row = m_bits.data();
            if (glyph.mask_words == 1 && start >= 0) {
                // The common glyph: one word a row, put at the same place in
                // every row; the row's spare word takes what spills over,
                // when its pixels reach past the word at all.
                const int64_t at = start >> 6;
                const int shift = static_cast<int>(start & 63);
                if (shift + glyph.mask_width <= 64) {
                    for (int r = 0; r < rows; ++r, row += m_words) row[at] |= bits[r] << shift;
                } else {
                    for (int r = 0; r < rows; ++r, row += m_words) {
                        row[at] |= bits[r] << shift;
                        row[at + 1] |= (bits[r] >> 1) >> (63 - shift);
                    }
                }
            } else {
                for (int r = 0; r < rows; ++r, row += m_words, bits += glyph.mask_words) {
                    for (int w = 0; w < glyph.mask_words; ++w) or_word(row, start + 64 * w, bits[w]);
                }
            }
        }
        if (is_underlined(line, i) && underline >= 0 && underline < rows) {
            set_bits(m_bits.data() + static_cast<std::size_t>(underline) * m_words, start, start + advance);
        }
    });
}

MaskView LineMask::view() const {
    return {reinterpret_cast<const uint8_t*>(m_bits.data()), static_cast<std::ptrdiff_t>(m_words) * 8, m_area.left,
            m_area.top};
}

}  // namespace gdi
