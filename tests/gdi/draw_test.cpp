// Pixel tests of lines, rectangles, ellipses, fills and single pixels, read
// back from the surface.
#include <array>

#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

// The three channels are equal, so this value reads the same as a COLORREF and as a surface pixel.
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kLightGrey = 0xC0C0C0;

class Draw : public Screen {};

// Pixels a line should set, as (x, y) pairs.
struct LineCase {
    int x1, y1, x2, y2;
    // Their order does not matter, since the test paints them into an image before comparing. The
    // point (x2, y2) is not among them.
    std::vector<std::pair<int, int>> pixels;
    const char* what;
};

TEST_F(Draw, LinesSetTheirBresenhamPixelsAndLeaveOutTheEndPoint) {
    // Each step moves one pixel along the longer axis and rounds the other. From (0, 0) to (5, 2)
    // the slope is 0.4, so y runs 0, 0.4, 0.8, 1.2, 1.6 and rounds to 0, 0, 1, 1, 2. From (0, 0)
    // to (4, 2) it meets 0.5 and 1.5, which go up to 1 and 2.
    const LineCase cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, "shallow, left to right"},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}, "the same line right to left starts at its own end"},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}, "a half-way step rounds away from the start"},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}, "steep"},
        {3, 3, 3, 0, {{3, 3}, {3, 2}, {3, 1}}, "vertical, upward"},
        {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, "horizontal"},
        {4, 4, 0, 0, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}, "diagonal, up and left"},
        {7, 7, 7, 7, {}, "a line to its own start draws nothing"},
    };
    for (const LineCase& c : cases) {
        // gtest has already run SetUp once, so the first pass holds two DCs. TearDown deletes
        // both, because make_dc records them in m_extra_dcs, and gtest's own final TearDown then
        // finds that list empty.
        SetUp();
        // The shift by 20 keeps the lines clear of the surface's edges, so a stray pixel on any
        // side of them still shows in the comparison.
        MoveTo(m_dc, static_cast<int16_t>(c.x1 + 20), static_cast<int16_t>(c.y1 + 20));
        EXPECT_TRUE(LineTo(m_dc, static_cast<int16_t>(c.x2 + 20), static_cast<int16_t>(c.y2 + 20)));
        Image expected(kWidth, kHeight, kWhite);
        for (auto [x, y] : c.pixels) expected.at(x + 20, y + 20) = kBlack;
        EXPECT_TRUE(images_equal(capture(), expected, std::string("line ") + c.what));
        TearDown();
    }
}

TEST_F(Draw, LineToMovesTheCurrentPositionAndMoveToReturnsTheOldOne) {
    EXPECT_EQ(MoveTo(m_dc, 3, 4), static_cast<DWORD>(MAKELONG(0, 0)));  // a new DC starts at (0, 0)
    LineTo(m_dc, 10, 4);
    EXPECT_EQ(GetCurrentPosition(m_dc), static_cast<DWORD>(MAKELONG(10, 4)));
    LineTo(m_dc, 10, 9);  // continues from (10, 4)
    Image expected(kWidth, kHeight, kWhite);
    // The first line stops at (9, 4) and the second starts by setting (10, 4), so the corner is
    // covered without a gap. The second ends at (10, 8), yet the position moves on to (10, 9).
    expected.fill_rect(3, 4, 10, 5, kBlack);
    expected.fill_rect(10, 4, 11, 9, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "polyline"));
    EXPECT_EQ(MoveTo(m_dc, -5, -7), static_cast<DWORD>(MAKELONG(10, 9)));
    EXPECT_EQ(GetCurrentPosition(m_dc), static_cast<DWORD>(MAKELONG(-5, -7)));  // negative values survive
}

// The four ways to give the same box's corners.
std::array<std::array<int16_t, 4>, 4> orderings(int16_t l, int16_t t, int16_t r, int16_t b) {
    // In order: as given, left and right swapped, top and bottom swapped, both swapped.
    return {{{l, t, r, b}, {r, t, l, b}, {l, b, r, t}, {r, b, l, t}}};
}

TEST_F(Draw, RectangleCoversItsBoxWithoutRightAndBottomEdgesInAnyCornerOrder) {
    Image expected(kWidth, kHeight, kWhite);
    // The box is half-open: columns 10 to 29 and rows 5 to 19. The pen takes the outermost ring
    // and the brush what is left, one pixel further in on each side.
    expected.fill_rect(10, 5, 30, 20, kBlack);
    expected.fill_rect(11, 6, 29, 19, kGrey);
    for (const auto& c : orderings(10, 5, 30, 20)) {
        SetUp();
        // With the white brush of a new DC, an interior that was not filled would look like the
        // background.
        SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
        EXPECT_TRUE(Rectangle(m_dc, c[0], c[1], c[2], c[3]));
        EXPECT_TRUE(images_equal(capture(), expected, "rectangle ordering"));
        TearDown();
    }
}

TEST_F(Draw, EllipseTouchesEverySideOfItsBoxInAnyCornerOrder) {
    Image first;
    for (const auto& c : orderings(10, 5, 41, 24)) {
        SetUp();
        SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
        EXPECT_TRUE(Ellipse(m_dc, c[0], c[1], c[2], c[3]));
        const Image image = capture();
        // The right and bottom of these bounds are exclusive, so they can be compared with the
        // box's own numbers.
        const RECT bounds = image.bounds_of_not(kWhite);
        EXPECT_EQ(bounds.left, 10);
        EXPECT_EQ(bounds.top, 5);
        EXPECT_EQ(bounds.right, 41);
        EXPECT_EQ(bounds.bottom, 24);
        EXPECT_EQ(image.at(25, 14), kGrey);    // the centre is the brush's
        EXPECT_EQ(image.at(10, 14), kBlack);   // the left end is the pen's
        EXPECT_EQ(image.at(10, 5), kWhite);    // the box's corner is outside
        // Mirror symmetric in both axes.
        for (int y = 5; y < 24; ++y) {
            for (int x = 10; x < 41; ++x) {
                // Columns 10 to 40 mirror around 25, so a pair adds up to 50, and rows 5 to 23
                // mirror around 14, so a pair adds up to 28. ASSERT stops at the first mismatch
                // instead of reporting up to 589 pixels.
                ASSERT_EQ(image.at(x, y), image.at(50 - x, y)) << x << "," << y;
                ASSERT_EQ(image.at(x, y), image.at(x, 28 - y)) << x << "," << y;
            }
        }
        // The first ordering becomes the reference and is compared with itself; the other three
        // must match it pixel for pixel.
        if (first.width == 0) first = image;
        EXPECT_TRUE(images_equal(image, first, "ellipse ordering"));
        TearDown();
    }
}

TEST_F(Draw, FlatAndThinEllipsesStillReachTheirBoxEdges) {
    const std::array<int16_t, 4> boxes[] = {
        {0, 20, 64, 24},  // 64 x 4: sampling alone would miss the end columns
        {0, 20, 60, 22},  // 60 x 2
        {30, 0, 33, 48},  // 3 x 48: and the end rows here
        {10, 5, 12, 45},  // 2 x 40
    };
    // Only the extent is checked here, not the outline. The 64-wide and 48-high boxes end exactly
    // at the surface's edges, so a column too many would land in the padding that TearDown
    // inspects.
    for (const auto& b : boxes) {
        SetUp();
        SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
        Ellipse(m_dc, b[0], b[1], b[2], b[3]);
        const RECT r = capture().bounds_of_not(kWhite);
        EXPECT_EQ(r.left, b[0]);
        EXPECT_EQ(r.top, b[1]);
        EXPECT_EQ(r.right, b[2]);
        EXPECT_EQ(r.bottom, b[3]);
        TearDown();
    }
}

TEST_F(Draw, SmallEllipsesAreRound) {
    SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
    Ellipse(m_dc, 2, 2, 6, 6);
    Image expected(kWidth, kHeight, kWhite);
    // Of the 16 pixels the four corners stay white, the middle 2 x 2 is brush, and the remaining
    // eight are pen.
    expected.fill_rect(2, 2, 6, 6, kBlack);
    for (auto [x, y] : {std::pair{2, 2}, {5, 2}, {2, 5}, {5, 5}}) expected.at(x, y) = kWhite;
    expected.fill_rect(3, 3, 5, 5, kGrey);
    EXPECT_TRUE(images_equal(capture(), expected, "4x4 ellipse"));
}

TEST_F(Draw, ShapesOfNoWidthOrHeightDrawNothing) {
    const std::array<int16_t, 4> boxes[] = {
        {10, 10, 10, 20},  // no width
        {10, 10, 20, 10},  // no height
        {15, 15, 15, 15},  // a point
    };
    // Drawing nothing still counts as success. The calls share one surface, so the single
    // comparison after the loop covers all six, and the default black pen would make any mark
    // visible.
    for (const auto& b : boxes) {
        EXPECT_TRUE(Rectangle(m_dc, b[0], b[1], b[2], b[3]));
        EXPECT_TRUE(Ellipse(m_dc, b[0], b[1], b[2], b[3]));
    }
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kWhite), "zero-sized shapes"));
    // One pixel wide is a line of the pen.
    Rectangle(m_dc, 10, 10, 11, 20);
    // At this width the outline takes the whole shape: there is no interior for the brush, and the
    // ellipse is as full a column as the rectangle.
    Ellipse(m_dc, 20, 10, 21, 20);
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(10, 10, 11, 20, kBlack);
    expected.fill_rect(20, 10, 21, 20, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "one-pixel-wide shapes"));
}

TEST_F(Draw, WithTheNullPenTheFillLosesTheLastColumnAndRow) {
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
    Rectangle(m_dc, 10, 5, 30, 20);
    Image expected(kWidth, kHeight, kWhite);
    // The fill starts at the box's own left and top, not one pixel in, and ends at column 28 and
    // row 18, where the inside of a pen outline would end.
    expected.fill_rect(10, 5, 29, 19, kGrey);
    EXPECT_TRUE(images_equal(capture(), expected, "null-pen rectangle"));
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
}

TEST_F(Draw, ShapesPartlyOrWhollyOffTheSurfaceAreCut) {
    SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
    Rectangle(m_dc, -10, -10, 10, 10);      // top-left corner off
    Rectangle(m_dc, 100, 100, 200, 200);    // wholly off
    Ellipse(m_dc, -200, 300, -100, 400);    // wholly off
    Image expected(kWidth, kHeight, kWhite);
    // Cutting must not move the outline inwards. The left and top edges lie off the surface, so
    // only column 9 and row 9 are black and the grey runs from (0, 0).
    expected.fill_rect(0, 0, 10, 10, kBlack);
    expected.fill_rect(0, 0, 9, 9, kGrey);
    EXPECT_TRUE(images_equal(capture(), expected, "cut rectangle"));

    // A huge ellipse around the surface leaves only its inside visible.
    Ellipse(m_dc, -30000, -30000, 30000, 30000);
    // Each coordinate fits in 16 bits, but the width of 60000 does not fit in an int16_t, so the
    // shape's size has to be worked out in a wider type.
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kGrey), "huge ellipse"));

    // The surface is all grey by now. This gives a white one and a new DC with the default pen;
    // the earlier DC stays in m_extra_dcs for TearDown.
    SetUp();
    MoveTo(m_dc, -1000, -1000);
    LineTo(m_dc, 1000, 1000);
    Image diagonal(kWidth, kHeight, kWhite);
    // The line passes through (0, 0) and leaves at the bottom after 48 pixels, because the surface
    // is wider than it is high.
    for (int i = 0; i < kHeight; ++i) diagonal.at(i, i) = kBlack;
    EXPECT_TRUE(images_equal(capture(), diagonal, "long diagonal"));
}

TEST_F(Draw, DrawingStaysOutOfAHoleInTheVisibleRegion) {
    // As a window overlapping the DC's window makes it.
    const gdi::Region visible =
        gdi::Region(gdi::Rect{0, 0, kWidth, kHeight}).subtracted(gdi::Region(gdi::Rect{20, 10, 40, 30}));
    // The region is in surface coordinates, which here equal the DC's own because the origin is
    // (0, 0).
    const HDC dc = make_dc({0, 0}, &visible);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // The ellipse's box surrounds the hole, so its fill and the line below both have to be
    // interrupted, not merely cut at an outer edge.
    Ellipse(dc, 15, 5, 45, 35);
    MoveTo(dc, 0, 20);
    LineTo(dc, kWidth, 20);
    Image expected = capture();
    for (int y = 10; y < 30; ++y) {
        for (int x = 20; x < 40; ++x) EXPECT_EQ(expected.at(x, y), kWhite) << x << "," << y;
    }
    EXPECT_EQ(expected.at(19, 20), kBlack);  // the line runs up to the hole and on after it
    EXPECT_EQ(expected.at(40, 20), kBlack);
    // The surface does hold a white pixel there, so the refusal comes from the visible region and
    // not from the surface's bounds.
    EXPECT_EQ(GetPixel(dc, 25, 15), CLR_INVALID);  // the hole is not the DC's to read
}

TEST_F(Draw, TheDcOriginMovesEverything) {
    // The region does not move with the origin. Logical 15 to 40 becomes 25 to 50 on the surface
    // and is cut at 30; a region relative to the origin would have cut it at 40.
    const gdi::Region visible(gdi::Rect{10, 10, 30, 30});
    const HDC dc = make_dc({10, 10}, &visible);
    Rectangle(dc, 0, 0, 5, 5);
    Rectangle(dc, 15, 15, 40, 40);  // cut at the visible region's edge
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(10, 10, 15, 15, kBlack);
    expected.fill_rect(11, 11, 14, 14, kWhite);
    expected.fill_rect(25, 25, 30, 30, kBlack);
    // The right and bottom edges of this rectangle fall beyond the cut, so its white interior
    // reaches 30.
    expected.fill_rect(26, 26, 30, 30, kWhite);
    EXPECT_TRUE(images_equal(capture(), expected, "dc origin"));
}

TEST_F(Draw, PenColoursFromPaletteIndexesAreTheStaticColours) {
    // The default palette's first ten entries, and what an index past the end gives.
    const std::pair<int, uint32_t> cases[] = {
        {1, 0x800000}, {2, 0x008000}, {3, 0x808000}, {4, 0x000080}, {5, 0x800080},
        {6, 0x008080}, {7, 0xC0C0C0}, {8, 0xC0DCC0}, {9, 0xA6CAF0}, {0, 0x000000},
        {10, 0xFFFBF0}, {19, 0xFFFFFF},
        {25, 0x000000},  // past the palette's end: entry 0
    };
    int16_t y = 0;
    // Each case gets a row of its own, so an earlier colour cannot be mistaken for the current
    // one.
    for (auto [index, colour] : cases) {
        const HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(index));
        const HGDIOBJ old = SelectObject(m_dc, pen);
        MoveTo(m_dc, 0, y);
        LineTo(m_dc, 5, y);
        // The pen has to leave the DC first, since DeleteObject refuses an object that is still
        // selected.
        SelectObject(m_dc, old);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_EQ(capture().at(2, y), colour) << "index " << index;
        // The surface keeps red in the high byte and a COLORREF keeps it in the low one. Index 1
        // is 0x800000 on the surface and RGB(0x80, 0, 0), or 0x000080, from GetPixel.
        EXPECT_EQ(GetPixel(m_dc, 2, y), RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
        ++y;
    }
}

TEST_F(Draw, StockBrushesHaveTheirGreys) {
    const std::pair<int, uint32_t> cases[] = {
        {WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080},
        {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, 0x000000},
    };
    int16_t x = 0;
    for (auto [index, colour] : cases) {
        const RECT r{x, 0, static_cast<int16_t>(x + 4), 4};
        FillRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(static_cast<int16_t>(index))));
        EXPECT_EQ(capture().at(x + 1, 1), colour) << "stock brush " << index;
        x = static_cast<int16_t>(x + 4);
    }
    const RECT r{40, 0, 44, 4};
    FillRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(capture().at(41, 1), kWhite);  // the null brush paints nothing
}

TEST_F(Draw, FillRectFillsExactlyItsRectangleAndNothingWhenInverted) {
    const RECT r{5, 6, 15, 9};
    FillRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Unlike Rectangle, FillRect does not sort the corners: left beyond right is taken as empty.
    const RECT inverted{30, 30, 20, 20};
    FillRect(m_dc, &inverted, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(5, 6, 15, 9, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "fill rect"));
    EXPECT_EQ(FillRect(m_dc, &r, 0), 0);  // no brush
}

TEST_F(Draw, Rop2ModesCombinePenAndScreen) {
    const RECT r{0, 0, 10, 10};
    FillRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(SetROP2(m_dc, R2_XORPEN), R2_COPYPEN);
    // Red and blue differ, so swapping them on the way to the surface would change the result.
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x00, 0x0F));
    const HGDIOBJ old = SelectObject(m_dc, pen);
    MoveTo(m_dc, 0, 5);
    LineTo(m_dc, 20, 5);
    // By channel: 80 ^ FF = 7F, 80 ^ 00 = 80 and 80 ^ 0F = 8F, giving 0x7F808F.
    EXPECT_EQ(capture().at(3, 5), 0x808080u ^ 0xFF000Fu);  // COLORREF 00BBGGRR is pixel 00RRGGBB
    MoveTo(m_dc, 0, 5);
    LineTo(m_dc, 20, 5);  // XOR twice gives the screen back
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(0, 0, 10, 10, kGrey);
    EXPECT_TRUE(images_equal(capture(), expected, "xor twice"));
    SetROP2(m_dc, R2_NOT);
    MoveTo(m_dc, 0, 20);
    LineTo(m_dc, 5, 20);
    // The whole 32-bit value is compared, so the unused top byte has to read zero after the
    // inversion too.
    EXPECT_EQ(capture().at(2, 20), kBlack);  // white inverted
    // The codes run from 1 to 16, so 0 and 17 are the nearest bad ones. A refusal returns 0 and
    // leaves R2_NOT in force.
    EXPECT_EQ(SetROP2(m_dc, 0), 0);          // a bad code is refused
    EXPECT_EQ(SetROP2(m_dc, 17), 0);
    EXPECT_EQ(GetROP2(m_dc), R2_NOT);
    SelectObject(m_dc, old);
    DeleteObject(pen);
}

TEST_F(Draw, PatBltDoesTheBrushOnlyRasterOperations) {
    SelectObject(m_dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(PatBlt(m_dc, 0, 0, 10, 10, PATCOPY));
    EXPECT_TRUE(PatBlt(m_dc, 10, 0, 10, 10, BLACKNESS));
    EXPECT_TRUE(PatBlt(m_dc, 20, 0, 10, 10, WHITENESS));
    // From (30, 10) this covers columns 20 to 29 and rows 0 to 9, the square WHITENESS has just
    // filled, which is why black is expected there.
    EXPECT_TRUE(PatBlt(m_dc, 30, 10, -10, -10, DSTINVERT));  // negative sizes reach left and up
    // The target is still white, so the XOR gives FFFFFF ^ 808080 = 7F7F7F.
    EXPECT_TRUE(PatBlt(m_dc, 30, 0, 10, 10, PATINVERT));
    EXPECT_FALSE(PatBlt(m_dc, 0, 0, 10, 10, 0x00CC0020));  // SRCCOPY needs a source
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(0, 0, 10, 10, kGrey);
    expected.fill_rect(10, 0, 20, 10, kBlack);
    expected.fill_rect(20, 0, 30, 10, kBlack);
    expected.fill_rect(30, 0, 40, 10, kWhite ^ kGrey);
    EXPECT_TRUE(images_equal(capture(), expected, "patblt"));
}

TEST_F(Draw, WidePensDrawRoundedThickLines) {
    const HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
    const HGDIOBJ old = SelectObject(m_dc, pen);
    MoveTo(m_dc, 10, 20);
    LineTo(m_dc, 40, 20);
    const Image image = capture();
    // The width is centred on row 20, two rows to either side.
    for (int y = 18; y <= 22; ++y) EXPECT_EQ(image.at(25, y), kBlack) << y;  // five rows thick
    EXPECT_EQ(image.at(25, 17), kWhite);
    EXPECT_EQ(image.at(25, 23), kWhite);
    // The end at (10, 20) has a radius of 2.5, and this pixel is two columns and two rows away,
    // about 2.8.
    EXPECT_EQ(image.at(8, 18), kWhite);  // the round end loses its corners
    SelectObject(m_dc, old);
    DeleteObject(pen);
}

TEST_F(Draw, PixelsReadBackAsSetAndNotOutsideTheClip) {
    EXPECT_EQ(SetPixel(m_dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(m_dc, 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(capture().at(3, 4), 0x010203u);
    EXPECT_EQ(SetPixel(m_dc, 2, 2, PALETTEINDEX(13)), RGB(0xFF, 0, 0));  // the colour actually set
    EXPECT_EQ(GetPixel(m_dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(m_dc, kWidth, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

TEST_F(Draw, ChangedPixelsAreReportedAsOneDirtyBox) {
    // Taking the box also empties it, so the second call must find nothing and only the three
    // rectangles below are counted.
    gdi::take_screen_dirty_rect();
    EXPECT_TRUE(gdi::take_screen_dirty_rect().is_empty());
    Rectangle(m_dc, 5, 5, 10, 10);
    Rectangle(m_dc, 20, 3, 25, 8);
    Rectangle(m_dc, -5, 40, 3, 100);  // cut to the surface
    const gdi::Rect dirty = gdi::take_screen_dirty_rect();
    // The box is the union: left 0 from the cut rectangle, top 3 and right 25 from the second,
    // bottom 48 from the surface's edge. It also spans pixels nobody changed, such as (12, 20).
    EXPECT_EQ(dirty, (gdi::Rect{0, 3, 25, kHeight}));
    EXPECT_TRUE(gdi::take_screen_dirty_rect().is_empty());
}

TEST_F(Draw, BadDcHandlesAreRefused) {
    EXPECT_FALSE(LineTo(0, 1, 1));
    EXPECT_FALSE(Rectangle(0, 0, 0, 5, 5));
    EXPECT_FALSE(Ellipse(12345, 0, 0, 5, 5));
    EXPECT_FALSE(PatBlt(0, 0, 0, 5, 5, PATCOPY));
    // Zero is also the answer for an old position of (0, 0), so the return value alone does not
    // tell failure from success.
    EXPECT_EQ(MoveTo(0, 1, 1), 0u);
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_FALSE(Rectangle(brush, 0, 0, 5, 5));  // a handle of another kind
}

}  // namespace
}  // namespace gdi_test
