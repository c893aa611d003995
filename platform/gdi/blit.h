// Block transfers: rows of source pixels combined with the destination and
// a solid pattern by a ternary raster operation. Callers clip; these loops
// get rectangles already inside both surfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The operation code of a ternary ROP: bit (P<<2 | S<<1 | D) of `code` is
// the result for pattern bit P, source bit S and destination bit D.
inline uint8_t rop3_code(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }
inline bool rop3_uses_source(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool rop3_uses_pattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

// How source pixels change on the way, as Windows converts between depths:
// a monochrome source's black becomes the destination DC's text colour and
// white its background colour; a colour source going to monochrome is white
// where it equals the source DC's background colour, black elsewhere.
struct SourceConversion {
    enum class Kind : uint8_t { None, MonoToColour, ColourToMono } kind = Kind::None;
    uint32_t foreground = 0;  // MonoToColour: for black
    uint32_t background = 0;  // MonoToColour: for white; ColourToMono: the white colour
};

struct BlitOp {
    uint8_t code = 0xCC;   // SRCCOPY
    uint32_t pattern = 0;  // XRGB of the solid brush
    SourceConversion conversion;
};

// dst[i] = op(pattern, src[i], dst[i]) for n pixels; src may alias dst only
// when it is the same row at the same place or earlier-read data was copied.
void combine_row(uint32_t* dst, const uint32_t* src, int n, const BlitOp& op);

// Converts n source pixels into `out` (n entries) as op.conversion says.
void convert_row(const uint32_t* src, int n, const SourceConversion& conversion, uint32_t* out);

// Copies the pixels of `where` (destination coordinates, inside dst) from
// src at (x + dx, y + dy), which must lie inside src. The source and the
// destination may be the same surface and overlap.
void blit_region(const Surface& dst, const Region& where, const Surface& src, int dx, int dy, const BlitOp& op);

// A stretched copy: destination column x takes source column columns[x - dest.left]
// and row y the row rows[y - dest.top]; -1 leaves the pixel alone. The maps
// hold source coordinates inside src.
//
// When shrinking in BLACKONWHITE or WHITEONBLACK mode a destination pixel
// stands for all source pixels from *_low to *_high (inclusive, source
// coordinates), ANDed or ORed together so thin black (or white) lines
// survive; the low/high vectors are then as long as the maps, else empty.
struct StretchMaps {
    enum class Combine : uint8_t { None, And, Or };
    Rect dest;
    std::vector<int> columns;
    std::vector<int> rows;
    Combine combine = Combine::None;
    std::vector<int> column_low, column_high, row_low, row_high;
};

// The source pixels (low .. high, inclusive) each destination pixel of
// first .. first+count-1 covers, shifted by `start` and cut to 0 .. limit-1;
// a single pixel (the centre sample) when not shrinking.
void stretch_spans(int dst_len, int src_len, bool mirror, int first, int count, int start, int limit,
                   std::vector<int>& low, std::vector<int>& high);

// The source index (0 .. src_len - 1) of destination pixels first ..
// first+count-1 out of dst_len, sampling at pixel centres by integer
// stepping; reflected when `mirror`. Both lengths must be 1 or more.
std::vector<int> stretch_map(int dst_len, int src_len, bool mirror, int first, int count);

void stretch_region(const Surface& dst, const Region& where, const Surface& src, const StretchMaps& maps,
                    const BlitOp& op);

}  // namespace gdi
