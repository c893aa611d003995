// Which pixels a line, a rectangle and an ellipse cover: the definitions
// that both the reference and the fast rasterizers follow.
//
// Lines: the pixels from a to b with b left out; along the major axis one
// pixel per step, the minor coordinate at step i is
// floor((2*i*minor + major) / (2*major)) (halves round away from a).
//
// Frame shapes get a box (normalised, right and bottom excluded). A pen of
// width w draws the ring between the outer shape (the box grown by w - 1,
// centred on the frame, or the box itself for PS_INSIDEFRAME) and the inner
// shape (the outer one shrunk by w on every side); the brush fills the inner
// shape. Without a pen the brush fills the box less its last column and row.
//
// Ellipses: the ellipse inscribed in the box's edges, sampled at pixel
// centres, plus the middle row(s) across the whole width and the middle
// column(s) down the whole height. Sampling alone keeps small ellipses round
// (a 4 x 4 box loses its corners); the middle lines make every ellipse touch
// all four sides of its box, however flat.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/geometry.h"

namespace gdi {

// Doubled-unit description of the ellipse in a box: the centre is at
// (l + r) / 2, a pixel's centre at x + 1/2, so doubling keeps it integral.
struct EllipseGeometry {
    Rect box;
    int64_t a = 0;  // box width  (= 2 * semi-axis in doubled units)
    int64_t b = 0;  // box height

    explicit EllipseGeometry(const Rect& r) : box(r), a(r.right - r.left), b(r.bottom - r.top) {}

    // Distance in doubled units from the centre to column x's (row y's) centre.
    int64_t x_centre(int x) const { return std::abs(2 * int64_t{x} + 1 - box.left - int64_t{box.right}); }
    int64_t y_centre(int y) const { return std::abs(2 * int64_t{y} + 1 - box.top - int64_t{box.bottom}); }

    // Straight from the definition, one pixel at a time.
    bool contains(int x, int y) const {
        if (!box.contains(x, y)) return false;
        const int64_t dx = x_centre(x), dy = y_centre(y);
        if (dx <= 1 || dy <= 1) return true;  // the middle column(s) and row(s)
        using U = unsigned __int128;
        return U(dx * dx) * U(b * b) + U(dy * dy) * U(a * a) <= U(a * a) * U(b * b);
    }
};

// The boxes of a frame shape for a pen `width` pixels wide.
struct FrameBoxes {
    Rect outer;   // empty: no pen ring
    Rect inner;   // what the brush fills
};

inline FrameBoxes frame_boxes(const Rect& box, bool has_pen, int width, bool inside_frame) {
    if (!has_pen) return {Rect{}, Rect{box.left, box.top, box.right - 1, box.bottom - 1}};
    const int grow_before = inside_frame ? 0 : (width - 1) / 2;
    const int grow_after = inside_frame ? 0 : (width - 1) - grow_before;
    const Rect outer{box.left - grow_before, box.top - grow_before, box.right + grow_after,
                     box.bottom + grow_after};
    const Rect inner{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
    return {outer, inner};
}

// The ellipse's rows: for row y, how many pixels its definition cuts from
// each end of the box's row (k), the smallest k whose pixel is inside; the
// middle columns are in every row, so no row of the box is empty. Inside
// is monotonic in k, so the search may start anywhere and ends at the same
// k. It starts from the previous row's, a few steps from the answer when
// the rows are walked in order; where that is farther (the first row, a
// jump, the steep top of a large ellipse) it starts from a floating-point
// estimate instead. Products fit 64 bits for boxes with width * height <
// 2^32, and take 128 bits beyond.
class EllipseRows {
public:
    explicit EllipseRows(const EllipseGeometry& g)
        : m_g(g), m_k_max((g.a - 1) / 2), m_k(m_k_max), m_narrow(g.a * g.b < (int64_t{1} << 32)) {}

    RowSpan row(int y) {
        const EllipseGeometry& g = m_g;
        if (g.box.is_empty() || y < g.box.top || y >= g.box.bottom) return {};
        const int64_t dy = g.y_centre(y);
        if (dy <= 1) return {g.box.left, g.box.right};
        m_k = m_narrow ? settle<uint64_t>(dy) : settle<unsigned __int128>(dy);
        return {g.box.left + static_cast<int>(m_k), g.box.right - static_cast<int>(m_k)};
    }

    // Rows first .. first + n - 1 of the top half (above the middle row),
    // batch after batch from the top, into out[0 .. n-1]: the cut only
    // shrinks toward the middle, so it walks down from the previous row's,
    // kept in a register from row to row.
    void rows_toward_middle(int first, int n, RowSpan* out) {
        const EllipseGeometry& g = m_g;
        if (g.box.is_empty() || !m_narrow) {
            for (int i = 0; i < n; ++i) out[i] = row(first + i);
            return;
        }
        const int64_t a = g.a, b = g.b;
        const uint64_t bb = static_cast<uint64_t>(b * b);
        const Rect box = g.box;
        int64_t k = m_k, s = a - 1 - 2 * k;  // the centre of pixel k from the middle
        for (int i = 0; i < n; ++i) {
            const int y = first + i;
            if (y < box.top || y >= box.bottom) {
                out[i] = {};
                continue;
            }
            const int64_t dy = g.y_centre(y);
            if (dy > 1) {
                const uint64_t bound = static_cast<uint64_t>(a * a) * static_cast<uint64_t>(b * b - dy * dy);
                while (k > 0) {
                    const int64_t t = s + 2;
                    if (static_cast<uint64_t>(t * t) * bb > bound) break;
                    s = t;
                    --k;
                }
                out[i] = {box.left + static_cast<int>(k), box.right - static_cast<int>(k)};
            } else {
                out[i] = {box.left, box.right};
            }
        }
        m_k = k;
    }

private:
    // Pixel k from the edge has its centre a - 1 - 2k from the middle and is
    // inside when that squared times b^2 is at most a^2 (b^2 - dy^2).
    template <class U>
    int64_t settle(int64_t dy) const {
        const int64_t a = m_g.a, b = m_g.b;
        const U bb = U(b * b);
        const U bound = U(a * a) * U(b * b - dy * dy);
        auto inside = [&](int64_t k) {
            const int64_t s = a - 1 - 2 * k;
            return U(s * s) * bb <= bound;
        };
        int64_t k = m_k;
        for (int step = 0; step < kWalk; ++step) {
            if (k > 0 && inside(k - 1)) {
                --k;
            } else if (k < m_k_max && !inside(k)) {
                ++k;
            } else {
                return k;
            }
        }
        // From the estimate, the cut is at most a step or two away.
        const double limit = std::sqrt(static_cast<double>(bound)) / static_cast<double>(b);
        k = static_cast<int64_t>(std::ceil((static_cast<double>(a - 1) - limit) / 2.0));
        k = std::clamp<int64_t>(k, 0, m_k_max);
        while (k > 0 && inside(k - 1)) --k;
        while (k < m_k_max && !inside(k)) ++k;
        return k;
    }

    static constexpr int kWalk = 8;  // steps from the previous row's cut before estimating

    const EllipseGeometry& m_g;
    int64_t m_k_max;  // the middle pixel(s)
    int64_t m_k;
    bool m_narrow;
};

}  // namespace gdi
