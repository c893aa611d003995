// The geometry the fast rasterizers walk, checked against the definitions
// pixel by pixel: a line clipped to a rectangle as a range of its steps and
// its fixed-point pieces, and an ellipse's rows found from the row before.
// Long lines and large boxes take the wide-arithmetic paths.
#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/line_geometry.h"
#include "platform/gdi/shape_geometry.h"

namespace {

using gdi::LineRun;
using gdi::LineSteps;
using gdi::Point;
using gdi::Rect;

// Pixel j of a run, as the line kernel computes it.
Point run_pixel(const LineRun& run, int64_t j) {
    // The fixed-point sum, shifted down, tells how many minor steps the line has made by pixel j.
    // With shift 4, fraction 8 and increment 4, j = 1 gives 12 >> 4 = 0 and j = 2 gives 16 >> 4 =
    // 1, so the line moves sideways at its third pixel.
    const int64_t offset = static_cast<int64_t>((run.fraction + static_cast<uint64_t>(j) * run.increment) >> run.shift);
    return {static_cast<int>(run.x + j * run.major.x + offset * run.minor.x),
            static_cast<int>(run.y + j * run.major.y + offset * run.minor.y)};
}

struct LineScale {
    int extent;  // coordinates in -extent .. extent
    int rects;   // random rectangles per line
    const char* what;
};

TEST(LineSteps, TheRunsIncrementIsTheRoundedUpQuotientForEveryShortLine) {
    // Every line up to 2^15 steps long: the majors below kReciprocalSteps
    // (a multiply by a table's reciprocal) with every minor, then the double
    // division above it: whole quotients (minor 0, minor = major, powers of
    // two) and near misses at the longest majors, then random slopes.
    const auto check = [](int64_t major, int64_t minor) {
        const LineSteps steps({0, 0}, {static_cast<int>(major), static_cast<int>(minor)});
        const uint64_t numerator = static_cast<uint64_t>(minor) << 32;
        const uint64_t want = numerator / major + (numerator % major != 0);
        ASSERT_EQ(steps.run(0, 1).increment, want) << "major " << major << " minor " << minor;
    };
    for (int64_t major = 1; major <= gdi::kReciprocalSteps + 16; ++major) {
        for (int64_t minor = 0; minor <= major; ++minor) check(major, minor);
    }
    for (int64_t major = 1; major <= (int64_t{1} << 15); major *= 2) {
        for (const int64_t minor : {int64_t{0}, int64_t{1}, major / 2, major - 1, major}) check(major, minor);
    }
    for (int64_t major = (int64_t{1} << 15) - 300; major <= (int64_t{1} << 15); ++major) {
        for (int64_t minor = major - 300; minor <= major; ++minor) check(major, minor);
    }
    std::mt19937 rng(3);
    std::uniform_int_distribution<int64_t> any_major(1, int64_t{1} << 15);
    for (int n = 0; n < 200000; ++n) {
        const int64_t major = any_major(rng);
        check(major, std::uniform_int_distribution<int64_t>(0, major)(rng));
    }
}

TEST(LineSteps, TheStepsInsideARectangleAndThePiecesHoldExactlyTheLinesPixels) {
    const LineScale scales[] = {
        {40, 40, "short lines: every step checked"},
        {3000, 10, "lines of a screen"},
        {1 << 24, 6, "lines to the coordinate limit: the wide fixed point"},
    };
    std::mt19937 rng(11);
    for (const LineScale& scale : scales) {
        std::uniform_int_distribution<int> coord(-scale.extent, scale.extent), near(-50, 50);
        for (int n = 0; n < 60; ++n) {
            const Point a{coord(rng), coord(rng)};
            // Every third line ends within 50 pixels of its start on both axes, so the two larger
            // scales also produce lines short enough for the complete check below.
            const Point b = n % 3 == 0 ? Point{a.x + near(rng), a.y + near(rng)} : Point{coord(rng), coord(rng)};
            const LineSteps steps(a, b);
            // The count is the longer axis distance and leaves out the end point: a line from (0,
            // 0) to (5, 2) has 5 steps, numbered 0 to 4.
            ASSERT_EQ(steps.count(), std::max(std::llabs(int64_t{b.x} - a.x), std::llabs(int64_t{b.y} - a.y)));
            // A line whose ends coincide has no step, and the random choice of a pixel below would
            // get the invalid range 0 to -1.
            if (steps.count() == 0) continue;
            const Rect box = steps.bounds();
            ASSERT_EQ(steps.pixel(0), a);
            for (int r = 0; r < scale.rects; ++r) {
                // Rectangles around pixels of the line, so that most cut it.
                const Point p = steps.pixel(std::uniform_int_distribution<int64_t>(0, steps.count() - 1)(rng));
                // Each edge draws its own offset: the left one lies -50 to 50 from the pixel and
                // the right one -20 to 80. Some rectangles therefore miss the pixel or have no
                // width, and the step range must agree with rect.contains there too.
                const Rect rect{p.x + near(rng), p.y + near(rng), p.x + near(rng) + 30, p.y + near(rng) + 30};
                const gdi::StepRange inside = steps.inside(rect);
                const std::string what = std::string(scale.what) + ", line " + std::to_string(n);
                if (steps.count() <= 200) {
                    for (int64_t i = 0; i < steps.count(); ++i) {
                        const Point q = steps.pixel(i);
                        // The range is half-open, so a step belongs to it from first up to but not
                        // including last. Comparing both answers at each step catches missing
                        // steps as well as surplus ones.
                        ASSERT_EQ(rect.contains(q.x, q.y), i >= inside.first && i < inside.last) << what << " step " << i;
                        ASSERT_TRUE(box.contains(q.x, q.y)) << what;
                    }
                } else if (!inside.is_empty()) {
                    // The range's ends are inside and their outer neighbours are not.
                    ASSERT_TRUE(rect.contains(steps.pixel(inside.first).x, steps.pixel(inside.first).y)) << what;
                    // Checking the ends is enough on a long line, because a straight line enters
                    // and leaves a rectangle at most once and its inside steps have no gaps.
                    ASSERT_TRUE(rect.contains(steps.pixel(inside.last - 1).x, steps.pixel(inside.last - 1).y)) << what;
                    // A range that begins at step 0 has no neighbour before it to test; the same
                    // holds for the far end below.
                    if (inside.first > 0) {
                        ASSERT_FALSE(rect.contains(steps.pixel(inside.first - 1).x, steps.pixel(inside.first - 1).y));
                    }
                    if (inside.last < steps.count()) {
                        ASSERT_FALSE(rect.contains(steps.pixel(inside.last).x, steps.pixel(inside.last).y)) << what;
                    }
                }
                // Every piece of the range steps through the line's own pixels.
                for (int64_t i = inside.first; i < inside.last; i += steps.max_run()) {
                    const int64_t last = std::min(inside.last, i + steps.max_run());
                    const LineRun run = steps.run(i, last);
                    ASSERT_EQ(run.count, last - i);
                    for (int64_t j = 0; j < run.count; ++j) ASSERT_EQ(run_pixel(run, j), steps.pixel(i + j)) << what;
                }
            }
            // Pieces from far along a long line.
            const int64_t first = steps.count() / 3, last = std::min(steps.count(), first + steps.max_run());
            const LineRun run = steps.run(first, last);
            // The stride limits the work to 500 samples at most: a run of 10000 pixels is read at
            // every 21st pixel, and a run shorter than 500 at each one.
            for (int64_t j = 0; j < run.count; j += 1 + run.count / 500) {
                ASSERT_EQ(run_pixel(run, j), steps.pixel(first + j)) << scale.what << ", line " << n;
            }
        }
    }
}

TEST(EllipseRows, TheTopHalfInBatchesFromTheTopHasTheRowsOfTheDefinition) {
    // Flat, tall, odd and even boxes, one pixel wide or high, and boxes past
    // 2^32 pixels (the wide products), in batches of several lengths.
    const Rect boxes[] = {
        {0, 0, 1, 1},        {0, 0, 2, 9},           {-5, 3, 300, 7},          {10, 10, 17, 400},
        {0, 0, 631, 432},    {-40, -30, 41, 31},     {0, 0, 70000, 70000},     {3, 0, 4, 50},
        {0, 0, 250, 1},      {7, -9, 120, 121},
    };
    for (const Rect& box : boxes) {
        for (const int batch : {1, 3, 128}) {
            const gdi::EllipseGeometry g(box);
            gdi::EllipseRows walked(g), each(g);
            const int middle = box.top + (box.height() + 1) / 2;
            std::vector<gdi::RowSpan> spans(static_cast<std::size_t>(batch));
            for (int first = box.top; first < middle; first += batch) {
                const int n = std::min(batch, middle - first);
                walked.rows_toward_middle(first, n, spans.data());
                for (int i = 0; i < n; ++i) {
                    const gdi::RowSpan want = each.row(first + i);
                    ASSERT_EQ(spans[i].left, want.left) << "row " << first + i << " batch " << batch;
                    ASSERT_EQ(spans[i].right, want.right) << "row " << first + i << " batch " << batch;
                }
            }
        }
    }
}

TEST(EllipseRows, EveryRowInAnyOrderIsTheSpanOfThePixelsInside) {
    struct BoxScale {
        int size;
        const char* what;
    };
    const BoxScale scales[] = {
        {40, "small boxes: every pixel checked"},
        {60000, "boxes past 2^32 pixels: the wide products"},
        {1 << 24, "boxes at the coordinate limit"},
    };
    std::mt19937 rng(5);
    for (const BoxScale& scale : scales) {
        std::uniform_int_distribution<int> extent(1, scale.size), shift(-100, 100);
        for (int n = 0; n < 40; ++n) {
            const int left = shift(rng), top = shift(rng);
            // Extents start at 1, so the box has at least one row and one column and the row range
            // below is valid.
            const Rect box{left, top, left + extent(rng), top + extent(rng)};
            const gdi::EllipseGeometry g(box);
            // Both walkers share the geometry but keep their own position. One only moves down and
            // the other jumps up and down, so a result that wrongly depended on the row asked for
            // before would show.
            gdi::EllipseRows walked(g), jumping(g);
            std::uniform_int_distribution<int> any_row(box.top, box.bottom - 1);
            const int rows = std::min(box.height(), 300);
            for (int k = 0; k < rows; ++k) {
                // Down from the top, and at random rows.
                const int ys[2] = {box.top + k * std::max(1, box.height() / rows), any_row(rng)};
                for (int which = 0; which < 2; ++which) {
                    const int y = ys[which];
                    const gdi::RowSpan span = which == 0 ? walked.row(y) : jumping.row(y);
                    const std::string what = std::string(scale.what) + ", box " + std::to_string(n) + " row " +
                                             std::to_string(y);
                    // Every row of the box must hold at least one pixel, even the first and last,
                    // where the ellipse is narrowest.
                    ASSERT_LT(span.left, span.right) << what;
                    if (box.width() <= 200) {
                        for (int x = box.left; x < box.right; ++x) {
                            ASSERT_EQ(g.contains(x, y), x >= span.left && x < span.right) << what << " x " << x;
                        }
                    } else {
                        // In wide boxes only the two ends are tested: the outermost pixels of the
                        // span lie inside, and their neighbours outside, unless the span already
                        // touches the edge of the box.
                        ASSERT_TRUE(g.contains(span.left, y)) << what;
                        ASSERT_TRUE(g.contains(span.right - 1, y)) << what;
                        if (span.left > box.left) {
                            ASSERT_FALSE(g.contains(span.left - 1, y)) << what;
                        }
                        if (span.right < box.right) {
                            ASSERT_FALSE(g.contains(span.right, y)) << what;
                        }
                    }
                }
            }
            // The walker has just finished near the bottom, so this also asks it to go back to a
            // row above its first one.
            EXPECT_TRUE(walked.row(box.top - 1).is_empty()) << "rows outside the box are empty";
            EXPECT_TRUE(walked.row(box.bottom).is_empty());
        }
    }
}

}  // namespace
