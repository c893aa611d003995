// FontFace measurements, the Font object's face and the Windows-1252 table.
#include "platform/gdi/font.h"

#include <algorithm>

#include "platform/gdi/objects.h"

namespace gdi {

// Builds every glyph's bit mask from its runs once, at construction; measuring and lookup
// afterwards only read the table, which the raw Windows-1252 byte indexes.
FontFace::FontFace(const TEXTMETRIC& metrics, std::array<Glyph, 256> glyphs)
    : m_metrics(metrics), m_glyphs(std::move(glyphs)) {
    const int height = std::max<int>(0, m_metrics.tmHeight);
    for (Glyph& glyph : m_glyphs) {
        // Rounds up to whole 64-bit words: an advance of 9 takes 1, 65 takes 2, zero or less none.
        glyph.mask_words = (std::max(glyph.advance, 0) + 63) / 64;
        glyph.mask.assign(static_cast<std::size_t>(height) * glyph.mask_words, 0);
        for (const GlyphRun& run : glyph.runs) {
            // Nothing here checks bounds, so runs must already lie inside the cell; glyph_runs()
            // cuts them to it.
            uint64_t* row = glyph.mask.data() + static_cast<std::size_t>(run.y) * glyph.mask_words;
            for (int x = run.x0; x < run.x1; ++x) row[x / 64] |= uint64_t{1} << (x % 64);
            if (run.x1 > run.x0) glyph.mask_width = std::max<int>(glyph.mask_width, run.x1);
        }
    }
}

int FontFace::text_width(std::string_view text) const {
    int width = 0;
    // Without the cast, bytes from 0x80 up would index negatively where char is signed.
    for (char c : text) width += m_glyphs[static_cast<uint8_t>(c)].advance;
    return width;
}

const FontFace* Font::face() const { return loaded_face(m_stock_face); }

uint32_t windows_1252_to_unicode(uint8_t byte) {
    // 0x80..0x9F differ from Latin-1; 0 marks the bytes Windows-1252 leaves undefined.
    static constexpr uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    // 0x80 reads entry 0, 0x20AC; 0x81 gives 0, for which load_face() renders glyph index 0.
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

}  // namespace gdi
