// Region: set operations checked against a pixel grid on seeded random
// rectangles, the banded form's invariants, and the queries.
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using gdi::Rect;
using gdi::Region;

constexpr int kGrid = 40;

// A region as a grid of booleans over [-5, kGrid - 5).
using Grid = std::vector<bool>;

Grid grid_of(const Region& r) {
    Grid g(kGrid * kGrid);
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) g[y * kGrid + x] = r.contains(x - 5, y - 5);
    }
    return g;
}

// The banded form: sorted, bands of equal top and bottom, spans apart
// within a band, no rectangle empty, neighbouring equal bands merged.
void expect_banded(const Region& r) {
    const auto rects = r.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ASSERT_FALSE(rects[i].is_empty());
        if (i == 0) continue;
        const Rect& a = rects[i - 1];
        const Rect& b = rects[i];
        if (a.top == b.top) {
            ASSERT_EQ(a.bottom, b.bottom);
            ASSERT_LT(a.right, b.left) << "touching or overlapping spans in a band";
        } else {
            ASSERT_GE(b.top, a.bottom) << "bands overlap";
        }
    }
    Rect bounds;
    for (const Rect& x : rects) bounds = bounds.bounding_union(x);
    EXPECT_EQ(r.bounds(), bounds);
}

Region random_region(std::mt19937& rng) {
    std::uniform_int_distribution<int> coord(-3, kGrid - 8), size(0, 14), count(0, 5);
    Region r;
    for (int n = count(rng); n > 0; --n) {
        const int x = coord(rng), y = coord(rng);
        r.unite(Region(Rect{x, y, x + size(rng), y + size(rng)}));
    }
    return r;
}

TEST(Region, OperationsMatchAPixelGridOnSeededRandomRegions) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        const Region a = random_region(rng), b = random_region(rng);
        const Grid ga = grid_of(a), gb = grid_of(b);
        struct Op {
            Region result;
            bool (*keep)(bool, bool);
        };
        const Op ops[] = {
            {a.united(b), [](bool x, bool y) { return x || y; }},
            {a.intersected(b), [](bool x, bool y) { return x && y; }},
            {a.subtracted(b), [](bool x, bool y) { return x && !y; }},
            {a.exclusive_or(b), [](bool x, bool y) { return x != y; }},
        };
        for (const Op& op : ops) {
            expect_banded(op.result);
            const Grid g = grid_of(op.result);
            for (int i = 0; i < kGrid * kGrid; ++i) {
                ASSERT_EQ(g[i], op.keep(ga[i], gb[i])) << "round " << round << " pixel " << i;
            }
        }
        // The same pixel set always has the same rectangles.
        EXPECT_EQ(a.united(b), b.united(a));
        EXPECT_EQ(a.subtracted(b).united(a.intersected(b)), a);
    }
}

// A region cut to a rectangle, and a rectangle less a rectangle, against
// the pixel grid: the shortcuts that skip the band sweep.
TEST(Region, RectangleOperationsMatchAPixelGrid) {
    std::mt19937 rng(4321);
    std::uniform_int_distribution<int> coord(-4, kGrid - 6), size(0, 20);
    auto random_rect = [&]() {
        const int x = coord(rng), y = coord(rng);
        return Rect{x, y, x + size(rng), y + size(rng)};
    };
    for (int round = 0; round < 400; ++round) {
        const Region a = random_region(rng);
        const Rect r = random_rect(), s = random_rect();
        const Region cut = a.intersected(r), holed = Region(r).subtracted(Region(s));
        expect_banded(cut);
        expect_banded(holed);
        const Grid ga = grid_of(a), gr = grid_of(Region(r)), gs = grid_of(Region(s));
        const Grid gc = grid_of(cut), gh = grid_of(holed);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            ASSERT_EQ(gc[i], ga[i] && gr[i]) << "round " << round << " pixel " << i;
            ASSERT_EQ(gh[i], gr[i] && !gs[i]) << "round " << round << " pixel " << i;
        }
        // In the one banded form: made again by the sweep, they come out the same.
        EXPECT_EQ(cut, Region::from_rects(cut.rects()));
        EXPECT_EQ(holed, Region::from_rects(holed.rects()));
    }
}

TEST(Region, BasicShapes) {
    EXPECT_TRUE(Region().is_empty());
    EXPECT_TRUE(Region(Rect{5, 5, 5, 10}).is_empty());  // no width
    EXPECT_TRUE(Region(Rect{5, 5, 1, 10}).is_empty());  // inverted
    const Region r(Rect{0, 0, 10, 10});
    EXPECT_TRUE(r.is_rectangle());
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(9, 9));
    EXPECT_FALSE(r.contains(10, 9));  // right edge excluded
    EXPECT_FALSE(r.contains(9, 10));  // bottom edge excluded

    // A window with a hole, as an overlapping window cuts it: four rectangles in three bands.
    const Region holed = r.subtracted(Region(Rect{3, 3, 6, 6}));
    EXPECT_EQ(holed.rects().size(), 4u);
    EXPECT_EQ(holed.bounds(), (Rect{0, 0, 10, 10}));
    EXPECT_FALSE(holed.contains(4, 4));
    EXPECT_TRUE(holed.contains(2, 4));
    EXPECT_EQ(holed.band_at(4).size(), 2u);
    EXPECT_EQ(holed.band_at(1).size(), 1u);
    EXPECT_TRUE(holed.band_at(10).empty());
    EXPECT_TRUE(holed.intersects(Rect{5, 5, 7, 7}));
    EXPECT_FALSE(holed.intersects(Rect{3, 3, 6, 6}));

    // Side by side rectangles merge into one.
    const Region joined = Region(Rect{0, 0, 5, 5}).united(Region(Rect{5, 0, 9, 5}));
    EXPECT_TRUE(joined.is_rectangle());
    EXPECT_EQ(joined.bounds(), (Rect{0, 0, 9, 5}));
    // Stacked ones too.
    EXPECT_TRUE(Region(Rect{0, 0, 5, 5}).united(Region(Rect{0, 5, 5, 9})).is_rectangle());
}

TEST(Region, OffsetMovesEveryRectangleAndTheBounds) {
    Region r = Region(Rect{0, 0, 10, 10}).subtracted(Region(Rect{3, 3, 6, 6}));
    r.offset(100, -50);
    EXPECT_EQ(r.bounds(), (Rect{100, -50, 110, -40}));
    EXPECT_FALSE(r.contains(104, -46));
    EXPECT_TRUE(r.contains(100, -50));
    Region empty;
    empty.offset(5, 5);
    EXPECT_TRUE(empty.is_empty());
    EXPECT_EQ(empty.bounds(), Rect{});
}

TEST(Region, IntersectingWithARectangle) {
    const Region holed = Region(Rect{0, 0, 10, 10}).subtracted(Region(Rect{3, 3, 6, 6}));
    EXPECT_EQ(holed.intersected(Rect{-5, -5, 50, 50}), holed);     // around it: unchanged
    EXPECT_TRUE(holed.intersected(Rect{3, 3, 6, 6}).is_empty());   // the hole
    EXPECT_EQ(holed.intersected(Rect{0, 0, 2, 2}), Region(Rect{0, 0, 2, 2}));
}

}  // namespace
