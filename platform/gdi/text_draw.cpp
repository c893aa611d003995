// The shared text routine and the mnemonic parser.
#include "platform/gdi/text_draw.h"

namespace gdi {
namespace {

// Calls put(index, x, advance) for each character, x relative to the line's start.
template <class Put>
int walk_line(const FontFace& face, const TextLine& line, Put&& put) {
    int x = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(line.text[i]);
        int advance = face.glyph(byte).advance;
        if (byte == '\t' && line.tab_width > 0) advance = line.tab_width - x % line.tab_width;
        put(i, x, advance);
        x += advance;
    }
    return x;
}

}  // namespace

int text_line_width(const FontFace& face, const TextLine& line) {
    return walk_line(face, line, [](std::size_t, int, int) {});
}

Rect draw_text_line(DeviceContext& dc, const Region& clip, const FontFace& face, int left, int top,
                    const TextLine& line) {
    const int width = text_line_width(face, line);
    const Rect cell{left, top, left + width, top + face.height()};
    const Ink text_ink{R2_COPYPEN, dc.resolve(dc.text_colour)};
    const Ink bk_ink{R2_COPYPEN, dc.resolve(dc.bk_colour)};
    const bool opaque = dc.bk_mode == OPAQUE;
    const int underline_y = top + std::min(face.ascent() + 1, face.height() - 1);
    with_target(dc, clip, [&](auto& target) {
        if (opaque) target.fill_rect(cell, bk_ink);
        walk_line(face, line, [&](std::size_t i, int x, int advance) {
            const uint8_t byte = static_cast<uint8_t>(line.text[i]);
            if (byte != '\t' || line.tab_width == 0) {
                for (const GlyphRun& run : face.glyph(byte).runs) {
                    target.fill_span(top + run.y, left + x + run.x0, left + x + run.x1, text_ink);
                }
            }
            if (line.underlined != nullptr && i < line.underlined->size() && (*line.underlined)[i]) {
                target.fill_span(underline_y, left + x, left + x + advance, text_ink);
            }
        });
    });
    dc.note_drawn(cell);
    return cell;
}

MnemonicText strip_mnemonics(std::string_view text) {
    MnemonicText out;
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
    return out;
}

}  // namespace gdi
