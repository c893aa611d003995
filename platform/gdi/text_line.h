// A line of text as GDI hands it on: the characters, which are underlined,
// and the tab stops; and how its characters are laid along the line. The
// text routine, the line mask and every display driver walk it the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"

namespace gdi {

// A line of text whose cell starts at (left, top): in OPAQUE mode the cell
// (the line's advances by the font's height) is filled with the background
// colour first. underlined[i], when given, draws a line under character i.
// Tabs advance to `tab_width` multiples from `left` when tab_width > 0.
struct TextLine {
    std::string_view text;
    const std::vector<bool>* underlined = nullptr;
    int tab_width = 0;
};

// Calls put(index, x, advance) for each character, x relative to the
// line's start, tabs expanded as TextLine says; returns the line's width.
template <class Put>
int walk_text_line(const FontFace& face, const TextLine& line, Put&& put) {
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

// Whether character i's glyph is drawn (an expanded tab has none) and underlined.
inline bool draws_glyph(const TextLine& line, std::size_t i) {
    return line.text[i] != '\t' || line.tab_width == 0;
}
inline bool is_underlined(const TextLine& line, std::size_t i) {
    return line.underlined != nullptr && i < line.underlined->size() && (*line.underlined)[i];
}

// The line's width in pixels, tabs expanded as TextLine says.
inline int text_line_width(const FontFace& face, const TextLine& line) {
    return walk_text_line(face, line, [](std::size_t, int, int) {});
}

// The row of the cell (from its top) that underlines go in.
inline int underline_row(const FontFace& face) { return std::min(face.ascent() + 1, face.height() - 1); }

}  // namespace gdi
