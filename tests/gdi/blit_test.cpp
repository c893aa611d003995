// BitBlt, StretchBlt and ScrollDC as pixels: clipping, raster operations,
// stretching and mirroring against references computed here.
#include <cmath>

#include "tests/gdi/dib_builder.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

// Holds a 10x8 sample picture twice: as a device bitmap selected into m_memory_dc, the source for
// the blits, and as m_picture, from which the tests work out the expected pixels. A typical test
// draws on m_dc or on a DC from make_dc(), builds an expected Image by its own arithmetic and
// compares it with capture().
class Blits : public Screen {
protected:
    static constexpr int kBmWidth = 10;
    static constexpr int kBmHeight = 8;

    // Screen::SetUp() comes first because the bitmap and the memory DC are both made from m_dc.
    void SetUp() override {
        Screen::SetUp();
        m_picture = sample_dib(24, kBmWidth, kBmHeight);
        // CBM_INIT has the new bitmap filled from the bits. The header goes in twice: first for
        // the size of the bitmap, then to describe the format of the bits.
        m_bitmap = CreateDIBitmap(m_dc, &m_picture.header()->bmiHeader, CBM_INIT, m_picture.bits.data(),
                                  m_picture.header(), DIB_RGB_COLORS);
        m_memory_dc = CreateCompatibleDC(m_dc);
        m_old = SelectObject(m_memory_dc, m_bitmap);
    }
    // Undoes SetUp() in reverse. m_old goes back first so that m_bitmap is no longer selected when
    // it is deleted.
    void TearDown() override {
        SelectObject(m_memory_dc, m_old);
        EXPECT_TRUE(DeleteDC(m_memory_dc));
        EXPECT_TRUE(DeleteObject(m_bitmap));
        Screen::TearDown();
    }
    // The picture's pixel, or `outside` past its edges.
    uint32_t picture(int x, int y, uint32_t outside = kWhite) const {
        // The default of white equals the cleared screen, so where a copy reads past the bitmap
        // the expected pixel looks as it did before the copy.
        return x >= 0 && y >= 0 && x < kBmWidth && y < kBmHeight ? m_picture.colour(x, y) : outside;
    }

    TestDib m_picture;
    HBITMAP m_bitmap = 0;
    HDC m_memory_dc = 0;
    HBITMAP m_old = 0;
};

TEST_F(Blits, BitBltClipsAtTheEdgesOfBothSurfaces) {
    struct Case {
        int x, y, w, h, xs, ys;
        const char* what;
    } const cases[] = {
        {5, 6, 10, 8, 0, 0, "inside"},
        {-3, -2, 10, 8, 0, 0, "off the top-left of the screen"},
        {58, 44, 10, 8, 0, 0, "off the bottom-right of the screen"},
        {5, 6, 10, 8, 4, -3, "source partly above and right of the bitmap"},
        {5, 6, 20, 20, -5, -5, "source larger than the bitmap"},
        {5, 6, 10, 8, 40, 0, "source wholly outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case drew, since each expected image starts from plain white.
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_TRUE(BitBlt(m_dc, c.x, c.y, c.w, c.h, m_memory_dc, c.xs, c.ys, SRCCOPY));
        Image expected(kWidth, kHeight, kWhite);
        for (int k = 0; k < c.h; ++k) {
            for (int i = 0; i < c.w; ++i) {
                const int x = c.x + i, y = c.y + k;
                // Clipping by the screen and by the bitmap are separate: this test drops pixels
                // off the screen, and picture() handles those off the bitmap. With the destination
                // at (-3, -2), screen pixel (0, 0) shows picture pixel (3, 2). With the source at
                // (4, -3), the first three rows and the columns from i = 6 on are outside.
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) expected.at(x, y) = picture(c.xs + i, c.ys + k);
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "bitblt_clip"));
    }
}

TEST_F(Blits, BitBltLandsOnlyInTheVisibleRegionAndMovesWithTheOrigin) {
    // The parts leave columns 20 to 23 uncovered, so the copy below has pixels to lose there.
    const gdi::Rect parts[] = {{0, 0, 20, 12}, {24, 10, 40, 30}};
    const gdi::Region visible = gdi::Region::from_rects(parts);
    const HDC window = make_dc({8, 4}, &visible);
    EXPECT_TRUE(BitBlt(window, 6, 2, kBmWidth, kBmHeight, m_memory_dc, 0, 0, SRCCOPY));
    Image expected(kWidth, kHeight, kWhite);
    for (int k = 0; k < kBmHeight; ++k) {
        for (int i = 0; i < kBmWidth; ++i) {
            // The DC's origin (8, 4) plus the destination (6, 2) gives (14, 6) on the screen. The
            // visible region is in screen coordinates, so it is tested after this shift. Of
            // columns 14 to 23 and rows 6 to 13, just 14 to 19 and 6 to 11 are shown, all in the
            // first part.
            const int x = 14 + i, y = 6 + k;
            if (visible.contains(x, y)) expected.at(x, y) = picture(i, k);
        }
    }
    EXPECT_TRUE(images_equal(capture(), expected, "bitblt_visible"));
}

TEST_F(Blits, OverlappingCopiesOnOneSurfaceReadTheSourceAsItWas) {
    // Both directions, on a DC of one rectangle and on one of two.
    const gdi::Rect parts[] = {{0, 0, 30, 14}, {10, 20, 50, 40}};
    const gdi::Region whole(gdi::Rect{0, 0, kWidth, kHeight});
    const gdi::Region split = gdi::Region::from_rects(parts);
    struct Case {
        const gdi::Region* visible;
        int dx, dy;
        const char* what;
    } const cases[] = {
        {&whole, 3, 2, "down and right, one rectangle"},
        {&whole, -3, -2, "up and left, one rectangle"},
        {&split, 3, 2, "down and right, two rectangles"},
        {&split, -3, -2, "up and left, two rectangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Covers the whole screen with the picture, so that pixels have something to show when
        // they move.
        StretchBlt(m_dc, 0, 0, kWidth, kHeight, m_memory_dc, 0, 0, kBmWidth, kBmHeight, SRCCOPY);
        const Image before = capture();
        const HDC window = make_dc({0, 0}, c.visible);
        // Source and destination are the same surface. Moving right by 3, a plain left-to-right
        // copy would overwrite columns it had yet to read; moving left, a right-to-left one would.
        EXPECT_TRUE(BitBlt(window, 8 + c.dx, 8 + c.dy, 30, 24, window, 8, 8, SRCCOPY));
        Image expected = before;
        for (int y = 8 + c.dy; y < 32 + c.dy; ++y) {
            for (int x = 8 + c.dx; x < 38 + c.dx; ++x) {
                // Visibility limits where pixels land, not where they are read. In the split case
                // moving by (3, 2), a destination pixel in the second part may take its colour
                // from the gap above it. This differs from ScrollDC, tested further down.
                if (c.visible->contains(x, y)) expected.at(x, y) = before.at(x - c.dx, y - c.dy);
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "bitblt_overlap"));
    }
}

TEST_F(Blits, RasterOperationsCombineSourceDestinationAndPattern) {
    // The same colours as the two brushes made below, written as 0xRRGGBB for the expected image;
    // a change to one needs the other changed too.
    const uint32_t dst = 0x3C5AA5, brush = 0x0F0FF0;
    struct Case {
        DWORD rop;
        uint32_t (*expected)(uint32_t p, uint32_t s, uint32_t d);
        const char* what;
    } const cases[] = {
        {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }, "SRCCOPY"},
        {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }, "SRCPAINT"},
        {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }, "SRCAND"},
        {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }, "SRCINVERT"},
        {NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }, "NOTSRCCOPY"},
        {SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }, "SRCERASE"},
        {MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }, "MERGEPAINT"},
        {0x00C000CAUL, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }, "MERGECOPY: pattern and source"},
        {0x00E20746UL, [](uint32_t p, uint32_t s, uint32_t d) { return (s & p) | (~s & d); }, "source picks pattern"},
    };
    const HBRUSH b = CreateSolidBrush(RGB(0x0F, 0x0F, 0xF0));
    // The brush selected in the destination DC is the pattern of the raster operation. `fill` is
    // never selected, as FillRect takes its brush as an argument.
    const HBRUSH old = SelectObject(m_dc, b);
    const HBRUSH fill = CreateSolidBrush(RGB(0x3C, 0x5A, 0xA5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT all{0, 0, kWidth, kHeight};
        // Many of the operations read the destination, so each case must start from the same known
        // colour.
        FillRect(m_dc, &all, fill);
        EXPECT_TRUE(BitBlt(m_dc, 2, 3, kBmWidth, kBmHeight, m_memory_dc, 0, 0, c.rop));
        Image expected(kWidth, kHeight, dst);
        for (int k = 0; k < kBmHeight; ++k) {
            // The mask drops the top byte that ~s sets: for a black source NOTSRCCOPY gives
            // 0xFFFFFFFF, which becomes 0xFFFFFF.
            for (int i = 0; i < kBmWidth; ++i) expected.at(2 + i, 3 + k) = c.expected(brush, picture(i, k), dst) & 0xFFFFFF;
        }
        EXPECT_TRUE(images_equal(capture(), expected, "bitblt_rop"));
    }
    SelectObject(m_dc, old);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteObject(fill));
}

TEST_F(Blits, OperationsWithoutASourceNeedNoSourceDc) {
    EXPECT_TRUE(BitBlt(m_dc, 1, 1, 3, 2, 0, 0, 0, BLACKNESS));
    // Inverts the corner of the rectangle just blackened, so (1, 1) turns white again.
    EXPECT_TRUE(BitBlt(m_dc, 1, 1, 1, 1, 0, 0, 0, DSTINVERT));
    // The two refused calls must also draw nothing: the expected image below has no trace of them.
    EXPECT_FALSE(BitBlt(m_dc, 1, 1, 3, 2, 0, 0, 0, SRCCOPY));  // needs one
    EXPECT_FALSE(BitBlt(0, 1, 1, 3, 2, m_memory_dc, 0, 0, SRCCOPY));
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(1, 1, 4, 3, kBlack);
    expected.at(1, 1) = kWhite;
    EXPECT_TRUE(images_equal(capture(), expected, "bitblt_no_source"));
}

TEST_F(Blits, StretchBltScalesAndMirrorsAsTheReference) {
    struct Case {
        int x, y, w, h;      // destination, as passed
        int xs, ys, ws, hs;  // source, as passed
        const char* what;
    } const cases[] = {
        {1, 1, 20, 16, 0, 0, 10, 8, "doubling"},
        {1, 1, 5, 4, 0, 0, 10, 8, "halving"},
        {1, 1, 7, 13, 0, 0, 10, 8, "shrinking one way, growing the other"},
        {31, 1, -30, 9, 0, 0, 10, 8, "mirrored left to right"},
        {1, 20, 10, -17, 0, 0, 10, 8, "mirrored top to bottom"},
        {25, 20, -24, -19, 0, 0, 10, 8, "mirrored both ways"},
        {1, 1, 14, 6, 10, 8, -10, -8, "the source mirrored both ways"},
        {1, 1, 10, 8, 10, 0, -10, 8, "the source mirrored at its own size"},
        {-6, -6, 40, 40, 0, 0, 10, 8, "off the screen's top-left"},
        {1, 1, 20, 10, 5, 4, 10, 8, "source past the bitmap's corner"},
    };
    SetStretchBltMode(m_dc, COLORONCOLOR);  // one sample per pixel, also when shrinking
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_TRUE(StretchBlt(m_dc, c.x, c.y, c.w, c.h, m_memory_dc, c.xs, c.ys, c.ws, c.hs, SRCCOPY));
        // Each destination pixel samples the source at its centre, counted
        // from the far end when the signs of the extents differ.
        const int dl = std::min(c.x, c.x + c.w), dt = std::min(c.y, c.y + c.h);
        // A negative extent runs left or up from the start point, so the smaller end is the edge.
        // For a destination of x = 31 and w = -30 the edge is 1, and the columns covered are 1 to
        // 30.
        const int sl = std::min(c.xs, c.xs + c.ws), st = std::min(c.ys, c.ys + c.hs);
        const int dw = std::abs(c.w), dh = std::abs(c.h), sw = std::abs(c.ws), sh = std::abs(c.hs);
        // Two negative extents on one axis cancel out, so an axis is mirrored when exactly one of
        // the pair is negative.
        const bool mx = (c.w < 0) != (c.ws < 0), my = (c.h < 0) != (c.hs < 0);
        Image expected(kWidth, kHeight, kWhite);
        for (int k = 0; k < dh; ++k) {
            for (int i = 0; i < dw; ++i) {
                const int x = dl + i, y = dt + k;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                // Halving 10 columns to 5 gives (0 + 0.5) * 10 / 5 = 1 for the first pixel and 9
                // for the last. Doubling to 20 repeats each source column twice.
                int sx = static_cast<int>(std::floor((i + 0.5) * sw / dw));
                int sy = static_cast<int>(std::floor((k + 0.5) * sh / dh));
                // Mirroring is applied to the sample's index, after scaling: with 10 source
                // columns, index 0 becomes 9.
                if (mx) sx = sw - 1 - sx;
                if (my) sy = sh - 1 - sy;
                expected.at(x, y) = picture(sl + sx, st + sy);
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "stretchblt"));
    }
}

TEST_F(Blits, ShrinkingCombinesTheSourcePixelsAsTheModeSays) {
    using Fold = uint32_t (*)(uint32_t, uint32_t);
    // Kept as named pointers because the loop below compares c.fold with fold_and to choose its
    // starting value.
    const Fold fold_and = [](uint32_t a, uint32_t b) { return a & b; };
    const Fold fold_or = [](uint32_t a, uint32_t b) { return a | b; };
    struct Case {
        int16_t mode;
        Fold fold;  // nullptr: the centre sample alone
        int w, h;   // destination of the 10x8 picture; negative mirrors
        const char* what;
    } const cases[] = {
        {BLACKONWHITE, fold_and, 5, 4, "halving ANDs 2x2 blocks"},
        {WHITEONBLACK, fold_or, 5, 4, "halving ORs them"},
        {BLACKONWHITE, fold_and, 3, 3, "uneven blocks"},
        {BLACKONWHITE, fold_and, -5, 4, "mirrored: blocks taken from the right"},
        {COLORONCOLOR, nullptr, 3, 3, "the centre sample only"},
        {BLACKONWHITE, fold_and, 5, 16, "shrinking one way only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        SetStretchBltMode(m_dc, c.mode);
        // A negative width extends to the left of x, so the mirrored case starts at 20 and covers
        // columns 15 to 19, clear of the screen's edge.
        const int x = c.w < 0 ? 20 : 2;
        EXPECT_TRUE(StretchBlt(m_dc, x, 2, c.w, c.h, m_memory_dc, 0, 0, kBmWidth, kBmHeight, SRCCOPY));
        const int dw = std::abs(c.w), dl = std::min(x, x + c.w);
        Image expected(kWidth, kHeight, kWhite);
        for (int k = 0; k < c.h; ++k) {
            for (int i = 0; i < dw; ++i) {
                // In the mirrored case with 5 columns, the leftmost pixel has i = 0 and mi = 4,
                // and so takes source columns 8 and 9.
                const int mi = c.w < 0 ? dw - 1 - i : i;  // the destination pixel in unmirrored order
                // Finds the source pixels, lo to hi inclusive, that destination pixel j stands for
                // on one axis. Each axis decides for itself: one that does not shrink keeps the
                // single centre sample, so 8 rows stretched to 16 are repeated while the columns
                // are still combined.
                const auto span = [](int j, int dst, int src, int& lo, int& hi) {
                    const int centre = static_cast<int>(std::floor((j + 0.5) * src / dst));
                    lo = hi = centre;
                    if (src > dst) {
                        // Integer division splits the source into blocks without gaps or overlaps,
                        // though not of equal size: 10 columns into 3 gives 0 to 2, 3 to 5 and 6
                        // to 9.
                        lo = j * src / dst;
                        hi = std::max(lo, (j + 1) * src / dst - 1);
                    }
                };
                int x0, x1, y0, y1;
                span(mi, dw, kBmWidth, x0, x1);
                span(k, c.h, kBmHeight, y0, y1);
                uint32_t v;
                if (c.fold == nullptr) {
                    // Without a fold the block is ignored: of 10 columns shrunk to 3, columns 1, 5
                    // and 8 are sampled.
                    v = picture(static_cast<int>(std::floor((mi + 0.5) * kBmWidth / dw)),
                                static_cast<int>(std::floor((k + 0.5) * kBmHeight / c.h)));
                } else {
                    // The neutral start for each fold: all ones leave an AND unchanged, and zero
                    // leaves an OR unchanged.
                    v = c.fold == fold_and ? 0xFFFFFFu : 0u;
                    for (int sy = y0; sy <= y1; ++sy) {
                        for (int sx = x0; sx <= x1; ++sx) v = c.fold(v, picture(sx, sy));
                    }
                }
                expected.at(dl + i, 2 + k) = v;
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "stretch_mode"));
    }
}

TEST_F(Blits, StretchBltModes) {
    // SetStretchBltMode returns the mode it replaces, which shows the default here.
    EXPECT_EQ(SetStretchBltMode(m_dc, COLORONCOLOR), BLACKONWHITE);  // the default
    EXPECT_EQ(GetStretchBltMode(m_dc), COLORONCOLOR);
    // An unknown mode returns 0 and must leave the current one in place, as the last check
    // confirms.
    EXPECT_EQ(SetStretchBltMode(m_dc, 4), 0);
    EXPECT_EQ(SetStretchBltMode(m_dc, 0), 0);
    EXPECT_EQ(GetStretchBltMode(m_dc), COLORONCOLOR);
}

TEST_F(Blits, ScrollDcMovesTheRectangleAndReportsTheUncoveredStrip) {
    struct Case {
        int dx, dy;
        const char* what;
    } const cases[] = {
        {2, 3, "down and right"},
        {-2, -2, "up and left"},
        {0, -4, "up only"},
        {30, 0, "further than the rectangle is wide"},
    };
    const RECT scroll{4, 4, 24, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        StretchBlt(m_dc, 0, 0, kWidth, kHeight, m_memory_dc, 0, 0, kBmWidth, kBmHeight, SRCCOPY);
        const Image before = capture();
        // ScrollDC writes its result into a region that already exists, so an empty one is made
        // for it.
        const HRGN update = CreateRectRgn(0, 0, 0, 0);
        RECT bounds{};
        // The same rectangle is both what scrolls and the clip, so pixels pushed past its edges
        // are lost and nothing around it changes.
        EXPECT_TRUE(ScrollDC(m_dc, c.dx, c.dy, &scroll, &scroll, update, &bounds));
        Image expected = before;
        for (int y = scroll.top; y < scroll.bottom; ++y) {
            for (int x = scroll.left; x < scroll.right; ++x) {
                const int sx = x - c.dx, sy = y - c.dy;
                // A pixel changes if the one it comes from is inside the rectangle too; otherwise
                // it keeps its old colour, as ScrollDC reports the uncovered strip without erasing
                // it. Moving by (2, 3) leaves columns 4 and 5 and rows 4 to 6 as they were.
                if (sx >= scroll.left && sx < scroll.right && sy >= scroll.top && sy < scroll.bottom) {
                    expected.at(x, y) = before.at(sx, sy);
                }
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "scrolldc"));
        // The uncovered part: the rectangle less its moved copy.
        const HRGN want = CreateRectRgnIndirect(&scroll);
        const HRGN moved = CreateRectRgn(scroll.left + c.dx, scroll.top + c.dy, scroll.right + c.dx, scroll.bottom + c.dy);
        // Moving up by 4 leaves the strip from row 16 to 20. Moving by (2, 3) leaves an L shape,
        // whose bounding box is the whole rectangle. Moving by 30 leaves no overlap, so the entire
        // rectangle is uncovered.
        CombineRgn(want, want, moved, RGN_DIFF);
        EXPECT_TRUE(EqualRgn(update, want));
        RECT want_box{};
        GetRgnBox(want, &want_box);
        EXPECT_EQ(bounds.left, want_box.left);
        EXPECT_EQ(bounds.top, want_box.top);
        EXPECT_EQ(bounds.right, want_box.right);
        EXPECT_EQ(bounds.bottom, want_box.bottom);
        for (HRGN r : {update, want, moved}) EXPECT_TRUE(DeleteObject(r));
    }
}

TEST_F(Blits, ScrollDcTakesNoPixelsFromOutsideTheVisibleRegion) {
    // The DC sees the left half of the screen only: pixels scrolled in from
    // the right half are not copied and are left to repaint.
    const gdi::Region visible(gdi::Rect{0, 0, 32, kHeight});
    const HDC window = make_dc({0, 0}, &visible);
    // Drawn through m_dc, not `window`, so that the right half also holds picture pixels that a
    // wrong scroll could bring in.
    StretchBlt(m_dc, 0, 0, kWidth, kHeight, m_memory_dc, 0, 0, kBmWidth, kBmHeight, SRCCOPY);
    const Image before = capture();
    const RECT scroll{0, 0, kWidth, kHeight};
    RECT bounds{};
    // No update region is asked for here; the bounds alone report the uncovered part.
    EXPECT_TRUE(ScrollDC(window, -4, 0, &scroll, &scroll, 0, &bounds));
    Image expected = before;
    for (int y = 0; y < kHeight; ++y) {
        // Column 27 takes its pixel from column 31, the last visible one. Columns 28 to 31 would
        // need 32 to 35, which the DC does not see, so they keep their pixels and make up the
        // reported bounds.
        for (int x = 0; x < 28; ++x) expected.at(x, y) = before.at(x + 4, y);
    }
    EXPECT_TRUE(images_equal(capture(), expected, "scrolldc_visible"));
    EXPECT_EQ(bounds.left, 28);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 32);
    EXPECT_EQ(bounds.bottom, kHeight);
}

}  // namespace
}  // namespace gdi_test
