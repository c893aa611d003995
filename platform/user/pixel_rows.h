// Copies of pixel rows between the screen and USER's own buffers (saved
// bits, moved windows).
//
// A row of a window is a few thousand bytes. The C library's memcpy hands
// copies of that size to the CPU's string-move instruction, which on some
// machines moves them at a third of the rate a plain loop of vector loads
// and stores reaches (perf/user measures both), so these rows go through
// such a loop.
#pragma once

#include <cstdint>

namespace user {

// to[0 .. n-1] = from[0 .. n-1]; the two do not overlap.
void copy_pixel_row(uint32_t* to, const uint32_t* from, int n);

}  // namespace user
