// Line steps: clipping a line to a rectangle as a range of steps, and the
// fixed-point pieces the line kernel walks.
#include "platform/gdi/line_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {
namespace {

// ceil(n / d) for d > 0 and any n.
int64_t ceil_div(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }
uint64_t ceil_div(uint64_t n, uint64_t d) { return n / d + (n % d != 0); }

// The steps i with lo <= start + step * i < hi (step +1 or -1).
StepRange steps_within(int64_t start, int step, int64_t lo, int64_t hi) {
    if (step > 0) return {lo - start, hi - start};
    return {start - hi + 1, start - lo + 1};
}

StepRange intersect(StepRange a, StepRange b) { return {std::max(a.first, b.first), std::min(a.last, b.last)}; }

constexpr std::array<uint64_t, kReciprocalSteps> line_reciprocals() {
    std::array<uint64_t, kReciprocalSteps> table{};
    for (int d = 1; d < kReciprocalSteps; ++d) table[d] = ((uint64_t{1} << 63) - 1) / static_cast<uint64_t>(d) + 1;
    return table;
}

}  // namespace

alignas(64) constexpr std::array<uint64_t, kReciprocalSteps> kLineReciprocals = line_reciprocals();

LineSteps::LineSteps(Point a, Point b) : m_a(a) {
    const LineAxes axes = line_axes(a, b);
    m_x_major = axes.x_major;
    m_major = axes.major;
    m_minor = axes.minor;
    m_step_major = axes.step_major;
    m_step_minor = axes.step_minor;
    // A run of J steps with `shift` fraction bits is exact when
    // 2 * major * J <= 2^shift (see run()). Points lie within +-2^24, so
    // major <= 2^25 and the longer lines get 38 bits over 4096 steps.
    if (m_major <= kShortLineSteps) {
        m_shift = 32;
        m_max_run = int64_t{1} << 15;
    } else {
        m_shift = 38;
        m_max_run = int64_t{1} << 12;
    }
    if (m_major > 0) {
        // The coordinates are monotonic: the first and the last pixel span
        // the box. The last one's minor offset, floor(minor + (major - 2 *
        // minor) / (2 * major)), is minor unless minor is over half of major.
        const int64_t last_minor = 2 * m_minor > m_major ? m_minor - 1 : m_minor;
        const int64_t along = m_step_major * (m_major - 1), across = m_step_minor * last_minor;
        const Point end{static_cast<int>(a.x + (m_x_major ? along : across)),
                        static_cast<int>(a.y + (m_x_major ? across : along))};
        m_bounds = {std::min(a.x, end.x), std::min(a.y, end.y), std::max(a.x, end.x) + 1, std::max(a.y, end.y) + 1};
    }
}

Point LineSteps::pixel(int64_t i) const {
    const int64_t along = m_step_major * i, across = m_step_minor * minor_offset(i);
    const int64_t x = m_a.x + (m_x_major ? along : across), y = m_a.y + (m_x_major ? across : along);
    return {static_cast<int>(x), static_cast<int>(y)};
}

StepRange LineSteps::inside(const Rect& rect) const {
    if (rect.contains(m_bounds)) return {0, m_major};
    // Cut to the line's own box first, so the products below stay small.
    const Rect r = rect.intersected(m_bounds);
    if (r.is_empty()) return {};
    const int64_t major_start = m_x_major ? m_a.x : m_a.y, minor_start = m_x_major ? m_a.y : m_a.x;
    StepRange range = steps_within(major_start, m_step_major, m_x_major ? r.left : r.top,
                                   m_x_major ? r.right : r.bottom);
    range = intersect(range, {0, m_major});
    // The minor offsets allowed, then the steps that have them: offset(i) >= q
    // exactly when 2*i*minor + major >= 2*major*q.
    const StepRange offsets = steps_within(minor_start, m_step_minor, m_x_major ? r.top : r.left,
                                           m_x_major ? r.bottom : r.right);
    if (m_minor == 0) {
        if (offsets.first > 0 || offsets.last <= 0) return {};
        return range;
    }
    const int64_t first = ceil_div(2 * m_major * offsets.first - m_major, 2 * m_minor);
    const int64_t last = ceil_div(2 * m_major * offsets.last - m_major, 2 * m_minor);
    return intersect(range, {first, last});
}

LineRun LineSteps::run(int64_t first, int64_t last) const {
    const Point start = first == 0 ? m_a : pixel(first);
    const LineAxes axes{m_x_major, m_step_major, m_step_minor, m_major, m_minor};
    LineRun run = short_line_run(start, axes, static_cast<int>(last - first));
    run.shift = m_shift;
    // Offset j of the run is floor((r0 + 2*j*minor) / (2*major)), r0 the
    // remainder at `first`. Fraction and increment are that in fixed point,
    // both rounded up: the error stays below J / 2^shift <= 1 / (2*major),
    // less than the distance of any such quotient to the next integer, and
    // never negative, so every floor comes out exact.
    if (m_shift != 32) {
        run.increment = ceil_div(static_cast<uint64_t>(m_minor) << m_shift, static_cast<uint64_t>(m_major));
    }
    if (first == 0) {
        run.fraction = uint64_t{1} << (m_shift - 1);  // r0 = major: exactly one half
    } else {
        const uint64_t r0 = static_cast<uint64_t>((2 * first * m_minor + m_major) % (2 * m_major));
        run.fraction = ceil_div(r0 << m_shift, static_cast<uint64_t>(2 * m_major));
    }
    return run;
}

}  // namespace gdi
