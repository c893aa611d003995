// Kernels: the innermost loops over the pixels of one surface format, in
// surface (device) coordinates. They get work that is already clipped to
// the surface and to the DC's clip; all clipping happens in the layer above
// (target.h), so a kernel tests no pixel against anything.
//
// What they are handed is what a display driver would be handed: spans and
// rectangles with a paint (a colour and a ROP2 as masks), runs of rows of a
// shape's outline and interior, line pieces, two-colour masks for glyphs,
// single pixels, plain copies of rectangles. Each kernel is a template over
// a pixel-format trait; the table below holds the instance for a surface's
// format, and stores of a solid colour go through the row stores chosen for
// the CPU (row_stores.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/surface.h"

namespace gdi {

// A piece of a line: pixel j (0 <= j < count) lies at
//   (x, y) + j * major + ((fraction + j * increment) >> shift) * minor,
// major and minor being unit steps. The line's builder (line_geometry.h)
// picks the fixed-point values so that this gives its exact pixels.
struct LineRun {
    int x = 0, y = 0;
    int count = 0;
    Point major, minor;
    uint64_t fraction = 0;
    uint64_t increment = 0;
    int shift = 32;
};

// A two-colour mask laid over a surface: pixel (x, y) takes bit (x - left)
// of row (y - top), rows `stride` bytes apart, bits LSB first. Buffers keep
// 8 spare bytes past each row's last bit (see row_stores.h).
struct MaskView {
    const uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int left = 0;
    int top = 0;
};

struct KernelTable {
    // Row y, columns x0 <= x < x1 (x0 < x1).
    void (*fill_span)(const Surface&, int y, int x0, int x1, const Paint&);
    void (*fill_rect)(const Surface&, const Rect&, const Paint&);
    // Rows of a frame shape, each in one pass: row top + i is the ring of
    // outer[i] less inner[i] with `edge` (all of outer[i] where inner[i] is
    // empty) and inner[i] with `inside`; either paint may be nullptr (none).
    void (*fill_frame_rows)(const Surface&, int top, const RowSpan* outer, const RowSpan* inner, int count,
                            const Paint* edge, const Paint* inside);
    void (*plot)(const Surface&, int x, int y, const Paint&);
    uint32_t (*read)(const Surface&, int x, int y);
    void (*line)(const Surface&, const LineRun&, const Paint&);
    // A whole one-pixel line from a to b (b left out, a != b), its pixels
    // inside `clip` (a rectangle of the surface): the steps worked out as
    // line_geometry.h says, in the kernel's own frame when the line lies
    // inside, so that its figures stay in registers.
    void (*line_in_rect)(const Surface&, const Rect& clip, Point a, Point b, const Paint&);
    // The pixels of `area` from the mask: fg where a bit is set, bg (opaque)
    // or the pixel unchanged (not opaque) where it is clear.
    void (*expand_mask)(const Surface&, const Rect& area, const MaskView&, uint32_t fg, uint32_t bg, bool opaque);
    // The pixels of r (in dst) from src at (x + dx, y + dy), copied as they
    // are. src may be dst and overlap: each row is read before it is written.
    void (*copy_rect)(const Surface& dst, const Rect& r, const Surface& src, int dx, int dy);
};

namespace detail {
extern const KernelTable kKernelTables[];  // by PixelFormat (kernels.cpp)
}  // namespace detail

inline const KernelTable& kernels(PixelFormat format) { return detail::kKernelTables[static_cast<int>(format)]; }

}  // namespace gdi
