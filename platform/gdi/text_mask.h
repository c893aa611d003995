// The mask of a line of text: its glyphs' masks (and underlines) ORed
// together over the part of its cell that can be seen, one bit a pixel, so
// that the kernels put the cell down a row at a time with both colours.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/kernels.h"
#include "platform/gdi/text_draw.h"

namespace gdi {

class LineMask {
public:
    // The mask of `line` with its cell at (left, top), over `area` (a part
    // of the cell). The buffer is kept for the next line.
    void build(const FontFace& face, const TextLine& line, int left, int top, const Rect& area);
    MaskView view() const;

private:
    void or_word(uint64_t* row, int64_t bit, uint64_t word) const;
    void set_bits(uint64_t* row, int64_t from, int64_t to) const;

    // A glyph or an underline put into the rows after the columns: a glyph
    // wider than a word or starting left of the area, with `underline_width`
    // pixels of underline from `start` (0 for none).
    struct Later {
        int64_t start;
        int underline_width;
        const Glyph* glyph;  // nullptr: the underline alone
    };

    std::vector<uint64_t> m_bits;     // rows one after the other, m_words apart
    std::vector<uint64_t> m_columns;  // the same words, a column's rows one after the other
    std::vector<Later> m_later;
    int m_words = 0;  // a row, the spare word included
    Rect m_area;
};

}  // namespace gdi
