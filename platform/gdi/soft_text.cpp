// The software driver's text.
#include "platform/gdi/soft_text.h"

#include "platform/gdi/text_mask.h"

namespace gdi {

// The line's mask over the visible part of its cell, put down a row at a
// time with both colours (or the text colour alone).
void put_text_line(FastTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
                   const TextColours& colours) {
    const Rect area = cell.intersected(target.clip().bounds());
    if (area.is_empty()) return;
    static LineMask mask;  // GDI runs on one thread; the buffer is reused
    mask.build(face, line, cell.left, cell.top, area);
    target.expand_mask(area, mask.view(), colours.text.pixel, colours.background.pixel, colours.opaque);
}

// The cell filled, then every run of every glyph.
void put_text_line(ReferenceTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
                   const TextColours& colours) {
    if (colours.opaque) target.fill_rect(cell, colours.background);
    const int underline_y = cell.top + underline_row(face);
    walk_text_line(face, line, [&](std::size_t i, int x, int advance) {
        if (draws_glyph(line, i)) {
            for (const GlyphRun& run : face.glyph(static_cast<uint8_t>(line.text[i])).runs) {
                target.fill_span(cell.top + run.y, cell.left + x + run.x0, cell.left + x + run.x1, colours.text);
            }
        }
        if (is_underlined(line, i)) target.fill_span(underline_y, cell.left + x, cell.left + x + advance, colours.text);
    });
}

}  // namespace gdi
