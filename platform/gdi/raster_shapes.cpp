// Rectangles and ellipses: per row, the pen's spans left and right of the
// inner shape and the brush's span inside it. Only the rows inside the clip
// bounds are computed.
#include "platform/gdi/raster.h"
#include "platform/gdi/shape_geometry.h"

namespace gdi {
namespace {

RowSpan rectangle_row(const Rect& box, int y) {
    if (box.is_empty() || y < box.top || y >= box.bottom) return {};
    return {box.left, box.right};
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
