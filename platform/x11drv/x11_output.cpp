// The X11 driver's output: rectangles and fills as XFillRectangles, pixels
// as points, lines as segments (thin ones CapNotLast: the last point is
// left out, as GDI leaves it out), ellipses as XFillArc and XDrawArc. Every
// call is clipped by the GC's clip rectangles, which are the DC's clip.
//
// The protocol's coordinates are 16 bits and GDI's device coordinates are
// not: what is sent is first cut to the clip's bounds (rectangles), or
// drawn in a form that stays inside them (the piece of a line the clip can
// show, an ellipse too large for an arc by its rows).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/line_geometry.h"
#include "platform/gdi/shape_geometry.h"
#include "platform/x11drv/x11_output.h"

namespace x11drv {
namespace {

constexpr int kLimit = INT16_MAX;  // a coordinate the protocol can carry, either sign

bool fits(const gdi::Rect& r) {
    return r.left >= -kLimit && r.top >= -kLimit && r.right <= kLimit && r.bottom <= kLimit;
}
bool fits(gdi::Point p) { return p.x >= -kLimit && p.x <= kLimit && p.y >= -kLimit && p.y <= kLimit; }

// The GC set for a call on `t` with `ink`; false when nothing is to be drawn.
bool prepare(const gdi::DrawTarget& t, const gdi::Ink& ink) {
    if (t.clip.is_empty() || ink.paint.is_nop()) return false;
    Device& d = device();
    d.use_clip(t.clip);
    d.use_ink(ink);
    return true;
}

// The rectangles cut to the clip's bounds (the GC's clip cuts the rest).
void fill_rects(const gdi::DrawTarget& t, std::initializer_list<gdi::Rect> rects, const gdi::Ink& ink) {
    std::vector<XRectangle> visible;
    for (const gdi::Rect& r : rects) {
        const gdi::Rect part = r.intersected(t.clip.bounds());
        if (!part.is_empty()) visible.push_back(to_x_rectangle(part));
    }
    if (visible.empty() || !prepare(t, ink)) return;
    XFillRectangles(device().sending(), Device::drawable(t.surface), device().gc(), visible.data(),
                    static_cast<int>(visible.size()));
}

// An ellipse from its own rows (shape_geometry.h), as rectangles one row
// high: its exact pixels, for raster operations that read the destination
// (where X's overlapping fill and outline would put a pixel down twice) and
// for boxes larger than an arc's.
void ellipse_by_rows(const gdi::DrawTarget& t, const gdi::FrameBoxes& boxes, const gdi::FrameStyle& style) {
    const gdi::EllipseGeometry outer_shape(boxes.outer), inner_shape(boxes.inner);
    gdi::EllipseRows outer_rows(outer_shape), inner_rows(inner_shape);
    const gdi::Rect all = (boxes.outer.is_empty() ? boxes.inner : boxes.outer).intersected(t.clip.bounds());
    const gdi::Rect bounds = t.clip.bounds();
    std::vector<XRectangle> ring, inside;
    const auto add = [&](std::vector<XRectangle>& to, int y, int left, int right) {
        left = std::max(left, bounds.left);
        right = std::min(right, bounds.right);
        if (left < right) to.push_back(to_x_rectangle({left, y, right, y + 1}));
    };
    for (int y = all.top; y < all.bottom; ++y) {
        const gdi::RowSpan o = outer_rows.row(y), in = inner_rows.row(y);
        if (in.is_empty()) {
            add(ring, y, o.left, o.right);
        } else {
            add(ring, y, o.left, in.left);
            add(inside, y, in.left, in.right);
            add(ring, y, in.right, o.right);
        }
    }
    Device& d = device();
    const Drawable drawable = Device::drawable(t.surface);
    const auto put = [&](std::vector<XRectangle>& rects, const gdi::Ink& ink) {
        if (rects.empty() || !prepare(t, ink)) return;
        XFillRectangles(d.sending(), drawable, d.gc(), rects.data(), static_cast<int>(rects.size()));
    };
    if (style.has_pen) put(ring, style.pen);
    if (style.has_brush) put(inside, style.brush);
}

}  // namespace

void fill_rect(const gdi::DrawTarget& t, const gdi::Rect& r, const gdi::Ink& ink) { fill_rects(t, {r}, ink); }

void fill_clip(const gdi::DrawTarget& t, const gdi::Ink& ink) { fill_rect(t, t.clip.bounds(), ink); }

void plot(const gdi::DrawTarget& t, gdi::Point p, const gdi::Ink& ink) {
    if (!t.clip.bounds().contains(p.x, p.y) || !prepare(t, ink)) return;
    XDrawPoint(device().sending(), Device::drawable(t.surface), device().gc(), p.x, p.y);
}

void line(const gdi::DrawTarget& t, gdi::Point a, gdi::Point b, int width, const gdi::Ink& ink) {
    if (a == b || !prepare(t, ink)) return;
    if (!fits(a) || !fits(b)) {
        // The steps of the line the clip's bounds (grown by the pen) can
        // show, from the first of them to the one after the last.
        const int reach = std::max(width, 1);
        const gdi::Rect r = t.clip.bounds();
        const gdi::LineSteps steps(a, b);
        const gdi::StepRange shown = steps.inside({r.left - reach, r.top - reach, r.right + reach, r.bottom + reach});
        if (shown.is_empty()) return;
        a = steps.pixel(shown.first);
        if (shown.last < steps.count()) b = steps.pixel(shown.last);  // else b is next to the bounds already
    }
    device().use_line_width(width <= 1 ? 0 : width);
    XDrawLine(device().sending(), Device::drawable(t.surface), device().gc(), a.x, a.y, b.x, b.y);
}

void rectangle(const gdi::DrawTarget& t, const gdi::Rect& box, const gdi::FrameStyle& style) {
    // The same pieces as the software driver's: the pen's four edges and the
    // brush's interior, each pixel in one of them.
    const gdi::FrameBoxes boxes = gdi::frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    const gdi::Rect& o = boxes.outer;
    const gdi::Rect& i = boxes.inner;
    if (!style.has_pen) {
        if (style.has_brush) fill_rect(t, i, style.brush);
        return;
    }
    if (i.is_empty()) {
        fill_rect(t, o, style.pen);
        return;
    }
    fill_rects(t,
               {{o.left, o.top, o.right, i.top},
                {o.left, i.top, i.left, i.bottom},
                {i.right, i.top, o.right, i.bottom},
                {o.left, i.bottom, o.right, o.bottom}},
               style.pen);
    if (style.has_brush) fill_rect(t, i, style.brush);
}

void ellipse(const gdi::DrawTarget& t, const gdi::Rect& box, const gdi::FrameStyle& style) {
    if (t.clip.is_empty()) return;
    const gdi::FrameBoxes boxes = gdi::frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    const gdi::Rect& all = style.has_pen ? boxes.outer : boxes.inner;
    if (all.is_empty() || all.intersected(t.clip.bounds()).is_empty()) return;
    const bool pen_reads = style.has_pen && !style.pen.paint.is_store();
    const bool brush_reads = style.has_brush && !style.brush.paint.is_store();
    if (pen_reads || brush_reads || !fits(all)) {
        ellipse_by_rows(t, boxes, style);
        return;
    }
    // Stores only: the brush fills all of the shape, then the pen's outline
    // goes over its edge.
    Device& d = device();
    const Drawable drawable = Device::drawable(t.surface);
    constexpr int kFullCircle = 360 * 64;
    if (style.has_brush && prepare(t, style.brush)) {
        XFillArc(d.sending(), drawable, d.gc(), all.left, all.top, static_cast<unsigned>(all.width()),
                 static_cast<unsigned>(all.height()), 0, kFullCircle);
    }
    if (!style.has_pen || !prepare(t, style.pen)) return;
    const int w = style.pen_width;
    if (w <= 1) {
        // A thin arc covers its box's right and bottom edges too.
        d.use_line_width(0);
        XDrawArc(d.sending(), drawable, d.gc(), all.left, all.top, static_cast<unsigned>(all.width() - 1),
                 static_cast<unsigned>(all.height() - 1), 0, kFullCircle);
        return;
    }
    // A wide arc is centred on its path: the path runs mid-way through the ring.
    d.use_line_width(w);
    XDrawArc(d.sending(), drawable, d.gc(), all.left + w / 2, all.top + w / 2,
             static_cast<unsigned>(std::max(0, all.width() - w)), static_cast<unsigned>(std::max(0, all.height() - w)),
             0, kFullCircle);
}

}  // namespace x11drv
