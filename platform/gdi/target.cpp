// The fast and the reference pixel targets.
#include "platform/gdi/target.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/line_geometry.h"

namespace gdi {

// Keeps the last band found, as shape rasterizers tend to ask for neighbouring rows. The cached
// rows start as 0 to 0, a range that holds no y, so the first call looks the band up. The cache is
// never dropped, so the clip must not change during the target's life.
std::span<const Rect> FastTarget::band_for(int y) {
    if (y < m_band_top || y >= m_band_bottom) {
        m_band = m_clip.band_at(y);
        if (m_band.empty()) {
            // A row between bands caches nothing: the next call searches again, and the empty span
            // gives fill_span no rectangles to visit.
            m_band_top = m_band_bottom = 0;
        } else {
            // The first rectangle's rows stand for the whole band, which relies on its rectangles
            // sharing top and bottom.
            m_band_top = m_band.front().top;
            m_band_bottom = m_band.front().bottom;
        }
    }
    return m_band;
}

void FastTarget::fill_span(int y, int x0, int x1, const Ink& ink) {
    if (x0 >= x1) return;
    if (m_clip.is_rectangle()) {
        const Rect& r = m_clip.rects()[0];
        if (y < r.top || y >= r.bottom) return;
        x0 = std::max(x0, r.left);
        x1 = std::min(x1, r.right);
        if (x0 < x1) m_kernels.fill_span(m_surface, y, x0, x1, ink.paint);
        return;
    }
    for (const Rect& r : band_for(y)) {
        // Stopping here relies on the band running left to right.
        if (r.left >= x1) break;
        const int a = std::max(x0, r.left), b = std::min(x1, r.right);
        if (a < b) m_kernels.fill_span(m_surface, y, a, b, ink.paint);
    }
}

void FastTarget::plot(int x, int y, const Ink& ink) {
    if (m_clip.is_rectangle() ? m_clip.rects()[0].contains(x, y) : m_clip.contains(x, y)) {
        m_kernels.plot(m_surface, x, y, ink.paint);
    }
}

void FastTarget::fill_clip(const Ink& ink) {
    // The clip's rectangles are inside the surface already: straight to the kernel.
    for (const Rect& r : m_clip.rects()) m_kernels.fill_rect(m_surface, r, ink.paint);
}

// Hides the base class's version, which is not virtual: a call through a PixelTarget reference
// still goes span by span.
void FastTarget::fill_rect(const Rect& r, const Ink& ink) {
    if (r.is_empty()) return;
    for_each_clip_part(r, [&](const Rect& part) { m_kernels.fill_rect(m_surface, part, ink.paint); });
}

void FastTarget::fill_frame_rows(int top, const RowSpan* outer, const RowSpan* inner, int count, const Rect& extent,
                                 const Ink* edge, const Ink* inside) {
    // Limiting the rows to top .. top + count keeps the array indices below within the caller's
    // count entries.
    const Rect bounds = extent.intersected({extent.left, top, extent.right, top + count});
    if (bounds.is_empty()) return;
    const Paint* edge_paint = edge != nullptr ? &edge->paint : nullptr;
    const Paint* inside_paint = inside != nullptr ? &inside->paint : nullptr;
    for_each_clip_part(bounds, [&](const Rect& part) {
        // With top 10 and a part starting at row 14, the part's first spans are entry 4.
        const int first = part.top - top, n = part.height();
        if (part.left == bounds.left && part.right == bounds.right) {
            m_kernels.fill_frame_rows(m_surface, part.top, outer + first, inner + first, n, edge_paint, inside_paint);
            return;
        }
        // Cut to the part: every span's ends pinned into it keeps each pixel's piece.
        RowSpan cut_outer[kRowBatch], cut_inner[kRowBatch];
        // For a part covering 92 to 100, outer 0 to 100 becomes 92 to 100 and inner 10 to 90
        // becomes 92 to 92, so the whole part is edge.
        const auto pin = [&](int x) { return std::clamp(x, part.left, part.right); };
        for (int i = 0; i < n; ++i) {
            cut_outer[i] = {pin(outer[first + i].left), pin(outer[first + i].right)};
            cut_inner[i] = inner[first + i].is_empty() ? RowSpan{}
                                                       : RowSpan{pin(inner[first + i].left), pin(inner[first + i].right)};
        }
        m_kernels.fill_frame_rows(m_surface, part.top, cut_outer, cut_inner, n, edge_paint, inside_paint);
    });
}

void FastTarget::draw_line(Point a, Point b, const Ink& ink) {
    if (ink.paint.is_nop() || a == b) return;
    // Each part gets the uncut end points, since stepping from cut ones could choose different
    // pixels.
    for_each_clip_part(LineSteps(a, b).bounds(),
                       [&](const Rect& part) { m_kernels.line_in_rect(m_surface, part, a, b, ink.paint); });
}

void FastTarget::expand_mask(const Rect& area, const MaskView& mask, uint32_t fg, uint32_t bg, bool opaque) {
    if (area.is_empty()) return;
    for_each_clip_part(area, [&](const Rect& part) { m_kernels.expand_mask(m_surface, part, mask, fg, bg, opaque); });
}

// The bounds may take in gaps between the clip's rectangles; plot() drops those pixels.
void ReferenceTarget::fill_clip(const Ink& ink) { fill_rect(m_clip.bounds(), ink); }

void ReferenceTarget::plot(int x, int y, const Ink& ink) {
    bool inside = false;
    for (const Rect& r : m_clip.rects()) inside = inside || r.contains(x, y);
    // The surface test must come before row(y)[x] forms an address.
    if (!inside || !m_surface.bounds().contains(x, y)) return;
    uint32_t& pixel = m_surface.row(y)[x];
    // Works from the ROP2 code and colour, not from ink.paint, so the result doesn't depend on the
    // kernels' masks.
    pixel = rop2_reference(ink.rop2, ink.pixel, pixel);
}

void ReferenceTarget::fill_span(int y, int x0, int x1, const Ink& ink) {
    const Rect bounds = m_clip.bounds();
    // Cutting to the bounds only shortens the loop; plot() still tests y and each x.
    for (int x = std::max(x0, bounds.left); x < std::min(x1, bounds.right); ++x) plot(x, y, ink);
}

namespace detail {
// Runs once, during static initialization. Only the exact value "1" turns the mode on; unset or
// "true" leaves it off.
bool g_reference_mode = [] {
    const char* value = std::getenv("VISTRUM_GDI_REFERENCE");
    return value != nullptr && std::strcmp(value, "1") == 0;
}();
}  // namespace detail

void set_reference_mode(bool on) { detail::g_reference_mode = on; }

}  // namespace gdi
