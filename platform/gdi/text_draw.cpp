// The shared text routine and the mnemonic parser.
#include "platform/gdi/text_draw.h"

#include "platform/gdi/text_mask.h"

namespace gdi {
namespace {

struct TextColours {
    Ink text;
    Ink background;
    bool opaque;
};

// The fast form: the line's mask over the visible part of its cell, put
// down a row at a time with both colours (or the text colour alone).
void put_line(FastTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
              const TextColours& colours) {
    const Rect area = cell.intersected(target.clip().bounds());
    if (area.is_empty()) return;
    static LineMask mask;  // GDI runs on one thread; the buffer is reused
    mask.build(face, line, cell.left, cell.top, area);
    target.expand_mask(area, mask.view(), colours.text.pixel, colours.background.pixel, colours.opaque);
}

// The reference form: the cell filled, then every run of every glyph.
void put_line(ReferenceTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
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

}  // namespace

int text_line_width(const FontFace& face, const TextLine& line) {
    return walk_text_line(face, line, [](std::size_t, int, int) {});
}

Rect draw_text_line(DeviceContext& dc, const Region& clip, const FontFace& face, int left, int top,
                    const TextLine& line) {
    const int width = text_line_width(face, line);
    const Rect cell{left, top, left + width, top + face.height()};
    // Text is put down with R2_COPYPEN whatever the DC's mode.
    const TextColours colours{Ink{R2_COPYPEN, dc.text_pixel()}, Ink{R2_COPYPEN, dc.bk_pixel()}, dc.bk_mode == OPAQUE};
    with_target(dc, clip, [&](auto& target) { put_line(target, face, cell, line, colours); });
    dc.note_drawn(cell);
    return cell;
}

MnemonicText strip_mnemonics(std::string_view text) {
    MnemonicText out;
    strip_mnemonics(text, out);
    return out;
}

void strip_mnemonics(std::string_view text, MnemonicText& out) {
    out.text.clear();
    out.underlined.clear();
    bool mark_next = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && !mark_next) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out.text.push_back('&');
                out.underlined.push_back(false);
                ++i;
            } else {
                mark_next = true;
            }
            continue;
        }
        out.text.push_back(text[i]);
        out.underlined.push_back(mark_next);
        mark_next = false;
    }
}

}  // namespace gdi
