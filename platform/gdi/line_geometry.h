// The pixels of a one-pixel line as a sequence of steps (the definition is
// in shape_geometry.h: pixel i has the major coordinate a + i and the minor
// one a + floor((2*i*minor + major) / (2*major)), b left out), which steps
// fall inside a rectangle, and pieces of it for the line kernel.
//
// Because each coordinate is monotonic in i, the steps inside a rectangle
// are one range: a line is clipped to a rectangle by two divisions, not by
// a test per pixel.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/kernels.h"

namespace gdi {

struct StepRange {
    int64_t first = 0;
    int64_t last = 0;  // excluded
    bool is_empty() const { return first >= last; }
};

class LineSteps {
public:
    LineSteps(Point a, Point b);

    int64_t count() const { return m_major; }  // 0 when a == b
    Point pixel(int64_t i) const;
    Rect bounds() const { return m_bounds; }  // of all its pixels
    StepRange inside(const Rect& rect) const;
    // The longest piece one LineRun may hold from any step on.
    int64_t max_run() const { return m_max_run; }
    // The kernel's run of steps first .. last - 1 (at most max_run() of them).
    LineRun run(int64_t first, int64_t last) const;

private:
    int64_t minor_offset(int64_t i) const { return (2 * i * m_minor + m_major) / (2 * m_major); }

    Point m_a;
    bool m_x_major;
    int m_step_major, m_step_minor;  // +1 or -1
    int64_t m_major, m_minor;        // the extents, m_major >= m_minor >= 0
    int m_shift;
    int64_t m_max_run;
    Rect m_bounds;
};

// The steps of `steps` inside `rect` (a rectangle of the surface), piece by
// piece to the line kernel.
void put_line_inside(const KernelTable& kernels, const Surface& surface, const LineSteps& steps, const Rect& rect,
                     const Paint& paint);

}  // namespace gdi
