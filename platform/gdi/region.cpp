// Region operations by a band sweep: the y edges of both operands cut the
// plane into horizontal strips; in each strip the x spans of the two operands
// are combined by the operation, and equal neighbouring strips are merged.
#include "platform/gdi/region.h"

#include <algorithm>

namespace gdi {
namespace {

// Spans of one band: the x ranges, left to right, of a row of rectangles.
struct Span {
    int left;
    int right;
    friend bool operator==(const Span&, const Span&) = default;
};

// Cursor over the bands of a banded rectangle list.
class BandCursor {
public:
    explicit BandCursor(std::span<const Rect> rects) : m_rects(rects) { find_end(); }
    bool done() const { return m_begin >= m_rects.size(); }
    int top() const { return m_rects[m_begin].top; }
    int bottom() const { return m_rects[m_begin].bottom; }
    std::span<const Rect> band() const { return m_rects.subspan(m_begin, m_end - m_begin); }
    void next() {
        m_begin = m_end;
        find_end();
    }

private:
    void find_end() {
        m_end = m_begin;
        while (m_end < m_rects.size() && m_rects[m_end].top == m_rects[m_begin].top) ++m_end;
    }
    std::span<const Rect> m_rects;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

template <class Op>
void combine_spans(std::span<const Rect> a, std::span<const Rect> b, Op keep, std::vector<Span>& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    bool in_a = false, in_b = false, in_out = false;
    int start = 0;
    constexpr int kNone = 0x7FFFFFFF;
    for (;;) {
        const int next_a = i < a.size() ? (in_a ? a[i].right : a[i].left) : kNone;
        const int next_b = j < b.size() ? (in_b ? b[j].right : b[j].left) : kNone;
        const int x = std::min(next_a, next_b);
        if (x == kNone) break;
        if (next_a == x) {
            if (in_a) ++i;
            in_a = !in_a;
        }
        if (next_b == x) {
            if (in_b) ++j;
            in_b = !in_b;
        }
        const bool now = keep(in_a, in_b);
        if (now && !in_out) start = x;
        if (!now && in_out && x > start) out.push_back({start, x});
        in_out = now;
    }
}

}  // namespace

Region::Region(const Rect& rect) {
    if (rect.is_empty()) return;
    m_rects.push_back(rect);
    m_bounds = rect;
}

void Region::finish() {
    m_bounds = {};
    for (const Rect& r : m_rects) m_bounds = m_bounds.bounding_union(r);
}

std::span<const Rect> Region::band_at(int y) const {
    auto first = std::partition_point(m_rects.begin(), m_rects.end(),
                                      [y](const Rect& r) { return r.bottom <= y; });
    if (first == m_rects.end() || first->top > y) return {};
    const int top = first->top;
    auto last = std::partition_point(first, m_rects.end(), [top](const Rect& r) { return r.top == top; });
    return {&*first, static_cast<std::size_t>(last - first)};
}

std::span<const Rect> Region::rects_in_rows(int top, int bottom) const {
    // Bands do not overlap, so both tops and bottoms rise through the list.
    auto first = std::partition_point(m_rects.begin(), m_rects.end(),
                                      [top](const Rect& r) { return r.bottom <= top; });
    auto last = std::partition_point(first, m_rects.end(), [bottom](const Rect& r) { return r.top < bottom; });
    if (first == last) return {};
    return {&*first, static_cast<std::size_t>(last - first)};
}

bool Region::contains(int x, int y) const {
    for (const Rect& r : band_at(y)) {
        if (x < r.left) return false;
        if (x < r.right) return true;
    }
    return false;
}

bool Region::intersects(const Rect& rect) const {
    if (rect.is_empty() || rect.intersected(m_bounds).is_empty()) return false;
    for (const Rect& r : m_rects) {
        if (!r.intersected(rect).is_empty()) return true;
    }
    return false;
}

Region Region::combine(const Region& a, const Region& b, Op op) {
    auto keep = [op](bool in_a, bool in_b) {
        switch (op) {
        case Op::Union: return in_a || in_b;
        case Op::Intersect: return in_a && in_b;
        case Op::Subtract: return in_a && !in_b;
        case Op::Xor: return in_a != in_b;
        }
        return false;
    };
    Region result;
    BandCursor ca(a.m_rects), cb(b.m_rects);
    // Scratch kept from call to call: window management combines regions
    // all the time, and these two would otherwise be allocated each time.
    thread_local std::vector<Span> spans, previous;
    spans.clear();
    previous.clear();
    std::size_t previous_first = 0;  // index in result of the previous band's first rect
    int previous_bottom = 0;
    bool have_previous = false;
    // y walks every band edge of both operands; between two edges each
    // operand has one band (or none).
    int y = std::min(ca.done() ? 0x7FFFFFFF : ca.top(), cb.done() ? 0x7FFFFFFF : cb.top());
    while (!ca.done() || !cb.done()) {
        while (!ca.done() && ca.bottom() <= y) ca.next();
        while (!cb.done() && cb.bottom() <= y) cb.next();
        if (ca.done() && cb.done()) break;
        const bool a_here = !ca.done() && ca.top() <= y;
        const bool b_here = !cb.done() && cb.top() <= y;
        // The strip ends at the nearest edge above which nothing changes.
        int next = 0x7FFFFFFF;
        if (!ca.done()) next = std::min(next, a_here ? ca.bottom() : ca.top());
        if (!cb.done()) next = std::min(next, b_here ? cb.bottom() : cb.top());
        combine_spans(a_here ? ca.band() : std::span<const Rect>{},
                      b_here ? cb.band() : std::span<const Rect>{}, keep, spans);
        if (!spans.empty()) {
            if (have_previous && previous_bottom == y && spans == previous) {
                for (std::size_t k = previous_first; k < result.m_rects.size(); ++k) result.m_rects[k].bottom = next;
            } else {
                previous_first = result.m_rects.size();
                for (const Span& s : spans) result.m_rects.push_back({s.left, y, s.right, next});
                previous.swap(spans);
                have_previous = true;
            }
            previous_bottom = next;
        }
        y = next;
    }
    result.finish();
    return result;
}

Region Region::united(const Region& other) const { return combine(*this, other, Op::Union); }

Region Region::intersected(const Region& other) const {
    // Clips are mostly one rectangle: no sweep for those.
    if (other.is_rectangle()) return intersected(other.m_rects[0]);
    if (is_rectangle()) return other.intersected(m_rects[0]);
    return combine(*this, other, Op::Intersect);
}

Region Region::subtracted(const Region& other) const {
    // A rectangle less a rectangle (a window less its client area, less
    // the window in front) is at most a band above, the pieces either side
    // and a band below: no sweep for those.
    if (!is_rectangle() || !other.is_rectangle()) return combine(*this, other, Op::Subtract);
    const Rect& a = m_rects[0];
    const Rect hole = a.intersected(other.m_rects[0]);
    if (hole.is_empty()) return *this;
    Region result;
    if (a.top < hole.top) result.m_rects.push_back({a.left, a.top, a.right, hole.top});
    if (a.left < hole.left) result.m_rects.push_back({a.left, hole.top, hole.left, hole.bottom});
    if (hole.right < a.right) result.m_rects.push_back({hole.right, hole.top, a.right, hole.bottom});
    if (hole.bottom < a.bottom) result.m_rects.push_back({a.left, hole.bottom, a.right, a.bottom});
    result.finish();
    return result;
}
Region Region::exclusive_or(const Region& other) const { return combine(*this, other, Op::Xor); }

Region Region::intersected(const Rect& rect) const {
    if (is_rectangle()) return Region(m_rects[0].intersected(rect));
    if (rect.contains(m_bounds)) return *this;
    // Each band cut to the rectangle's rows and its spans to its columns;
    // a band whose spans come out as those of the band just above it (cut
    // to the same columns) joins that one, which keeps the banded form.
    Region result;
    std::size_t previous_first = 0, previous_count = 0;
    for (BandCursor band(m_rects); !band.done(); band.next()) {
        const int top = std::max(band.top(), rect.top), bottom = std::min(band.bottom(), rect.bottom);
        if (top >= bottom) continue;
        const std::size_t first = result.m_rects.size();
        for (const Rect& r : band.band()) {
            const int left = std::max(r.left, rect.left), right = std::min(r.right, rect.right);
            if (left < right) result.m_rects.push_back({left, top, right, bottom});
        }
        const std::size_t count = result.m_rects.size() - first;
        if (count == 0) continue;
        const bool joins = previous_count == count && result.m_rects[previous_first].bottom == top &&
                           std::equal(&result.m_rects[first], &result.m_rects[first] + count,
                                      &result.m_rects[previous_first], [](const Rect& r, const Rect& p) {
                                          return r.left == p.left && r.right == p.right;
                                      });
        if (!joins) {
            previous_first = first;
            previous_count = count;
            continue;
        }
        for (std::size_t k = 0; k < count; ++k) result.m_rects[previous_first + k].bottom = bottom;
        result.m_rects.truncate(first);
    }
    result.finish();
    return result;
}

Region Region::from_rects(std::span<const Rect> rects) {
    // Halves are united pairwise, so n rectangles cost O(n log n) sweeps of
    // growing size instead of n sweeps of the whole result.
    if (rects.empty()) return Region();
    if (rects.size() == 1) return Region(rects[0]);
    const std::size_t half = rects.size() / 2;
    return from_rects(rects.first(half)).united(from_rects(rects.subspan(half)));
}

void RowRegionBuilder::add_row(int y, int left, int right) {
    if (left >= right) return;
    RectList& rects = m_region.m_rects;
    if (!rects.empty()) {
        Rect& last = rects.back();
        if (last.bottom == y && last.left == left && last.right == right) {
            last.bottom = y + 1;
            return;
        }
    }
    rects.push_back({left, y, right, y + 1});
}

Region RowRegionBuilder::finish() {
    Region region = std::move(m_region);
    m_region = Region();
    region.finish();
    return region;
}

void Region::offset(int dx, int dy) {
    for (Rect& r : m_rects) r = r.translated(dx, dy);
    if (!m_rects.empty()) m_bounds = m_bounds.translated(dx, dy);
}

}  // namespace gdi
