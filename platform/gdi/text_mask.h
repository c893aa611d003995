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

    std::vector<uint64_t> m_bits;
    int m_words = 0;  // a row, the spare word included
    Rect m_area;
};

}  // namespace gdi
