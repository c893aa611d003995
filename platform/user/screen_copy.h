// Moving pixels on the screen surface, for windows that move with their
// contents kept.
#pragma once

#include "platform/gdi/region.h"

namespace user {

// Each pixel of `destination` (screen coordinates) gets the pixel at its
// position less `delta`. Source and destination may overlap.
void copy_screen_pixels(const gdi::Region& destination, gdi::Point delta);

}  // namespace user
