// StretchBlt through the X server: Render composites of the source with a
// nearest-neighbour transform, reflected by the transform's sign. A
// destination pixel's centre maps to the source point it samples, as GDI
// defines it (blit.h); the server takes the pixel that point lies in.
//
// Shrinking in BLACKONWHITE or WHITEONBLACK mode, a destination pixel is
// the AND (or OR) of the block of source pixels it stands for. The server
// has no such filter, so the blocks are folded one axis after the other in
// scratch pixmaps: a composite per sample across the block, each ANDed (or
// ORed) into the first with a core copy. The samples run from the block's
// first pixel to its last no more than a pixel apart, so every pixel of
// the block is taken and none of the next.
//
// Another raster operation than a plain copy, a conversion, or a source
// that is the destination itself, goes from a scratch pixmap through the
// copy's path.
#include <algorithm>
#include <cmath>

#include "platform/x11drv/x11_output.h"

namespace x11drv {
namespace {

using Combine = gdi::StretchGeometry::Combine;

// The destination pixels first <= i < last (counted from the destination's
// edge) whose centre sample lands on the source surface, 0 .. limit - 1.
std::pair<int, int> sampled_range(int dst_len, int src_len, bool mirror, int start, int limit, int first, int last) {
    if (start >= 0 && start + src_len <= limit) return {first, last};
    int lo = last, hi = first;
    for (int i = first; i < last; ++i) {
        int64_t k = (2 * int64_t{i} + 1) * src_len / (2 * int64_t{dst_len});
        if (mirror) k = src_len - 1 - k;
        if (start + k >= 0 && start + k < limit) {
            lo = std::min(lo, i);
            hi = std::max(hi, i + 1);
        }
    }
    return {lo, hi};
}

// One axis of a composite: destination pixel i (counted from where the
// composite's source coordinates start) samples the source point
// first + i * scale + offset (from `end` backwards when mirrored).
struct Axis {
    double scale = 1;
    double offset = 0.5;  // the pixel's centre when scale is 1
    int first = 0;
    int end = 0;
    bool mirror = false;
};

// The point of pixel i is scale * (i + 1/2) + base, in 16.16 fixed point.
// Rounding is kept on one side: a point is never moved back, and moved on
// by less than the distance to the next edge (at least 1 / dest for the
// exact points, whose fractions are multiples of it, as long as the
// destination has fewer than 256 pixels along the axis): then the point's
// pixel is its exact one. The server's nearest sample takes the pixel
// before a point on an edge, GDI's floor the one after: unmirrored points
// move on by the smallest step (mirrored ones agree already).
void set_axis(XTransform& t, int row, const Axis& a) {
    const double base = a.offset - 0.5 * a.scale;
    const auto scale = static_cast<XFixed>(std::ceil(a.scale * 65536.0));
    t.matrix[row][row] = a.mirror ? -scale : scale;
    t.matrix[row][2] = a.mirror ? static_cast<XFixed>(std::floor((a.end - base) * 65536.0))
                                : static_cast<XFixed>(std::ceil((a.first + base) * 65536.0)) + 1;
}

void composite(Picture from, const Axis& x, const Axis& y, Picture to, int from_x, int from_y, const gdi::Rect& at) {
    XTransform transform{};
    set_axis(transform, 0, x);
    set_axis(transform, 1, y);
    transform.matrix[2][2] = XDoubleToFixed(1);
    Display* display = device().sending();
    XRenderSetPictureTransform(display, from, &transform);
    XRenderComposite(display, PictOpSrc, from, 0, to, from_x, from_y, 0, 0, at.left, at.top,
                     static_cast<unsigned>(at.width()), static_cast<unsigned>(at.height()));
}

// The axis of the destination `dest_len` long sampling `source`
// (first .. end): its centre samples, or, folding, sample k of `count`.
Axis centre_axis(int dest_len, int first, int end, bool mirror) {
    const double scale = static_cast<double>(end - first) / dest_len;
    return {scale, 0.5 * scale, first, end, mirror};
}

// Samples across a shrunk block, from its first pixel (at i * scale) to its
// last (at (i + 1) * scale - 1, which lies in it whatever the rounding),
// at most a pixel apart.
int fold_samples(const Axis& a) { return static_cast<int>(std::ceil(a.scale - 1)) + 1; }
Axis fold_axis(Axis a, int k, int count) {
    a.offset = count == 1 ? 0 : k * (a.scale - 1) / (count - 1);
    return a;
}

// Scratch pixmaps kept for the next stretch, grown as needed.
class Scratch {
public:
    // A surface of at least width x height, its picture's clip its own
    // area; nullptr when the server has no room.
    const gdi::Surface* get(int width, int height) {
        if (m_surface.device == 0 || m_surface.width < width || m_surface.height < height) {
            release();
            const int w = std::max(width, m_surface.width), h = std::max(height, m_surface.height);
            const Pixmap pixmap = create_pixmap(w, h);
            if (pixmap == 0) return nullptr;
            m_surface = gdi::Surface{nullptr, w, h, 0, gdi::PixelFormat::Xrgb32, pixmap};
        }
        return &m_surface;
    }
    void release() {
        if (m_surface.device == 0) return;
        device().forget_picture(Device::drawable(m_surface));
        if (device().is_open()) XFreePixmap(device().sending(), Device::drawable(m_surface));
        m_surface.device = 0;
    }

private:
    gdi::Surface m_surface;
};

Scratch g_scratch[3];  // folded along x; folded along both; one sample

Picture whole(const gdi::Surface& s) { return device().destination_picture(s, gdi::Region(s.bounds())); }

// `to` (its area `at`) gets the fold of the composites of `from` along one
// axis (x or y, the other one sampled once), or, when that axis does not
// shrink, its centre samples.
void fold(Picture from, const Axis& x, const Axis& y, bool along_x, bool shrinks, const gdi::Surface& to, int from_x,
          int from_y, const gdi::Rect& at, Combine combine) {
    if (!shrinks) {
        composite(from, x, y, whole(to), from_x, from_y, at);
        return;
    }
    const int count = fold_samples(along_x ? x : y);
    const gdi::Surface* sample = count > 1 ? g_scratch[2].get(at.width(), at.height()) : nullptr;
    if (count > 1 && sample == nullptr) return;
    Device& d = device();
    for (int k = 0; k < count; ++k) {
        const Axis ax = along_x ? fold_axis(x, k, count) : x, ay = along_x ? y : fold_axis(y, k, count);
        if (k == 0) {
            composite(from, ax, ay, whole(to), from_x, from_y, at);
            continue;
        }
        composite(from, ax, ay, whole(*sample), from_x, from_y, {0, 0, at.width(), at.height()});
        d.use_no_clip();
        d.use_function(combine == Combine::And ? GXand : GXor, 0, kAllPlanes);
        XCopyArea(d.sending(), Device::drawable(*sample), Device::drawable(to), d.gc(), 0, 0,
                  static_cast<unsigned>(at.width()), static_cast<unsigned>(at.height()), at.left, at.top);
    }
}

}  // namespace

void stretch(const gdi::Surface& dst, const gdi::Region& where, const gdi::Surface& src,
             const gdi::StretchGeometry& g, const gdi::BlitOp& op) {
    if (where.is_empty()) return;
    const gdi::Rect bounds = where.bounds();
    const auto [x0, x1] = sampled_range(g.dest.width(), g.source.width(), g.mirror_x, g.source.left, src.width,
                                        bounds.left - g.dest.left, bounds.right - g.dest.left);
    const auto [y0, y1] = sampled_range(g.dest.height(), g.source.height(), g.mirror_y, g.source.top, src.height,
                                        bounds.top - g.dest.top, bounds.bottom - g.dest.top);
    const gdi::Region region =
        where.intersected(gdi::Rect{g.dest.left + x0, g.dest.top + y0, g.dest.left + x1, g.dest.top + y1});
    if (region.is_empty()) return;
    const gdi::Rect box = region.bounds();
    const gdi::Rect at_origin{0, 0, box.width(), box.height()};
    const int from_x = box.left - g.dest.left, from_y = box.top - g.dest.top;

    Device& d = device();
    const Picture from = d.source_picture(src);
    const Axis x = centre_axis(g.dest.width(), g.source.left, g.source.right, g.mirror_x);
    const Axis y = centre_axis(g.dest.height(), g.source.top, g.source.bottom, g.mirror_y);
    const bool fold_x = g.folds() && x.scale > 1;
    const bool fold_y = g.folds() && y.scale > 1;

    if (!fold_x && !fold_y) {
        const bool plain = op.code == 0xCC && !op.conversion.converts();
        if (plain && src.device != dst.device) {
            composite(from, x, y, d.destination_picture(dst, region), from_x, from_y, box);
            return;
        }
        const gdi::Surface* sampled = g_scratch[1].get(box.width(), box.height());
        if (sampled == nullptr) return;
        composite(from, x, y, whole(*sampled), from_x, from_y, at_origin);
        blit(dst, region, *sampled, -box.left, -box.top, op);
        return;
    }
    // Along x into the source's rows (each column of the box folded across
    // its block), then along y into the box.
    const int rows = g.source.height();
    const gdi::Surface* across = g_scratch[0].get(box.width(), rows);
    const gdi::Surface* folded = g_scratch[1].get(box.width(), box.height());
    if (across == nullptr || folded == nullptr) return;
    const Axis rows_as_they_are{1, 0.5, g.source.top, g.source.bottom, false};
    fold(from, x, rows_as_they_are, true, fold_x, *across, from_x, 0, {0, 0, box.width(), rows}, g.combine);
    const Axis columns_as_they_are{1, 0.5, 0, box.width(), false};
    const Axis y_in_rows{y.scale, y.offset, 0, rows, y.mirror};
    fold(d.source_picture(*across), columns_as_they_are, y_in_rows, false, fold_y, *folded, 0, from_y, at_origin,
         g.combine);
    blit(dst, region, *folded, -box.left, -box.top, op);
}

void release_stretch_scratch() {
    for (Scratch& s : g_scratch) s.release();
}

}  // namespace x11drv
