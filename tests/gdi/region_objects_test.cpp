// Region objects through the API: combining, moving, the queries, bad
// handles and the live counts.
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class RegionObjects : public Screen {};

// A point and the answer PtInRegion must give for it. The tables place probes on both sides of an
// edge, because right and bottom edges are excluded.
struct Probe {
    int16_t x, y;
    bool inside;
};

TEST_F(RegionObjects, CombineRgnModesGiveTheirPixelsAndTypes) {
    const RECT a{0, 0, 10, 10};
    const RECT beside{5, 0, 15, 10};  // overlaps a's right half, same rows
    const RECT apart{20, 20, 30, 30};
    const RECT inner{2, 2, 4, 4};
    const struct {
        const char* what;
        int16_t mode;
        RECT first, second;
        // Expected from CombineRgn and again from GetRgnBox, so the returned type and the stored
        // region have to agree.
        int16_t type;
        // The bounding box, all zeros for an empty result. It does not show gaps: XOR of `a` and
        // `beside` leaves columns 0..4 and 10..14 but has the box 0..15, so the probes check the
        // middle.
        RECT box;
        std::vector<Probe> probes;
    } cases[] = {
        {"AND of overlapping rectangles is their overlap", RGN_AND, a, beside, SIMPLEREGION, {5, 0, 10, 10},
         {{5, 0, true}, {4, 5, false}, {10, 5, false}}},
        {"AND of disjoint rectangles is empty", RGN_AND, a, apart, NULLREGION, {0, 0, 0, 0}, {{5, 5, false}}},
        {"OR of rectangles side by side is one rectangle", RGN_OR, a, beside, SIMPLEREGION, {0, 0, 15, 10},
         {{0, 0, true}, {14, 9, true}, {15, 9, false}}},
        {"OR of disjoint rectangles is complex", RGN_OR, a, apart, COMPLEXREGION, {0, 0, 30, 30},
         {{25, 25, true}, {15, 15, false}, {9, 9, true}}},
        {"XOR keeps what only one covers", RGN_XOR, a, beside, COMPLEXREGION, {0, 0, 15, 10},
         {{2, 5, true}, {7, 5, false}, {12, 5, true}}},
        {"XOR with itself is empty", RGN_XOR, a, a, NULLREGION, {0, 0, 0, 0}, {{5, 5, false}}},
        {"DIFF cuts a hole", RGN_DIFF, a, inner, COMPLEXREGION, {0, 0, 10, 10},
         {{3, 3, false}, {1, 3, true}, {4, 4, true}}},
        {"DIFF of an overlap leaves a rectangle", RGN_DIFF, a, beside, SIMPLEREGION, {0, 0, 5, 10},
         {{4, 9, true}, {5, 0, false}}},
        {"COPY takes the first source", RGN_COPY, inner, apart, SIMPLEREGION, inner, {{2, 2, true}, {4, 4, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lies well away from the sources, so anything left of the old contents would widen the
        // box and fail the comparison.
        const HRGN dest = CreateRectRgn(50, 50, 60, 60);  // overwritten whatever it held
        const HRGN first = CreateRectRgnIndirect(&c.first), second = CreateRectRgnIndirect(&c.second);
        EXPECT_EQ(CombineRgn(dest, first, second, c.mode), c.type);
        RECT box;
        EXPECT_EQ(GetRgnBox(dest, &box), c.type);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        for (const Probe& p : c.probes) EXPECT_EQ(PtInRegion(dest, p.x, p.y), p.inside) << p.x << "," << p.y;
        // The destination may be a source too.
        EXPECT_EQ(CombineRgn(first, first, second, c.mode), c.type);
        // Working in place must give the same pixels as writing to a separate region. This comes
        // last because the call before it replaces `first`, which the earlier checks still needed
        // as a source.
        EXPECT_TRUE(EqualRgn(first, dest));
        for (HRGN h : {dest, first, second}) EXPECT_TRUE(DeleteObject(h));
    }
}

TEST_F(RegionObjects, BadArgumentsAreRefusedAndChangeNothing) {
    const HRGN dest = CreateRectRgn(0, 0, 5, 5), src = CreateRectRgn(10, 10, 20, 20);
    // A valid object of another type, for the checks that a handle has to be a region and not
    // merely alive.
    const HBRUSH brush = CreateSolidBrush(0);
    const struct {
        const char* what;
        HRGN dest, first, second;
        // The valid modes run from RGN_AND = 1 to RGN_COPY = 5, so 0 and 6 are the nearest values
        // outside them.
        int16_t mode;
    } cases[] = {
        {"mode 0", dest, src, src, 0},
        {"mode 6", dest, src, src, 6},
        {"no second source", dest, src, 0, RGN_OR},
        {"a brush as a source", dest, src, brush, RGN_AND},
        {"no destination", 0, src, src, RGN_OR},
        {"no first source, even to copy", dest, 0, src, RGN_COPY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombineRgn(c.dest, c.first, c.second, c.mode), ERROR) << c.what;
        RECT box;
        EXPECT_EQ(GetRgnBox(dest, &box), SIMPLEREGION) << c.what;
        // `dest` ends at column 5 and `src` at 20, so a call that wrote its result before refusing
        // would show up here.
        EXPECT_EQ(box.right, 5) << c.what;
    }
    // This one succeeds, so from here on `dest` holds the pixels of `src`; the remaining checks
    // just need it to be a valid region.
    EXPECT_EQ(CombineRgn(dest, src, 0, RGN_COPY), SIMPLEREGION);  // COPY needs no second source
    RECT box;
    EXPECT_EQ(GetRgnBox(0, &box), ERROR);
    EXPECT_EQ(GetRgnBox(dest, nullptr), ERROR);
    EXPECT_EQ(OffsetRgn(brush, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(0, 0, 0));
    EXPECT_FALSE(RectInRegion(dest, nullptr));
    EXPECT_FALSE(EqualRgn(dest, 0));
    // The same handle twice is still not equal, because neither argument is a region.
    EXPECT_FALSE(EqualRgn(brush, brush));
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), 0);
    EXPECT_EQ(CreateEllipticRgnIndirect(nullptr), 0);
    // The casts give the three handles one type, which the braced list needs. Successful deletion
    // also shows that the refused calls left the objects alive.
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(dest), static_cast<HGDIOBJ>(src), static_cast<HGDIOBJ>(brush)}) {
        EXPECT_TRUE(DeleteObject(h));
    }
}

TEST_F(RegionObjects, CreatingAndAskingAboutRegions) {
    const struct {
        const char* what;
        // Created while the table is being built and deleted by the loop at the end of its row, so
        // each handle is used for one case.
        HRGN region;
        int16_t type;
        RECT box;
    } cases[] = {
        {"no width", CreateRectRgn(1, 1, 1, 1), NULLREGION, {0, 0, 0, 0}},
        {"inverted corners make an empty rectangle", CreateRectRgn(10, 10, 0, 0), NULLREGION, {0, 0, 0, 0}},
        {"negative coordinates", CreateRectRgn(-8, -6, -2, 4), SIMPLEREGION, {-8, -6, -2, 4}},
        {"an ellipse spans its box", CreateEllipticRgn(0, 0, 20, 10), COMPLEXREGION, {0, 0, 20, 10}},
        {"an ellipse in any corner order", CreateEllipticRgn(20, 10, 0, 0), COMPLEXREGION, {0, 0, 20, 10}},
        {"an ellipse of no height", CreateEllipticRgn(0, 5, 20, 5), NULLREGION, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RECT box;
        EXPECT_EQ(GetRgnBox(c.region, &box), c.type);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_TRUE(DeleteObject(c.region));
    }

    const HRGN ellipse = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(PtInRegion(ellipse, 10, 5));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));  // the box's corner is outside the ellipse
    // `across` covers columns -5..0 and rows 4..5, and of these just column 0 can meet the
    // ellipse. `inverted` would overlap it if its corners were sorted, so the FALSE below shows
    // that they are not.
    const RECT corner{0, 0, 2, 2}, across{-5, 4, 1, 6}, away{30, 30, 40, 40}, inverted{10, 10, 5, 5};
    EXPECT_FALSE(RectInRegion(ellipse, &corner));
    EXPECT_TRUE(RectInRegion(ellipse, &across));  // only its last column is inside
    EXPECT_FALSE(RectInRegion(ellipse, &away));
    EXPECT_FALSE(RectInRegion(ellipse, &inverted));
    // The same pixels made two ways are equal.
    const HRGN left = CreateRectRgn(0, 0, 5, 5), right = CreateRectRgn(5, 0, 10, 5), whole = CreateRectRgn(0, 0, 10, 5);
    // From here `left` holds both halves, columns 0..9. That is why it equals `whole` and no
    // longer compares equal to `right`.
    CombineRgn(left, left, right, RGN_OR);
    EXPECT_TRUE(EqualRgn(left, whole));
    EXPECT_FALSE(EqualRgn(left, right));
    for (HRGN h : {ellipse, left, right, whole}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(RegionObjects, OffsetRgnMovesTheRegionWithinTheCoordinateRange) {
    const HRGN holed = CreateRectRgn(0, 0, 10, 10), hole = CreateRectRgn(3, 3, 6, 6);
    CombineRgn(holed, holed, hole, RGN_DIFF);
    EXPECT_EQ(OffsetRgn(holed, 100, -50), COMPLEXREGION);
    RECT box;
    GetRgnBox(holed, &box);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, -50);
    // The hole's 3..5 on both axes became columns 103..105 and rows -47..-45, and (104, -46) is
    // its centre.
    EXPECT_FALSE(PtInRegion(holed, 104, -46));  // the hole moved along
    EXPECT_TRUE(PtInRegion(holed, 100, -50));
    // Past the 16-bit range: refused, the region where it was.
    EXPECT_EQ(OffsetRgn(holed, 32767, 0), ERROR);
    // The top edge is at -50, so this would put it at -32818, below the 16-bit minimum of -32768.
    EXPECT_EQ(OffsetRgn(holed, 0, -32768), ERROR);
    GetRgnBox(holed, &box);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, -50);
    // The right edge is at 110 after the first move, and 110 + 32657 = 32767 is still allowed.
    EXPECT_EQ(OffsetRgn(holed, 32767 - 110, 0), COMPLEXREGION);  // right edge exactly at the limit
    // An empty region goes anywhere and stays empty.
    const HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // With no rectangles there is no edge that could leave the range, so even the largest offset
    // is accepted.
    EXPECT_EQ(OffsetRgn(empty, 32767, 32767), NULLREGION);
    for (HRGN h : {holed, hole, empty}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(RegionObjects, RegionsCountAsLiveObjectsUntilDeleted) {
    // Counts are compared with this starting value, because the fixture may hold objects of its
    // own.
    const std::size_t before = gdi::live_object_count();
    std::vector<HRGN> made;
    for (int16_t i = 0; i < 5; ++i) {
        made.push_back(CreateRectRgn(i, i, 10, 10));
        // For i = 0 the ellipse is empty, yet it is still an object with a handle and counts
        // towards the ten.
        made.push_back(CreateEllipticRgn(0, 0, i, i));
    }
    EXPECT_EQ(gdi::live_object_count(), before + 10);
    for (HRGN h : made) EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(gdi::live_object_count(), before);
    EXPECT_FALSE(DeleteObject(made[0]));  // stale
    // (5, 5) was inside the first rectangle, so FALSE can only come from the handle no longer
    // being valid.
    EXPECT_FALSE(PtInRegion(made[0], 5, 5));
}

}  // namespace
}  // namespace gdi_test
