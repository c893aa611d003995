// Rectangles and ellipses. The fast forms hand the kernels whole pieces: an
// ellipse, and a rectangle with a brush, is its rows in batches, per row the
// pen's ring (outer span less inner span) and the brush's interior (inner
// span), which a kernel puts down in one pass over the row; a rectangle
// without a brush is its pen's four edges. Every pixel belongs to one piece,
// so the order of the pieces does not matter even for raster operations that
// read the destination. Only the rows inside the clip bounds are worked out.
#include <algorithm>

#include "platform/gdi/raster.h"
#include "platform/gdi/shape_geometry.h"

namespace gdi {

Rect frame_bounds(const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    return style.has_pen ? boxes.outer : boxes.inner;
}

namespace {

// The spans of a batch of rows, and of the rows that mirror them. Kept per
// thread: as locals, their spans' initialisers would clear 4 KB a shape.
struct RowBatches {
    static constexpr int kBatch = FastTarget::kRowBatch;
    RowSpan outer[kBatch], inner[kBatch], mirrored_outer[kBatch], mirrored_inner[kBatch];
};

RowBatches& row_batches() {
    static thread_local RowBatches batches;
    return batches;
}

// The rows of `all` inside the clip bounds, as rows_of(y, outer, inner)
// gives them, a batch at a time (in order: the ellipse walks its rows).
template <class RowsOf>
void draw_frame_rows(FastTarget& target, const Rect& all, const FrameStyle& style, RowsOf rows_of) {
    const Rect clip = target.clip().bounds();
    const int top = std::max(all.top, clip.top), bottom = std::min(all.bottom, clip.bottom);
    constexpr int kBatch = RowBatches::kBatch;
    RowBatches& batches = row_batches();
    RowSpan* outer = batches.outer;
    RowSpan* inner = batches.inner;
    const Ink* pen = style.has_pen ? &style.pen : nullptr;
    const Ink* brush = style.has_brush ? &style.brush : nullptr;
    for (int first = top; first < bottom; first += kBatch) {
        const int n = std::min(kBatch, bottom - first);
        for (int k = 0; k < n; ++k) rows_of(first + k, outer[k], inner[k]);
        target.fill_frame_rows(first, outer, inner, n, Rect{all.left, first, all.right, first + n}, pen, brush);
    }
}

}  // namespace

void draw_rectangle(FastTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    const Rect& o = boxes.outer;
    const Rect& i = boxes.inner;
    if (!style.has_pen) {
        if (style.has_brush) target.fill_rect(i, style.brush);
        return;
    }
    if (i.is_empty()) {
        target.fill_rect(o, style.pen);
        return;
    }
    if (style.has_brush) {
        // One pass down the rows, each row's edges and interior together:
        // a pass down a pen column first takes a cache miss a row.
        draw_frame_rows(target, o, style, [&](int y, RowSpan& outer, RowSpan& inner) {
            outer = {o.left, o.right};
            inner = y >= i.top && y < i.bottom ? RowSpan{i.left, i.right} : RowSpan{};
        });
        return;
    }
    // Without a brush, the four edges around the untouched interior.
    target.fill_rect({o.left, o.top, o.right, i.top}, style.pen);
    target.fill_rect({o.left, i.top, i.left, i.bottom}, style.pen);
    target.fill_rect({i.right, i.top, o.right, i.bottom}, style.pen);
    target.fill_rect({o.left, i.bottom, o.right, o.bottom}, style.pen);
}

namespace {

// An ellipse whose rows all lie inside the clip bounds, its rows worked out
// once for the top half: row y and row top + bottom - 1 - y lie at the same
// distance from the centre, in the outer and the inner shape alike (both
// boxes share the centre), so they have the same spans. Each batch of the
// top half goes down, then the same spans in reverse order for the rows
// they mirror (leaving out an odd middle row, its own mirror).
// batch_of(first, n, outer, inner) gives rows first .. first + n - 1.
template <class BatchOf>
void draw_mirrored_rows(FastTarget& target, const Rect& all, const FrameStyle& style, BatchOf batch_of) {
    constexpr int kBatch = RowBatches::kBatch;
    RowBatches& batches = row_batches();
    RowSpan* outer = batches.outer;
    RowSpan* inner = batches.inner;
    RowSpan* mirrored_outer = batches.mirrored_outer;
    RowSpan* mirrored_inner = batches.mirrored_inner;
    const Ink* pen = style.has_pen ? &style.pen : nullptr;
    const Ink* brush = style.has_brush ? &style.brush : nullptr;
    const int middle = all.top + (all.height() + 1) / 2;  // the first row of the bottom half
    const int mirror_sum = all.top + all.bottom - 1;
    for (int first = all.top; first < middle; first += kBatch) {
        const int n = std::min(kBatch, middle - first);
        batch_of(first, n, outer, inner);
        target.fill_frame_rows(first, outer, inner, n, Rect{all.left, first, all.right, first + n}, pen, brush);
        // Rows mirror_sum - (first + n - 1) .. mirror_sum - first, from below the middle on.
        const int low = std::max(mirror_sum - (first + n - 1), middle), high = mirror_sum - first;
        const int m = high - low + 1;
        for (int j = 0; j < m; ++j) {
            const int k = mirror_sum - (low + j) - first;
            mirrored_outer[j] = outer[k];
            mirrored_inner[j] = inner[k];
        }
        if (m > 0) {
            target.fill_frame_rows(low, mirrored_outer, mirrored_inner, m, Rect{all.left, low, all.right, low + m},
                                   pen, brush);
        }
    }
}

}  // namespace

void draw_ellipse(FastTarget& target, const Rect& box, const FrameStyle& style) {
    const FrameBoxes boxes = frame_boxes(box, style.has_pen, style.pen_width, style.inside_frame);
    const EllipseGeometry outer_shape(boxes.outer), inner_shape(boxes.inner);
    EllipseRows outer_rows(outer_shape), inner_rows(inner_shape);
    const Rect all = boxes.outer.is_empty() ? boxes.inner : boxes.outer;
    const auto rows_of = [&](int y, RowSpan& outer, RowSpan& inner) {
        outer = outer_rows.row(y);
        inner = inner_rows.row(y);
    };
    const Rect clip = target.clip().bounds();
    if (clip.top <= all.top && all.bottom <= clip.bottom) {
        // The top half's rows, worked out batch by batch from the top.
        draw_mirrored_rows(target, all, style, [&](int first, int n, RowSpan* outer, RowSpan* inner) {
            outer_rows.rows_toward_middle(first, n, outer);
            inner_rows.rows_toward_middle(first, n, inner);
        });
    } else {
        draw_frame_rows(target, all, style, rows_of);
    }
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
