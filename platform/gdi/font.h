// FontFace: one font at one pixel size, rendered once without anti-aliasing
// (like a raster font) for every Windows-1252 byte. Glyphs are kept as runs
// of set pixels in the character cell (the definition, which the reference
// rasterizer draws) and as a bit mask of the cell made from the runs, which
// the fast one ORs into a line's mask.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/gdi.h"

namespace gdi {

// The faces init_fonts() loads; the stock fonts name them.
enum : int { kFaceSystem = 0, kFaceSystemFixed = 1, kFaceAnsiVariable = 2, kFaceCount = 3 };

// A run of set pixels in row `y` of the cell, columns x0 <= x < x1, relative
// to the cell's top-left.
struct GlyphRun {
    int16_t y;
    int16_t x0;
    int16_t x1;
};

struct Glyph {
    int advance = 0;
    std::vector<GlyphRun> runs;
    // Row r of the cell is words mask[r * mask_words ...], bit x (LSB first)
    // for column x; mask_words covers the advance.
    int mask_words = 0;
    std::vector<uint64_t> mask;
    int mask_width = 0;  // columns up to the rightmost set pixel of any row
};

class FontFace {
public:
    // Makes each glyph's mask from its runs.
    FontFace(const TEXTMETRIC& metrics, std::array<Glyph, 256> glyphs);

    const TEXTMETRIC& metrics() const { return m_metrics; }
    const Glyph& glyph(uint8_t byte) const { return m_glyphs[byte]; }
    int height() const { return m_metrics.tmHeight; }
    int ascent() const { return m_metrics.tmAscent; }
    // Sum of advances (pixels).
    int text_width(std::string_view text) const;

private:
    TEXTMETRIC m_metrics;
    std::array<Glyph, 256> m_glyphs;
};

// The loaded face for an id, or nullptr before init_fonts() succeeded.
const FontFace* loaded_face(int face_id);

// The Unicode code point a Windows-1252 byte stands for; 0 for the five
// bytes that have none.
uint32_t windows_1252_to_unicode(uint8_t byte);

}  // namespace gdi
