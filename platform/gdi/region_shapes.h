// Regions made from shapes, the border FrameRgn paints, and what the region
// calls report about a region.
#pragma once

#include <cstdint>

#include "platform/api/gdi.h"
#include "platform/gdi/region.h"

namespace gdi {

// The pixels of the ellipse Ellipse draws in `box` (normalised) with a
// one-pixel pen; empty for an empty box.
Region elliptic_region(const Rect& box);

// The pixels of `region` that lie within `width` columns (left or right) or
// `height` rows (above or below) of a pixel outside it: a border inside the
// region. A width or height of 0 leaves those sides out.
Region border_region(const Region& region, int width, int height);

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int16_t region_type(const Region& region);

// A rectangle of a region (always inside the 16-bit range) for the API.
RECT to_win16(const Rect& rect);

}  // namespace gdi
