// The shared text routine and the mnemonic parser.
#include "platform/gdi/text_draw.h"

namespace gdi {

// Measures the line, has the display driver draw its cell through the clip, then notes that cell
// on the DC; the cell noted and returned is not cut to the clip. The parser below splits '&'
// markup into plain text and underline flags, the form a TextLine takes.
Rect draw_text_line(DeviceContext& dc, const Region& clip, const FontFace& face, int left, int top,
                    const TextLine& line) {
    const int width = text_line_width(face, line);
    const Rect cell{left, top, left + width, top + face.height()};
    // Text is put down with R2_COPYPEN whatever the DC's mode.
    const TextColours colours{Ink{R2_COPYPEN, dc.text_pixel()}, Ink{R2_COPYPEN, dc.bk_pixel()}, dc.bk_mode == OPAQUE};
    display_driver().text_line(DrawTarget{dc.target_surface(), clip}, face, cell, line, colours);
    dc.note_drawn(cell);
    return cell;
}

MnemonicText strip_mnemonics(std::string_view text) {
    MnemonicText out;
    strip_mnemonics(text, out);
    return out;
}

// Both members of `out` end up equally long, one flag per byte. `text` must not view `out.text`,
// which is cleared before the loop reads `text`.
void strip_mnemonics(std::string_view text, MnemonicText& out) {
    // Most texts have no ampersand: taken whole, nothing underlined.
    if (text.find('&') == std::string_view::npos) {
        out.text.assign(text);
        out.underlined.assign(text.size(), false);
        return;
    }
    out.text.clear();
    out.underlined.clear();
    bool mark_next = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && !mark_next) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out.text.push_back('&');
                out.underlined.push_back(false);
                // Steps over the second '&' so it cannot start a mark: "A&&&B" becomes "A&B" with
                // only the B underlined.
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
