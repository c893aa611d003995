// Several rectangles filled with one brush in one call, for USER's frames
// and outlines: each as FillRect fills it (FillRect is this with one), with
// the DC, the brush and its colour looked up once for all of them.
#pragma once

#include "platform/api/gdi.h"

namespace gdi {

// Fills rects[0..count) (logical coordinates) in order; an empty one is
// passed over, as FillRect passes it over. FALSE for a bad DC or brush.
BOOL fill_rects(HDC hdc, const RECT* rects, int count, HBRUSH brush);

}  // namespace gdi
