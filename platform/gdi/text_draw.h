// Putting text down: the one routine TextOut, DrawText and the mnemonic
// helpers share. Positions are surface pixels; the caller has aligned them.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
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

// The line's width in pixels, tabs expanded as TextLine says.
int text_line_width(const FontFace& face, const TextLine& line);

// Draws clipped to `clip`; returns the rectangle the cell covers.
Rect draw_text_line(DeviceContext& dc, const Region& clip, const FontFace& face, int left, int top,
                    const TextLine& line);

// The text as shown and which of its characters are underlined: '&' marks
// the next character, "&&" is one '&', a '&' at the end is dropped.
struct MnemonicText {
    std::string text;
    std::vector<bool> underlined;
};
MnemonicText strip_mnemonics(std::string_view text);

}  // namespace gdi
