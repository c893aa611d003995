// Rectangles and ellipses: per row, the pen's spans left and right of the
// inner shape and the brush's span inside it. Only the rows inside the clip
// bounds are computed.
#include <cmath>

#include "platform/gdi/raster.h"
#include "platform/gdi/shape_geometry.h"

namespace gdi {
namespace {

// A row of a shape: columns [left, right); left >= right when it misses the row.
struct RowSpan {
    int left = 0;
    int right = 0;
    bool is_empty() const { return left >= right; }
};

RowSpan rectangle_row(const Rect& box, int y) {
    if (box.is_empty() || y < box.top || y >= box.bottom) return {};
    return {box.left, box.right};
}

// The ellipse's row y: how many pixels its definition cuts from each end of
// the box's row, found from a floating-point estimate and settled exactly.
// The middle columns are in every row, so no row of the box is empty.
RowSpan ellipse_row(const EllipseGeometry& g, int y) {
    if (g.box.is_empty() || y < g.box.top || y >= g.box.bottom) return {};
    const int64_t dy = g.y_centre(y);
    if (dy <= 1) return {g.box.left, g.box.right};
    using U = unsigned __int128;
    const int64_t a = g.a, b = g.b;
    // Pixel k from the edge has its centre a - 1 - 2k from the middle and is
    // inside when that squared times b^2 is at most `bound`.
    const U bound = U(a * a) * U(b * b - dy * dy);
    auto inside = [&](int64_t k) {
        const int64_t s = a - 1 - 2 * k;
        return U(s * s) * U(b * b) <= bound;
    };
    const int64_t k_max = (a - 1) / 2;  // the middle pixel(s)
    const double limit = std::sqrt(static_cast<double>(bound)) / static_cast<double>(b);
    int64_t k = static_cast<int64_t>(std::ceil((static_cast<double>(a - 1) - limit) / 2.0));
    k = std::clamp<int64_t>(k, 0, k_max);
    while (k > 0 && inside(k - 1)) --k;
    while (k < k_max && !inside(k)) ++k;
    return {g.box.left + static_cast<int>(k), g.box.right - static_cast<int>(k)};
}

// Puts down row y of a frame shape from its outer and inner spans.
template <class Target>
void put_row(Target& target, int y, RowSpan outer, RowSpan inner, const FrameStyle& style) {
    if (!inner.is_empty()) {
        if (style.has_pen) {
            target.fill_span(y, outer.left, inner.left, style.pen);
            target.fill_span(y, inner.right, outer.right, style.pen);
        }
        if (style.has_brush) target.fill_span(y, inner.left, inner.right, style.brush);
    } else if (style.has_pen) {
        target.fill_span(y, outer.left, outer.right, style.pen);
    }
}

template <class RowOf, class Shape>
void draw_frame_rows(FastTarget& target, const FrameBoxes& boxes, const Shape& outer, const Shape& inner,
                     const FrameStyle& style, RowOf row_of) {
    const Rect all = boxes.outer.is_empty() ? boxes.inner : boxes.outer;
    const Rect clip = target.clip().bounds();
    const int top = std::max(all.top, clip.top), bottom = std::min(all.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
        put_row(target, y, row_of(outer, y), row_of(inner, y), style);
    }
}

}  // namespace

Rect frame_bounds(const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    return style.has_pen ? boxes.outer : boxes.inner;
}

void draw_rectangle(FastTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    if (!style.has_pen && style.has_brush) {
        target.fill_rect(boxes.inner, style.brush);
        return;
    }
    draw_frame_rows(target, boxes, boxes.outer, boxes.inner, style, rectangle_row);
}

void draw_ellipse(FastTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    draw_frame_rows(target, boxes, EllipseGeometry(boxes.outer), EllipseGeometry(boxes.inner), style, ellipse_row);
}

namespace {

// Every pixel of the shape's bounds, inside the clip bounds, tested one by one.
template <class Contains>
void draw_frame_reference(ReferenceTarget& target, const FrameBoxes& boxes, const FrameStyle& style,
                          Contains contains_outer, Contains contains_inner) {
    const Rect all = (boxes.outer.is_empty() ? boxes.inner : boxes.outer).intersected(target.clip().bounds());
    for (int y = all.top; y < all.bottom; ++y) {
        for (int x = all.left; x < all.right; ++x) {
            if (contains_inner(x, y)) {
                if (style.has_brush) target.plot(x, y, style.brush);
            } else if (style.has_pen && contains_outer(x, y)) {
                target.plot(x, y, style.pen);
            }
        }
    }
}

}  // namespace

void draw_rectangle(ReferenceTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    auto in = [](const Rect& r) { return [r](int x, int y) { return r.contains(x, y); }; };
    draw_frame_reference(target, boxes, style, in(boxes.outer), in(boxes.inner));
}

void draw_ellipse(ReferenceTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    const EllipseGeometry outer(boxes.outer), inner(boxes.inner);
    auto in = [](const EllipseGeometry& g) { return [g](int x, int y) { return g.contains(x, y); }; };
    draw_frame_reference(target, boxes, style, in(outer), in(inner));
}

}  // namespace gdi
