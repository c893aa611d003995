// Painting regions and clipping to them, read back from the surface.
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

// Colours as read back from the surface, 0xRRGGBB. RGB() puts red in the low byte instead, so
// these constants are not interchangeable with COLORREF values.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

class RegionDraw : public Screen {
protected:
    // (4, 4)-(20, 16) with a hole (8, 8)-(12, 12): a complex region.
    static HRGN holed_region() {
        // The destination is also the first source, so the rectangle is cut in place. The hole can
        // be deleted at once; the caller has to delete the returned region.
        const HRGN region = CreateRectRgn(4, 4, 20, 16), hole = CreateRectRgn(8, 8, 12, 12);
        CombineRgn(region, region, hole, RGN_DIFF);
        DeleteObject(hole);
        return region;
    }
    // States the expected pixels by arithmetic, without using any region code. Edges are half
    // open: (8, 8) lies in the hole, while (12, 12) belongs to the region again.
    static bool in_holed(int x, int y) {
        return x >= 4 && x < 20 && y >= 4 && y < 16 && !(x >= 8 && x < 12 && y >= 8 && y < 12);
    }
};

TEST_F(RegionDraw, FillRgnAndPaintRgnFollowTheMappingAndTheClip) {
    const struct {
        const char* what;
        gdi::Point origin;          // the DC's origin on the screen
        POINT window_org;           // SetWindowOrg
        int16_t scale;              // viewport units per window unit (MM_ANISOTROPIC when not 1)
        RECT clip;                  // SelectClipRgn, device coordinates; empty: none
        // Asked about screen pixels, so each predicate undoes its case's mapping. With window
        // origin (-5, 3), logical (4, 4) lands on (9, 1), and (9 - 5, 1 + 3) leads back to (4, 4).
        bool (*expected)(int x, int y);
    } cases[] = {
        {"the region's own pixels", {0, 0}, {0, 0}, 1, {0, 0, 0, 0}, [](int x, int y) { return in_holed(x, y); }},
        {"cut by a clip region", {0, 0}, {0, 0}, 1, {0, 0, 10, 48},
         [](int x, int y) { return x < 10 && in_holed(x, y); }},
        {"moved by the window origin", {0, 0}, {-5, 3}, 1, {0, 0, 0, 0},
         [](int x, int y) { return in_holed(x - 5, y + 3); }},
        {"moved by the DC origin, which moves the clip region too", {30, 20}, {0, 0}, 1, {0, 0, 10, 48},
         [](int x, int y) { return x >= 30 && x < 40 && in_holed(x - 30, y - 20); }},
        {"scaled by the mapping mode", {0, 0}, {0, 0}, 2, {0, 0, 0, 0},
         [](int x, int y) { return in_holed(x / 2, y / 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image expected(kWidth, kHeight, kWhite);
        expected.paint(kRed, c.expected);
        for (bool paint_rgn : {false, true}) {
            // Called by hand so that each pass paints on a fresh white screen; otherwise the
            // PaintRgn pass could succeed on pixels FillRgn had left.
            SetUp();
            const HDC dc = make_dc(c.origin);
            SetWindowOrg(dc, c.window_org.x, c.window_org.y);
            // The mapping mode has to be set first, because viewport extents have no effect in
            // MM_TEXT. With scale 2, region columns 4..19 cover pixels 8..39, which the
            // predicate's x / 2 maps back.
            if (c.scale != 1) {
                SetMapMode(dc, MM_ANISOTROPIC);
                SetViewportExt(dc, c.scale, c.scale);
            }
            if (c.clip.right > c.clip.left) {
                const HRGN clip = CreateRectRgnIndirect(&c.clip);
                SelectClipRgn(dc, clip);
                // Deleted before anything is painted, so the clipped cases also depend on the DC
                // having its own copy of the region.
                DeleteObject(clip);
            }
            const HRGN region = holed_region();
            const HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0, 0));
            if (paint_rgn) {
                const HGDIOBJ old = SelectObject(dc, brush);
                EXPECT_TRUE(PaintRgn(dc, region));
                // The brush must leave the DC here, or the DeleteObject below could not succeed.
                SelectObject(dc, old);
            } else {
                EXPECT_TRUE(FillRgn(dc, region, brush));
            }
            EXPECT_TRUE(DeleteObject(region));
            EXPECT_TRUE(DeleteObject(brush));
            EXPECT_TRUE(images_equal(capture(), expected, std::string(paint_rgn ? "PaintRgn " : "FillRgn ") + c.what));
            TearDown();
        }
    }
}

TEST_F(RegionDraw, EmptyRegionsAndNullBrushesPaintNothing) {
    const HRGN empty = CreateRectRgn(1, 1, 1, 1), outside = CreateRectRgn(100, 100, 120, 120),
               some = CreateRectRgn(0, 0, 10, 10);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Taking the dirty rectangle also resets it, so the check further down sees just what the
    // calls in between have marked.
    gdi::take_screen_dirty_rect();
    EXPECT_TRUE(FillRgn(m_dc, empty, black));
    EXPECT_TRUE(FillRgn(m_dc, outside, black));  // off the screen
    EXPECT_TRUE(InvertRgn(m_dc, empty));
    EXPECT_TRUE(FrameRgn(m_dc, empty, black, 1, 1));
    EXPECT_TRUE(FillRgn(m_dc, some, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    // PaintRgn has no brush parameter, so the null brush reaches it by selection.
    SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PaintRgn(m_dc, some));
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kWhite), "nothing painted"));
    // Unchanged pixels are not enough: the calls must not report any area as touched either.
    EXPECT_TRUE(gdi::take_screen_dirty_rect().is_empty());
    // Bad handles of every kind are refused.
    EXPECT_FALSE(FillRgn(0, some, black));
    EXPECT_FALSE(FillRgn(m_dc, 0, black));
    EXPECT_FALSE(FillRgn(m_dc, some, 0));
    // A live handle of the wrong type: the brush exists, but it is no region.
    EXPECT_FALSE(FillRgn(m_dc, black, black));
    EXPECT_FALSE(PaintRgn(m_dc, 0));
    EXPECT_FALSE(InvertRgn(0, some));
    EXPECT_FALSE(FrameRgn(m_dc, some, 0, 1, 1));
    for (HRGN h : {empty, outside, some}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(RegionDraw, FillsStoreTheBrushWhateverTheRop2Mode) {
    SetROP2(m_dc, R2_XORPEN);
    const HRGN region = CreateRectRgn(2, 2, 6, 6);
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 0xFF));
    FillRgn(m_dc, region, blue);
    // Under XOR the first fill would turn white into 0xFFFF00 and the second would turn it back to
    // white. Plain blue after both shows that the mode was ignored.
    FillRgn(m_dc, region, blue);  // a second XOR would have cleared it
    EXPECT_EQ(capture().at(3, 3), kBlue);
    DeleteObject(region);
    DeleteObject(blue);
}

TEST_F(RegionDraw, InvertRgnAndFrameRgn) {
    const HRGN region = holed_region();
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(InvertRgn(m_dc, region));
    Image expected(kWidth, kHeight, kWhite);
    expected.paint(kBlack, in_holed);
    EXPECT_TRUE(images_equal(capture(), expected, "inverted once"));
    // Inverting twice restores every pixel, which also gives the frame test below a white screen
    // to start from.
    EXPECT_TRUE(InvertRgn(m_dc, region));
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kWhite), "inverted twice"));

    // Two columns wide at the sides, one row high at top and bottom, also
    // around the hole.
    EXPECT_TRUE(FrameRgn(m_dc, region, black, 2, 1));
    expected = Image(kWidth, kHeight, kWhite);
    // A pixel belongs to the frame if the outside is at most two columns away sideways or one row
    // away vertically. In row 9 columns 4 and 5 are the outer frame and 6 and 7 the hole's, so all
    // four are black; (10, 6) stays white and (10, 7) touches the hole.
    expected.paint(kBlack, [](int x, int y) {
        if (!in_holed(x, y)) return false;
        for (int d = 1; d <= 2; ++d) {
            if (!in_holed(x - d, y) || !in_holed(x + d, y)) return true;
        }
        return !in_holed(x, y - 1) || !in_holed(x, y + 1);
    });
    EXPECT_TRUE(images_equal(capture(), expected, "framed"));
    DeleteObject(region);
}

TEST_F(RegionDraw, AnEllipticRegionHasThePixelsOfAnEllipse) {
    const RECT boxes[] = {
        {2, 2, 30, 20},   // wide
        {40, 1, 47, 45},  // tall and odd
        {5, 30, 9, 34},   // small: corners cut
        {20, 25, 21, 40}, // one column
    };
    for (const RECT& box : boxes) {
        SetUp();
        SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
        // The DC's default black pen and the black brush colour outline and inside alike, so the
        // image holds the ellipse's full set of pixels.
        Ellipse(m_dc, box.left, box.top, box.right, box.bottom);
        // Taken before TearDown, since the region is then painted on a new screen and compared
        // with this copy.
        const Image drawn = capture();
        TearDown();
        SetUp();
        const HRGN region = CreateEllipticRgnIndirect(&box);
        FillRgn(m_dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteObject(region);
        EXPECT_TRUE(images_equal(capture(), drawn, "elliptic region " + std::to_string(box.left)));
        TearDown();
    }
}

TEST_F(RegionDraw, SelectClipRgnClipsALineToWhatTheDcMayDrawOn) {
    // The DC may draw on columns 0..29; the clip region is columns 10..39.
    const gdi::Region visible(gdi::Rect{0, 0, 30, kHeight});
    const HDC dc = make_dc({0, 0}, &visible);
    const HRGN clip = CreateRectRgn(10, 0, 40, kHeight);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    // The DC keeps a copy: the program's region can go at once.
    EXPECT_TRUE(DeleteObject(clip));
    MoveTo(dc, 0, 5);
    LineTo(dc, kWidth, 5);
    Image expected(kWidth, kHeight, kWhite);
    // Columns 10..29 are what the two ranges share: the clip region sets the left end and the
    // visible part the right.
    expected.fill_rect(10, 5, 30, 6, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "clipped line"));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 30);

    // SelectObject with a region does the same and answers the type.
    const HRGN two = CreateRectRgn(0, 0, 5, kHeight), right = CreateRectRgn(20, 0, 25, kHeight);
    CombineRgn(two, two, right, RGN_OR);
    // For a region SelectObject returns the type of the resulting clip, not the previous object,
    // so there is no old handle to select back.
    EXPECT_EQ(SelectObject(dc, two), static_cast<HGDIOBJ>(COMPLEXREGION));
    MoveTo(dc, 0, 7);
    LineTo(dc, kWidth, 7);
    // `expected` still holds the line in row 5. The image builds up over the whole test and is
    // compared once more at the end.
    expected.fill_rect(0, 7, 5, 8, kBlack);
    expected.fill_rect(20, 7, 25, 8, kBlack);
    // A bad handle changes nothing; a clip off the visible part leaves nothing.
    EXPECT_EQ(SelectClipRgn(dc, static_cast<HRGN>(GetStockObject(BLACK_BRUSH))), ERROR);
    EXPECT_EQ(SelectClipRgn(0, two), ERROR);
    // Moves columns 20..24 to 40..44, beyond the DC's visible 0..29, so nothing is left to draw
    // on. That is not the same as having no clip region.
    OffsetRgn(right, 20, 0);
    EXPECT_EQ(SelectClipRgn(dc, right), NULLREGION);
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    // Must leave no trace: `expected` gets nothing for row 9, so the final comparison would show
    // any pixel drawn here.
    MoveTo(dc, 0, 9);
    LineTo(dc, kWidth, 9);
    // Region 0 removes the clip region: the visible part is all there is.
    EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION);
    MoveTo(dc, 0, 11);
    LineTo(dc, kWidth, 11);
    expected.fill_rect(0, 11, 30, 12, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "clip regions replaced"));
    DeleteObject(two);
    DeleteObject(right);
}

}  // namespace
}  // namespace gdi_test
