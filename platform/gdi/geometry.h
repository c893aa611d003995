// Device-space geometry of GDI: points and half-open rectangles in 32-bit
// integers, so that a logical coordinate plus a window's origin never wraps.
#pragma once

#include <algorithm>

#include "platform/api/types.h"

namespace gdi {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Covers the pixels left <= x < right, top <= y < bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect from_win16(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool is_empty() const { return left >= right || top >= bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool contains(const Rect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    Rect intersected(const Rect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect bounding_union(const Rect& r) const {
        if (is_empty()) return r;
        if (r.is_empty()) return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A row of a shape: columns [left, right); left >= right when it misses the row.
struct RowSpan {
    int left = 0;
    int right = 0;
    bool is_empty() const { return left >= right; }
};

}  // namespace gdi
