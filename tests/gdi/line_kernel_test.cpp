// The line kernel puts down exactly the pixels of the run it is handed, each
// once, for every length (the walk splits a run into quarters and a tail)
// and in every octant, both storing and combining with the destination.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/kernels.h"
#include "platform/gdi/line_geometry.h"

namespace {

using gdi::Point;

constexpr int kSize = 101;  // a line of up to 45 steps from the centre stays inside

TEST(LineKernel, PutsEveryPixelOfTheRunOnceInEveryOctantAndLength) {
    // End points in each octant and on the axes and diagonals, at a slope
    // that makes the minor steps uneven.
    const Point directions[] = {{45, 17}, {17, 45}, {-17, 45}, {-45, 17}, {-45, -17}, {-17, -45},
                                {17, -45}, {45, -17}, {45, 0},  {0, -45},  {45, 45},   {-45, 45}};
    struct PaintCase {
        int rop2;
        const char* what;
    };
    const PaintCase paints[] = {{13, "a store (R2_COPYPEN)"}, {7, "an XOR of the destination (R2_XORPEN)"}};
    constexpr uint32_t kBackground = 0x00123456, kColour = 0x00FF00FF;
    for (const PaintCase& paint_case : paints) {
        const gdi::Paint paint = gdi::make_paint(paint_case.rop2, kColour);
        const uint32_t drawn = paint.apply(kBackground);
        for (const Point& d : directions) {
            const Point a{kSize / 2, kSize / 2};
            const gdi::LineSteps steps(a, {a.x + d.x, a.y + d.y});
            for (int64_t first : {int64_t{0}, int64_t{3}}) {
                for (int64_t count = 1; first + count <= steps.count(); ++count) {
                    std::vector<uint32_t> pixels(kSize * kSize, kBackground);
                    const gdi::Surface surface{pixels.data(), kSize, kSize, kSize, gdi::PixelFormat::Xrgb32};
                    gdi::kernels(gdi::PixelFormat::Xrgb32).line(surface, steps.run(first, first + count), paint);
                    std::set<std::pair<int, int>> want;
                    for (int64_t i = first; i < first + count; ++i) want.insert({steps.pixel(i).x, steps.pixel(i).y});
                    for (int y = 0; y < kSize; ++y) {
                        for (int x = 0; x < kSize; ++x) {
                            const bool on = want.count({x, y}) != 0;
                            ASSERT_EQ(pixels[static_cast<std::size_t>(y * kSize + x)], on ? drawn : kBackground)
                                << paint_case.what << ", towards (" << d.x << ", " << d.y << "), steps " << first
                                << " .. " << first + count - 1 << ", pixel (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
