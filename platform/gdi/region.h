// Region: a set of pixels kept as non-overlapping rectangles. GDI clips every
// drawing call to one; USER keeps the visible and update regions of windows
// in them.
//
// The rectangles are y-x banded: sorted by top, then left; rectangles of one
// band share top and bottom, do not touch within the band, and vertically
// adjacent bands with the same spans are merged. So two regions covering the
// same pixels have the same rectangles and operator== compares pixel sets.
#pragma once

#include <span>

#include "platform/gdi/geometry.h"
#include "platform/gdi/rect_list.h"

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const Rect& rect);
    // The union of any rectangles (empty ones add nothing).
    static Region from_rects(std::span<const Rect> rects);

    bool is_empty() const { return m_rects.empty(); }
    bool is_rectangle() const { return m_rects.size() == 1; }
    Rect bounds() const { return m_bounds; }  // all zero when empty
    std::span<const Rect> rects() const { return m_rects; }

    bool contains(int x, int y) const;
    bool intersects(const Rect& rect) const;

    Region united(const Region& other) const;
    Region intersected(const Region& other) const;
    Region subtracted(const Region& other) const;
    Region exclusive_or(const Region& other) const;
    Region intersected(const Rect& rect) const;

    void unite(const Region& other) { *this = united(other); }
    void intersect(const Region& other) { *this = intersected(other); }
    void subtract(const Region& other) { *this = subtracted(other); }
    void offset(int dx, int dy);

    // The rectangles of the band holding row y (empty when none does). Bands
    // are found by binary search, so span clipping costs O(log bands).
    std::span<const Rect> band_at(int y) const;
    // The rectangles of every band that meets rows top <= y < bottom.
    std::span<const Rect> rects_in_rows(int top, int bottom) const;

    friend bool operator==(const Region& a, const Region& b) { return a.m_rects == b.m_rects; }

private:
    enum class Op { Union, Intersect, Subtract, Xor };
    static Region combine(const Region& a, const Region& b, Op op);
    void finish();  // recomputes the bounds after m_rects changed

    friend class RowRegionBuilder;

    RectList m_rects;
    Rect m_bounds;
};

// Builds a region of one x range per row, the rows added top to bottom
// (each y greater than the last), as shapes are scanned. Rows with the same
// range merge into one rectangle, which keeps the banded form.
class RowRegionBuilder {
public:
    void add_row(int y, int left, int right);
    Region finish();

private:
    Region m_region;
};

}  // namespace gdi
