// Putting text down: the one routine TextOut, DrawText and the mnemonic
// helpers share. Positions are surface pixels; the caller has aligned them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text_line.h"

namespace gdi {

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
// The same into `out`, whose memory is reused.
void strip_mnemonics(std::string_view text, MnemonicText& out);

}  // namespace gdi
