// Memory DCs and device bitmaps: selection and deletion rules, GetObject,
// drawing into a bitmap, monochrome conversion and the live counts.
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

// Adds nothing to Screen, which supplies m_dc, capture() and m_objects_before. The tests here
// follow one order at the end: a bitmap is deselected, or the DC holding it deleted, before
// DeleteObject, because a selected bitmap cannot be deleted.
class Bitmaps : public Screen {};

TEST_F(Bitmaps, AMemoryDcStartsWithAOneByOneMonochromeBitmap) {
    const HDC memory = CreateCompatibleDC(m_dc);
    ASSERT_NE(memory, 0);
    const HBITMAP bitmap = CreateCompatibleBitmap(m_dc, 4, 4);
    // SelectObject returns the bitmap it replaces, which is how the test gets hold of the one the
    // new memory DC came with.
    const HBITMAP initial = SelectObject(memory, bitmap);
    BITMAP bm{};
    // GetObject returns the number of bytes it wrote, so equality with sizeof(bm) shows the whole
    // structure was filled. The ASSERT stops here because the fields below would otherwise be the
    // zeros of the initializer.
    ASSERT_EQ(GetObject(initial, sizeof(bm), &bm), static_cast<int16_t>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_FALSE(DeleteObject(initial));  // shared by every memory DC
    EXPECT_EQ(SelectObject(memory, initial), bitmap);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(Bitmaps, SelectionAndDeletionRules) {
    // DCs are compared with a count taken here, so those already live do not matter.
    const std::size_t dcs_before = gdi::live_dc_count();
    const HDC memory = CreateCompatibleDC(0);
    const HDC other = CreateCompatibleDC(m_dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(m_dc, 8, 8);
    EXPECT_EQ(gdi::live_dc_count(), dcs_before + 2);
    // Two memory DCs and one bitmap raise the object count by one: neither a DC nor its shared
    // initial bitmap counts as an object.
    EXPECT_EQ(gdi::live_object_count(), m_objects_before + 1);

    EXPECT_EQ(SelectObject(m_dc, bitmap), 0);    // a window DC takes no bitmap
    // The refusals below depend on this selection: `bitmap` must be held by `memory` when `other`
    // asks for it and when DeleteObject is tried.
    const HBITMAP initial = SelectObject(memory, bitmap);
    EXPECT_NE(initial, 0);
    EXPECT_EQ(SelectObject(memory, bitmap), bitmap);  // selecting it again changes nothing
    EXPECT_EQ(SelectObject(other, bitmap), 0);   // one DC at a time
    EXPECT_FALSE(DeleteObject(bitmap));          // still selected
    EXPECT_FALSE(DeleteDC(m_dc));                // window DCs end through ReleaseDC
    EXPECT_FALSE(DeleteDC(0));
    // The handle types convert to one another, so the compiler accepts a bitmap handle here and
    // the call itself has to refuse it.
    EXPECT_EQ(CreateCompatibleDC(bitmap), 0);    // not a DC

    EXPECT_TRUE(DeleteDC(memory));               // frees the DC, not its bitmap...
    EXPECT_FALSE(DeleteDC(memory));
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int16_t>(sizeof(bm)));
    EXPECT_NE(SelectObject(other, bitmap), 0);   // ...which is free for another DC
    // `initial` came from `memory`, which is gone by now, yet it can go into `other` because
    // memory DCs share it. This frees `bitmap` for the deletion below.
    SelectObject(other, initial);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(gdi::live_dc_count(), dcs_before);
    EXPECT_EQ(gdi::live_object_count(), m_objects_before);
}

TEST_F(Bitmaps, CreationChecksSizesAndDepths) {
    struct Case {
        const char* what;
        // A plain function pointer cannot carry the fixture, so the DC comes in as a parameter and
        // the lambdas capture nothing.
        HBITMAP (*make)(HDC);
        int width, height, bits, width_bytes;  // width 0: creation fails
    } const cases[] = {
        {"compatible with the screen", [](HDC dc) { return CreateCompatibleBitmap(dc, 5, 3); }, 5, 3, 32, 20},
        {"monochrome, rows of words", [](HDC) { return CreateBitmap(17, 2, 1, 1, nullptr); }, 17, 2, 1, 4},
        {"32 bits", [](HDC) { return CreateBitmap(3, 3, 1, 32, nullptr); }, 3, 3, 32, 12},
        {"zero width", [](HDC dc) { return CreateCompatibleBitmap(dc, 0, 3); }, 0, 0, 0, 0},
        {"negative height", [](HDC) { return CreateBitmap(3, -1, 1, 1, nullptr); }, 0, 0, 0, 0},
        {"four planes", [](HDC) { return CreateBitmap(3, 3, 4, 1, nullptr); }, 0, 0, 0, 0},
        {"24 bits", [](HDC) { return CreateBitmap(3, 3, 1, 24, nullptr); }, 0, 0, 0, 0},
        {"bad DC", [](HDC) { return CreateCompatibleBitmap(0, 3, 3); }, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HBITMAP bitmap = c.make(m_dc);
        // A failed creation returns 0 and leaves nothing to query or delete.
        if (c.width == 0) {
            EXPECT_EQ(bitmap, 0);
            continue;
        }
        BITMAP bm{};
        ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int16_t>(sizeof(bm)));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        // Rows are padded to 16-bit words: 17 pixels of 1 bit need two words, so 4 bytes, while 3
        // pixels of 32 bits take 12.
        EXPECT_EQ(bm.bmWidthBytes, c.width_bytes);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    // A memory DC holding a monochrome bitmap makes monochrome bitmaps.
    const HDC memory = CreateCompatibleDC(m_dc);
    // Depth follows the bitmap selected in the DC, not the DC that `memory` was made from: it
    // still holds its initial 1-bit bitmap.
    const HBITMAP mono = CreateCompatibleBitmap(memory, 2, 2);
    BITMAP bm{};
    GetObject(mono, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteDC(memory));
}

TEST_F(Bitmaps, DrawingIntoAMemoryDcChangesTheBitmapNotTheScreen) {
    const HDC memory = CreateCompatibleDC(m_dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(m_dc, 6, 4);
    const HBITMAP old = SelectObject(memory, bitmap);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{-5, -5, 50, 50};  // clipped to the bitmap
    FillRect(memory, &all, red);
    SetPixel(memory, 1, 1, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 6, 0), CLR_INVALID);  // past the bitmap
    // A full count of white pixels shows that nothing has reached the screen before the BitBlt
    // below.
    EXPECT_EQ(capture().count(kWhite), kWidth * kHeight);
    BitBlt(m_dc, 10, 10, 6, 4, memory, 0, 0, SRCCOPY);
    Image expected(kWidth, kHeight, kWhite);
    // fill_rect takes right and bottom as exclusive edges: 10 + 6 = 16 and 10 + 4 = 14. Image
    // colours are 0xRRGGBB, whereas a COLORREF keeps red in its low byte.
    expected.fill_rect(10, 10, 16, 14, 0xFF0000);
    expected.at(11, 11) = 0x0000FF;
    EXPECT_TRUE(images_equal(capture(), expected, "memory_dc_draw"));
    SelectObject(memory, old);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(Bitmaps, MonochromeConvertsWithTheTextAndBackgroundColours) {
    // 1 bits are white: after the copy they take the background colour,
    // 0 bits the text colour.
    const BYTE bits[2] = {0xB0, 0x00};  // 1 0 1 1 0 0 0 0
    // The leftmost pixel is the high bit of the first byte. Eight pixels fill one byte; the second
    // pads the row to a word.
    const HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
    const HDC memory = CreateCompatibleDC(m_dc);
    const HBITMAP old = SelectObject(memory, mono);
    SetTextColor(m_dc, RGB(255, 0, 0));
    SetBkColor(m_dc, RGB(0, 0, 255));
    BitBlt(m_dc, 0, 0, 8, 1, memory, 0, 0, SRCCOPY);
    const Image shot = capture();
    const uint32_t expected[8] = {0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shot.at(x, 0), expected[x]) << x;

    // Back to monochrome: the screen's background colour becomes white,
    // all else black.
    SetBkColor(m_dc, RGB(255, 0, 0));
    // Pixels 1 and 4 to 7 are red like the background and become 1 bits; the blue ones at 0, 2 and
    // 3 become 0 bits.
    BitBlt(memory, 0, 0, 8, 1, m_dc, 0, 0, SRCCOPY);
    SetTextColor(m_dc, RGB(0, 0, 0));
    SetBkColor(m_dc, RGB(255, 255, 255));
    // Black text and white background make the stored bits visible as they are. Row 2 is used so
    // that row 0 keeps the first result.
    BitBlt(m_dc, 0, 2, 8, 1, memory, 0, 0, SRCCOPY);
    const Image again = capture();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(again.at(x, 2), expected[x] == 0xFF0000 ? kWhite : kBlack) << x;
    SelectObject(memory, old);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(mono));
}

}  // namespace
}  // namespace gdi_test
