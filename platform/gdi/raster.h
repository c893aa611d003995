// Rasterizers: lines and frame shapes (rectangles, ellipses) in surface
// coordinates, each in a fast form for FastTarget and a reference form for
// ReferenceTarget. shape_geometry.h defines the pixels; both forms follow it.
#pragma once

#include <algorithm>

#include "platform/gdi/geometry.h"
#include "platform/gdi/target.h"

namespace gdi {

// How a frame shape is drawn: pen ring and brush interior.
struct FrameStyle {
    bool has_pen = true;
    int pen_width = 1;  // pixels, at least 1
    bool inside_frame = false;
    Ink pen;
    bool has_brush = true;
    Ink brush;
};

// The line from a to b, b excluded, with a round pen `width` pixels across.
void draw_line(FastTarget& target, Point a, Point b, int width, const Ink& ink);
void draw_line(ReferenceTarget& target, Point a, Point b, int width, const Ink& ink);

// `box` is normalised and not empty.
void draw_rectangle(FastTarget& target, const Rect& box, const FrameStyle& style);
void draw_rectangle(ReferenceTarget& target, const Rect& box, const FrameStyle& style);
void draw_ellipse(FastTarget& target, const Rect& box, const FrameStyle& style);
void draw_ellipse(ReferenceTarget& target, const Rect& box, const FrameStyle& style);

// A round pen's disc reaches this far left of and above its pixel.
inline int disc_offset(int width) { return width / 2; }

// The bounds of what a line or frame shape may touch, for dirty tracking.
// Inline: every LineTo asks.
inline Rect line_bounds(Point a, Point b, int width) {
    const int before = disc_offset(width), after = width - disc_offset(width);
    return {std::min(a.x, b.x) - before, std::min(a.y, b.y) - before, std::max(a.x, b.x) + after,
            std::max(a.y, b.y) + after};
}
Rect frame_bounds(const Rect& box, const FrameStyle& style);

}  // namespace gdi
