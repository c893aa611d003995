// Lines. The fast form clips a one-pixel line to each clip rectangle as a
// range of its steps and hands the pieces to the line kernel; wide lines
// become one span per row.
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/line_geometry.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/shape_geometry.h"

namespace gdi {
namespace {

// The line's pixel sequence, incrementally: calls visit(x, y) per pixel.
template <class Visit>
void walk_line(Point a, Point b, Visit&& visit) {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    int x = a.x, y = a.y;
    if (dx >= dy) {
        // remainder of (2*i*dy + dx) / (2*dx), the minor step when it wraps
        int r = dx;
        for (int i = 0; i < dx; ++i) {
            visit(x, y);
            x += sx;
            r += 2 * dy;
            if (r >= 2 * dx) {
                r -= 2 * dx;
                y += sy;
            }
        }
    } else {
        int r = dy;
        for (int i = 0; i < dy; ++i) {
            visit(x, y);
            y += sy;
            r += 2 * dx;
            if (r >= 2 * dy) {
                r -= 2 * dy;
                x += sx;
            }
        }
    }
}

// The same sequence straight from the closed formula.
template <class Visit>
void walk_line_reference(Point a, Point b, Visit&& visit) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    const int64_t major = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t minor = std::min(std::llabs(dx), std::llabs(dy));
    for (int64_t i = 0; i < major; ++i) {
        const int64_t along = i, across = (2 * i * minor + major) / (2 * major);
        const bool x_major = std::llabs(dx) >= std::llabs(dy);
        const int64_t ox = x_major ? along : across, oy = x_major ? across : along;
        visit(static_cast<int>(a.x + (dx < 0 ? -ox : ox)), static_cast<int>(a.y + (dy < 0 ? -oy : oy)));
    }
}

// The disc a wide pen stamps at each pixel: row j of a width x width box
// around the pixel covers columns [cut, width - cut).
std::vector<int> disc_cuts(int width) {
    const EllipseGeometry disc(Rect{0, 0, width, width});
    std::vector<int> cuts(static_cast<std::size_t>(width));
    for (int j = 0; j < width; ++j) {
        int cut = 0;
        while (cut < width && !disc.contains(cut, j)) ++cut;
        cuts[static_cast<std::size_t>(j)] = cut;
    }
    return cuts;
}

}  // namespace

void draw_line(FastTarget& target, Point a, Point b, int width, const Ink& ink) {
    if (a == b) return;
    if (width <= 1) {
        target.draw_line(a, b, ink);
        return;
    }
    // Wide: the union of discs along the line has one span per row.
    const Rect bounds = line_bounds(a, b, width);
    const std::vector<int> cuts = disc_cuts(width);
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(bounds.height()), {INT32_MAX, INT32_MIN});
    walk_line(a, b, [&](int x, int y) {
        const int left = x - disc_offset(width), top = y - disc_offset(width);
        for (int j = 0; j < width; ++j) {
            auto& row = rows[static_cast<std::size_t>(top + j - bounds.top)];
            row.first = std::min(row.first, left + cuts[static_cast<std::size_t>(j)]);
            row.second = std::max(row.second, left + width - cuts[static_cast<std::size_t>(j)]);
        }
    });
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        const auto& row = rows[static_cast<std::size_t>(y - bounds.top)];
        target.fill_span(y, row.first, row.second, ink);
    }
}

void draw_line(ReferenceTarget& target, Point a, Point b, int width, const Ink& ink) {
    if (width <= 1) {
        walk_line_reference(a, b, [&](int x, int y) { target.plot(x, y, ink); });
        return;
    }
    // Every pixel of every disc, each put down once.
    std::set<std::pair<int, int>> pixels;
    const EllipseGeometry disc(Rect{0, 0, width, width});
    walk_line_reference(a, b, [&](int x, int y) {
        for (int j = 0; j < width; ++j) {
            for (int i = 0; i < width; ++i) {
                if (disc.contains(i, j)) pixels.insert({y + j - disc_offset(width), x + i - disc_offset(width)});
            }
        }
    });
    for (const auto& [y, x] : pixels) target.plot(x, y, ink);
}

}  // namespace gdi
