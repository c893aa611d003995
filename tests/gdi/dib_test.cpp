// DIB output: SetDIBitsToDevice and CreateDIBitmap of 1, 4, 8 and 24-bit
// pictures into the true-colour screen.
#include "tests/gdi/dib_builder.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class DibOutput : public Screen {
protected:
    // The white screen with the picture's part (sx, sy, w, h), top-down, at (x, y).
    static Image expected_with(const TestDib& dib, int x, int y, int sx, int sy, int w, int h) {
        Image image(kWidth, kHeight, kWhite);
        for (int k = 0; k < h; ++k) {
            for (int i = 0; i < w; ++i) {
                if (x + i < kWidth && y + k < kHeight) image.at(x + i, y + k) = dib.colour(sx + i, sy + k);
            }
        }
        return image;
    }
};

// Widths per depth that leave padding at each row's end.
struct DepthCase {
    int bpp;
    int width;
    int height;
};
constexpr DepthCase kDepths[] = {
    {1, 13, 5},  // 2 bytes of pixels, 2 of padding
    {4, 7, 4},   // a half-used last byte
    {8, 5, 6},   // 3 bytes of padding
    {24, 5, 3},  // 15 bytes and 1 of padding
    {24, 4, 2},  // no padding
};

TEST_F(DibOutput, EachDepthDrawsTheWholePictureRightSideUp) {
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.bpp);
        const TestDib dib = sample_dib(c.bpp, c.width, c.height);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_EQ(SetDIBitsToDevice(m_dc, 3, 4, c.width, c.height, 0, 0, 0, c.height, dib.bits.data(), dib.header(),
                                    DIB_RGB_COLORS),
                  c.height);
        EXPECT_TRUE(images_equal(capture(), expected_with(dib, 3, 4, 0, 0, c.width, c.height),
                                 "dib_depth_" + std::to_string(c.bpp)));
    }
}

TEST_F(DibOutput, TheProgramsFormDrawsThePartTheRectanglesSelect) {
    // Source y counted from the bottom as H - sy - h, the whole picture offered.
    const TestDib dib = sample_dib(8, 10, 8);
    const int sx = 2, sy = 1, w = 5, h = 4;
    EXPECT_EQ(SetDIBitsToDevice(m_dc, 20, 10, w, h, sx, 8 - sy - h, 0, 8, dib.bits.data(), dib.header(),
                                DIB_RGB_COLORS),
              8);
    EXPECT_TRUE(images_equal(capture(), expected_with(dib, 20, 10, sx, sy, w, h), "dib_part"));
}

TEST_F(DibOutput, OnlyTheScanLinesInTheBufferAreDrawnAndCounted) {
    // An 8x6 picture drawn at (1, 1) as 8x6 from (0, 0); rows count from the bottom.
    struct Case {
        UINT start, count;
        int expected_scans;
        int first_row, last_row;  // top-down picture rows expected on screen, inclusive
    } const cases[] = {
        {0, 6, 6, 0, 5},   // all of it
        {0, 2, 2, 4, 5},   // the bottom two rows
        {2, 3, 3, 1, 3},   // a band in the middle
        {4, 9, 2, 0, 1},   // more offered than there is: the top two
    };
    const TestDib dib = sample_dib(24, 8, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        const uint8_t* bits = dib.bits.data() + c.start * dib.stride();
        EXPECT_EQ(SetDIBitsToDevice(m_dc, 1, 1, 8, 6, 0, 0, c.start, c.count, bits, dib.header(), DIB_RGB_COLORS),
                  c.expected_scans);
        Image expected(kWidth, kHeight, kWhite);
        for (int y = c.first_row; y <= c.last_row; ++y) {
            for (int x = 0; x < 8; ++x) expected.at(1 + x, 1 + y) = dib.colour(x, y);
        }
        EXPECT_TRUE(images_equal(capture(), expected, "dib_scans_" + std::to_string(c.start)));
    }
}

TEST_F(DibOutput, PaletteIndicesUseTheSelectedPalette) {
    LOGPALETTE* lp = static_cast<LOGPALETTE*>(::operator new(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)));
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    lp->palPalEntry[0] = {0x11, 0x22, 0x33, 0};
    lp->palPalEntry[1] = {0x44, 0x55, 0x66, 0};
    lp->palPalEntry[2] = {0x77, 0x88, 0x99, 0};
    const HPALETTE palette = CreatePalette(lp);
    ::operator delete(lp);
    const HPALETTE old = SelectPalette(m_dc, palette, FALSE);
    RealizePalette(m_dc);
    // A 1-bit DIB whose two table entries are the WORD indices 2 and 0.
    TestDib dib = make_dib(1, 4, 1, {}, [](int x, int) { return x % 2 == 0 ? 1u : 0u; });
    BITMAPINFOHEADER h = *dib.mutable_header();
    h.biClrUsed = 2;
    std::vector<uint8_t> info(sizeof(h) + 2 * sizeof(WORD));
    std::memcpy(info.data(), &h, sizeof(h));
    const WORD indices[2] = {2, 0};
    std::memcpy(info.data() + sizeof(h), indices, sizeof(indices));
    EXPECT_EQ(SetDIBitsToDevice(m_dc, 0, 0, 4, 1, 0, 0, 0, 1, dib.bits.data(),
                                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS),
              1);
    const Image shot = capture();
    EXPECT_EQ(shot.at(0, 0), 0x112233u);  // bit 1: index 0
    EXPECT_EQ(shot.at(1, 0), 0x778899u);  // bit 0: index 2
    SelectPalette(m_dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(DibOutput, UnreadableHeadersDrawNothingAndReportNoScanLines) {
    struct Case {
        const char* what;
        void (*spoil)(BITMAPINFOHEADER&);
        UINT usage;
    } const cases[] = {
        {"16 bits per pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }, DIB_RGB_COLORS},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }, DIB_RGB_COLORS},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, DIB_RGB_COLORS},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, DIB_RGB_COLORS},
        {"top-down rows", [](BITMAPINFOHEADER& h) { h.biHeight = -h.biHeight; }, DIB_RGB_COLORS},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 20; }, DIB_RGB_COLORS},
        {"unknown colour use", [](BITMAPINFOHEADER&) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDib dib = sample_dib(8, 4, 4);
        c.spoil(*dib.mutable_header());
        EXPECT_EQ(SetDIBitsToDevice(m_dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.header(), c.usage), 0);
        EXPECT_EQ(HBITMAP(CreateDIBitmap(m_dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), dib.header(),
                                         c.usage)),
                  0);
        EXPECT_EQ(capture().count(kWhite), kWidth * kHeight);
    }
    const TestDib dib = sample_dib(8, 4, 4);
    EXPECT_EQ(SetDIBitsToDevice(m_dc, 0, 0, 4, 4, 0, 0, 4, 1, dib.bits.data(), dib.header(), DIB_RGB_COLORS), 0)
        << "first scan line past the picture";
    EXPECT_EQ(SetDIBitsToDevice(m_dc, 0, 0, 4, 4, 0, 0, 0, 4, nullptr, dib.header(), DIB_RGB_COLORS), 0);
}

TEST_F(DibOutput, CreateDIBitmapThroughAMemoryDcReproducesThePicture) {
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.bpp);
        const TestDib dib = sample_dib(c.bpp, c.width, c.height);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        const HBITMAP bitmap =
            CreateDIBitmap(m_dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
        ASSERT_NE(bitmap, 0);
        BITMAP bm{};
        EXPECT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int16_t>(sizeof(bm)));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        // As the program copies it: a memory DC made and deleted around the copy.
        const HDC memory = CreateCompatibleDC(m_dc);
        const HBITMAP old = SelectObject(memory, bitmap);
        EXPECT_TRUE(BitBlt(m_dc, 6, 2, c.width, c.height, memory, 0, 0, SRCCOPY));
        SelectObject(memory, old);
        EXPECT_TRUE(DeleteDC(memory));
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_TRUE(images_equal(capture(), expected_with(dib, 6, 2, 0, 0, c.width, c.height),
                                 "dib_bitmap_" + std::to_string(c.bpp)));
    }
}

}  // namespace
}  // namespace gdi_test
