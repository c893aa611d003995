// The pixels of a one-pixel line as a sequence of steps (the definition is
// in shape_geometry.h: pixel i has the major coordinate a + i and the minor
// one a + floor((2*i*minor + major) / (2*major)), b left out), which steps
// fall inside a rectangle, and pieces of it for the line kernel.
//
// Because each coordinate is monotonic in i, the steps inside a rectangle
// are one range: a line is clipped to a rectangle by two divisions, not by
// a test per pixel.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/kernels.h"

namespace gdi {

struct StepRange {
    int64_t first = 0;
    int64_t last = 0;  // excluded
    bool is_empty() const { return first >= last; }
};

// A line's axes: which one it steps along, the directions and the extents.
struct LineAxes {
    bool x_major = true;
    int step_major = 1, step_minor = 1;  // +1 or -1
    int64_t major = 0, minor = 0;        // major >= minor >= 0
};

inline LineAxes line_axes(Point a, Point b) {
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    const int sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
    const int64_t adx = dx >= 0 ? dx : -dx, ady = dy >= 0 ? dy : -dy;
    const bool x_major = adx >= ady;
    return {x_major, x_major ? sx : sy, x_major ? sy : sx, x_major ? adx : ady, x_major ? ady : adx};
}

// Lines of at most this many steps walk with 32 fraction bits in runs of
// any length; longer ones take 38 bits in runs of 4096 (line_geometry.cpp).
constexpr int64_t kShortLineSteps = int64_t{1} << 15;

// ceil((minor << 32) / major) for 0 <= minor <= major <= 2^15. Below
// kReciprocalSteps it is a multiply by ceil(2^63 / major) from a table:
// with x = (minor << 32) + major - 1 (below 2^43), ceil((minor << 32) /
// major) = floor(x / major), and 2x * ceil(2^63 / major) / 2^64 exceeds x
// / major by less than x / 2^63 < 2^-20, too little to reach the next
// integer (at least 1/major away), so the floor is exact; its latency is
// a load and a multiply, the division's several times that, and each line
// waits for it before its first pixel. Longer lines take a double division,
// whose numerator (below 2^47) is exact and whose quotient (below 2^32) is
// within 2^-21 of the true one, which is an integer or at least 1/major
// from one, so truncating gives the floor.
constexpr int kReciprocalSteps = 1024;
extern const std::array<uint64_t, kReciprocalSteps> kLineReciprocals;  // ceil(2^63 / d), 0 at d = 0

inline uint64_t short_line_increment(int64_t minor, int64_t major) {
    if (major < kReciprocalSteps) {
        // 2x, so that the product's high half is the quotient (no shift after the multiply).
        const uint64_t twice_x = (static_cast<uint64_t>(minor) << 33) + static_cast<uint64_t>(2 * major - 2);
        return static_cast<uint64_t>(static_cast<unsigned __int128>(twice_x) * kLineReciprocals[major] >> 64);
    }
    const int64_t n = minor << 32;
    const int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(major));
    return static_cast<uint64_t>(q + (q * major != n));
}

// The run of a line's first `count` steps from a, for a line of at most
// kShortLineSteps steps (LineSteps::run(0, count) without the object, for
// the line kernel's own frame).
inline LineRun short_line_run(Point a, const LineAxes& axes, int count) {
    LineRun run;
    run.x = a.x;
    run.y = a.y;
    run.count = count;
    run.major = axes.x_major ? Point{axes.step_major, 0} : Point{0, axes.step_major};
    run.minor = axes.x_major ? Point{0, axes.step_minor} : Point{axes.step_minor, 0};
    run.shift = 32;
    run.increment = short_line_increment(axes.minor, axes.major);
    run.fraction = uint64_t{1} << 31;  // the remainder at step 0 is major: exactly one half
    return run;
}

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

}  // namespace gdi
