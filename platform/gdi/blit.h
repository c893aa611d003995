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

    bool converts() const { return kind != Kind::None; }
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

// A stretched copy from the rectangle `source` of the source surface to the
// rectangle `dest` (both normalised, in surface coordinates), reflected on
// an axis where mirror_* says. Destination pixel i (from dest's edge)
// samples source pixel floor((2i + 1) * source / (2 * dest)) at its centre
// (counted from the far edge when mirrored); pixels whose sample falls off
// the source surface are left alone.
//
// Shrinking in BLACKONWHITE or WHITEONBLACK mode (combine And or Or), a
// destination pixel stands for all source pixels from floor(i * source /
// dest) to floor((i + 1) * source / dest) - 1 (at least one; cut to the
// surface), ANDed or ORed together so thin black (or white) lines survive;
// an axis that is not shrinking keeps its centre sample.
struct StretchGeometry {
    enum class Combine : uint8_t { None, And, Or };
    Rect dest;
    Rect source;
    bool mirror_x = false;
    bool mirror_y = false;
    Combine combine = Combine::None;

    bool folds() const { return combine != Combine::None; }
};

// The pixels of `where` (inside dest and the destination surface).
void stretch_region(const Surface& dst, const Region& where, const Surface& src, const StretchGeometry& geometry,
                    const BlitOp& op);

// The reference forms of both: every pixel on its own from the definitions
// above, the source read whole before anything is written, the operation
// from its truth table.
void blit_region_reference(const Surface& dst, const Region& where, const Surface& src, int dx, int dy,
                           const BlitOp& op);
void stretch_region_reference(const Surface& dst, const Region& where, const Surface& src,
                              const StretchGeometry& geometry, const BlitOp& op);

}  // namespace gdi
