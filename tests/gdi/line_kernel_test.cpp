// The line kernel puts down exactly the pixels of the run it is handed, each
// once, for every length (the walk splits a run into quarters and a tail)
// and in every octant, both storing and combining with the destination; the
// whole-line kernel puts down exactly a line's pixels inside its clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/kernels.h"
#include "platform/gdi/line_geometry.h"

namespace {

using gdi::Point;

constexpr int kSize = 101;  // a line of up to 45 steps from the centre stays inside

TEST(LineKernel, PutsEveryPixelOfTheRunOnceInEveryOctantAndLength) {
    // End points in each octant and on the axes and diagonals, at a slope
    // that makes the minor steps uneven; rows of a line along rows (stored
    // a 64-byte chunk of the rows a round where the CPU has the stores)
    // going right and left, up and down, with rounds ending inside a row
    // and on its end, down to rows of one pixel just under 45 degrees.
    const Point directions[] = {{45, 17},  {17, 45},  {-17, 45}, {-45, 17},  {-45, -17}, {-17, -45}, {17, -45},
                                {45, -17}, {45, 0},   {0, -45},  {45, 45},   {-45, 45},  {-45, 0},   {45, 11},
                                {-45, 11}, {-45, -11}, {45, -2}, {-45, 1},   {45, 44},   {-45, -44}, {45, -31}};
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

TEST(LineKernel, AWholeLinePutsItsPixelsInsideTheClipRectangleAndNoOthers) {
    // Random lines over a small surface and its surroundings against clips
    // that hold them (the kernel's own short path), cut them, or miss them;
    // end points on the clip's last column and row; shallow lines across
    // the clip going left and right; lines longer than 2^15 steps (the
    // pieces of the wide fixed point), storing and combining.
    constexpr int kSide = 64;
    constexpr uint32_t kBackground = 0x00123456, kColour = 0x0000FF00;
    const gdi::KernelTable& kernels = gdi::kernels(gdi::PixelFormat::Xrgb32);
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> coord(-20, kSide + 20), inner(0, kSide - 1);
    for (const int rop2 : {13, 7}) {
        const gdi::Paint paint = gdi::make_paint(rop2, kColour);
        const uint32_t drawn = paint.apply(kBackground);
        for (int n = 0; n < 3000; ++n) {
            Point a, b;
            gdi::Rect clip;
            if (n % 3 == 0) {
                a = {inner(rng), inner(rng)};
                b = {inner(rng), inner(rng)};
                clip = {0, 0, kSide, kSide};
            } else {
                a = {coord(rng), coord(rng)};
                b = {coord(rng), coord(rng)};
                int l = inner(rng), r = inner(rng) + 1, t = inner(rng), bottom = inner(rng) + 1;
                if (l >= r) std::swap(l, r);
                if (t >= bottom) std::swap(t, bottom);
                clip = {l, t, std::max(r, l + 1), std::max(bottom, t + 1)};
                if (n % 7 == 1) b = {clip.right - 1, clip.bottom - 1};
                // A shallow line across the clip, whose rows are stored a
                // 64-byte chunk a round where the CPU has the stores.
                if (n % 5 == 2) b = {a.x + (n % 2 == 0 ? 1 : -1) * (kSide + 10), a.y + (b.y - a.y) / 5};
            }
            if (a == b) continue;
            std::vector<uint32_t> pixels(kSide * kSide, kBackground);
            const gdi::Surface surface{pixels.data(), kSide, kSide, kSide, gdi::PixelFormat::Xrgb32};
            kernels.line_in_rect(surface, clip, a, b, paint);
            const gdi::LineSteps steps(a, b);
            std::set<std::pair<int, int>> want;
            for (int64_t i = 0; i < steps.count(); ++i) {
                const Point p = steps.pixel(i);
                if (clip.contains(p.x, p.y)) want.insert({p.x, p.y});
            }
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y * kSide + x)],
                              want.count({x, y}) != 0 ? drawn : kBackground)
                        << "rop2 " << rop2 << ", line " << n << " (" << a.x << ", " << a.y << ") to (" << b.x << ", "
                        << b.y << "), pixel (" << x << ", " << y << ")";
                }
            }
        }
        // A line of 40000 steps across a clip of the surface's middle rows.
        std::vector<uint32_t> pixels(kSide * kSide, kBackground);
        const gdi::Surface surface{pixels.data(), kSide, kSide, kSide, gdi::PixelFormat::Xrgb32};
        const Point a{-20000, 10}, b{20000, 50};
        const gdi::Rect clip{0, 20, kSide, 40};
        kernels.line_in_rect(surface, clip, a, b, paint);
        const gdi::LineSteps steps(a, b);
        const gdi::StepRange inside = steps.inside(clip);
        std::set<std::pair<int, int>> want;
        for (int64_t i = inside.first; i < inside.last; ++i) want.insert({steps.pixel(i).x, steps.pixel(i).y});
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * kSide + x)], want.count({x, y}) != 0 ? drawn : kBackground)
                    << "rop2 " << rop2 << ", the long line, pixel (" << x << ", " << y << ")";
            }
        }
        // A line to its own start has no pixel.
        std::fill(pixels.begin(), pixels.end(), kBackground);
        kernels.line_in_rect(surface, {0, 0, kSide, kSide}, Point{5, 5}, Point{5, 5}, paint);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBackground), kSide * kSide) << "rop2 " << rop2;
    }
}

}  // namespace
