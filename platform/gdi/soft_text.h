// The software driver's text: a line put down from its mask (fast) or from
// its glyphs' runs (reference).
#pragma once

#include "platform/gdi/driver.h"

namespace gdi {

void put_text_line(FastTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
                   const TextColours& colours);
void put_text_line(ReferenceTarget& target, const FontFace& face, const Rect& cell, const TextLine& line,
                   const TextColours& colours);

}  // namespace gdi
