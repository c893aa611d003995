// The framebuffer's row pitch. Rows start on a cache line and a row takes an
// odd number of cache lines, so that the rows of one column fall into every
// set of the caches rather than a few: at a pitch of 1280 pixels (80 lines)
// a column's rows share 4 of the L1's 64 sets, and an edge one or two pixels
// wide down a window misses on every row however recently it was drawn.
#pragma once

namespace display {

constexpr int kPixelsPerCacheLine = 16;

// Pixels from the start of one row to the start of the next for a screen
// `width` pixels wide.
constexpr int framebuffer_stride(int width) {
    int lines = (width + kPixelsPerCacheLine - 1) / kPixelsPerCacheLine;
    if (lines % 2 == 0) ++lines;
    return lines * kPixelsPerCacheLine;
}

static_assert(framebuffer_stride(1280) == 1296 && framebuffer_stride(1296) == 1296 &&
              framebuffer_stride(1) == 16 && framebuffer_stride(17) == 48);

}  // namespace display
