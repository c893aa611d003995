// Stock objects, selection, deletion rules and the live counts.
#include "platform/gdi/objects.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class Objects : public Screen {};

TEST_F(Objects, StockObjectsAreTheSameHandleEveryTimeAndUnknownIndexesGiveNone) {
    // Index 9 is missing from the list because it is a gap between the stock pens and fonts.
    for (int16_t index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                          BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                          DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
        const HGDIOBJ h = GetStockObject(index);
        EXPECT_NE(h, 0) << index;
        // Asking twice must not create a second object.
        EXPECT_EQ(GetStockObject(index), h) << index;
    }
    EXPECT_EQ(GetStockObject(9), 0);   // no stock object 9
    // The indexes run from 0 to 16, so -1 and 17 are the nearest ones outside.
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(17), 0);
    EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
}

TEST_F(Objects, SelectObjectReturnsThePreviousObjectOfThatKind) {
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    // A new DC holds the black pen, the white brush and the System font.
    EXPECT_EQ(SelectObject(m_dc, pen), GetStockObject(BLACK_PEN));
    // The pen selected just before is not what comes back: a DC keeps one current object per kind,
    // and the call answers for the kind it was given.
    EXPECT_EQ(SelectObject(m_dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(SYSTEM_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
    // This second round hands back the objects selected above and releases the created pen and
    // brush, without which deleting them at the end would fail.
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FIXED_FONT));
    // Bad handles select nothing and return 0.
    EXPECT_EQ(SelectObject(m_dc, 0), 0);
    EXPECT_EQ(SelectObject(m_dc, m_dc), 0);  // a DC is no GDI object
    EXPECT_EQ(SelectObject(0, pen), 0);
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(DEFAULT_PALETTE)), 0);  // palettes need SelectPalette
    // The answer is still the null pen, which shows that none of the refused calls above disturbed
    // the selection.
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(BLACK_PEN)), GetStockObject(NULL_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(Objects, DeleteObjectRefusesStockObjectsAndObjectsStillSelected) {
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_FALSE(DeleteObject(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    EXPECT_FALSE(DeleteObject(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_NE(GetStockObject(BLACK_PEN), 0);  // still there

    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // make_dc appends this DC to m_extra_dcs, so it is the last entry when it is removed below.
    const HDC second = make_dc();
    SelectObject(m_dc, pen);
    SelectObject(second, pen);
    EXPECT_FALSE(DeleteObject(pen));  // selected into two DCs
    // Releasing the pen from one DC is not enough; it has to be free in all of them before it can
    // be deleted.
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));  // still in the second
    EXPECT_TRUE(gdi::delete_dc(second));  // ending a DC lets go of its objects...
    // Taken off the list because TearDown would otherwise try to delete this DC again and report a
    // failure.
    m_extra_dcs.pop_back();
    EXPECT_TRUE(DeleteObject(pen));       // ...without deleting them
    // Nothing was created since the deletion, so the old handle value cannot have been given to a
    // new object.
    EXPECT_FALSE(DeleteObject(pen));      // stale now
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(m_dc));
}

TEST_F(Objects, LiveCountsReturnToWhereTheyStarted) {
    // The counts are compared with these starting values, not with fixed numbers, since the
    // fixture's own DC is already alive.
    const std::size_t objects = gdi::live_object_count();
    const std::size_t dcs = gdi::live_dc_count();
    std::vector<HGDIOBJ> made;
    for (int i = 0; i < 10; ++i) {
        made.push_back(CreatePen(PS_SOLID, 1, PALETTEINDEX(i)));
        made.push_back(CreateSolidBrush(RGB(i, i, i)));
    }
    // LOGPALETTE has room for one entry in its declaration, so a palette of one colour needs no
    // larger buffer.
    LOGPALETTE palette{0x300, 1, {{1, 2, 3, 0}}};
    made.push_back(CreatePalette(&palette));
    const HDC dc = make_dc();
    // Ten pens, ten brushes and one palette make 21. The DC is not among them; it has a count of
    // its own.
    EXPECT_EQ(gdi::live_object_count(), objects + 21);
    EXPECT_EQ(gdi::live_dc_count(), dcs + 1);
    // None of these was selected into a DC, so each deletion has to succeed.
    for (HGDIOBJ h : made) EXPECT_TRUE(DeleteObject(h));
    EXPECT_TRUE(gdi::delete_dc(dc));
    m_extra_dcs.pop_back();
    EXPECT_EQ(gdi::live_object_count(), objects);
    EXPECT_EQ(gdi::live_dc_count(), dcs);
}

TEST_F(Objects, CreatePenTakesTheStylesItDraws) {
    for (int16_t style : {PS_SOLID, PS_NULL, PS_INSIDEFRAME}) {
        // A width other than 1 shows that the value is kept for each style, the null pen included.
        const HPEN pen = CreatePen(style, 3, RGB(1, 2, 3));
        ASSERT_NE(pen, 0) << style;
        LOGPEN lp{};
        // The return value is the number of bytes stored, here the whole structure.
        EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int16_t>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(style));
        // The width is a POINT of which only x is meaningful.
        EXPECT_EQ(lp.lopnWidth.x, 3);
        EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
        DeleteObject(pen);
    }
    EXPECT_EQ(CreatePen(PS_DASH, 1, 0), 0);  // styled lines are not drawn yet: refused, not faked
    EXPECT_EQ(CreatePen(42, 1, 0), 0);
}

TEST_F(Objects, GetObjectDescribesBrushesAndPalettes) {
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(GetStockObject(DKGRAY_BRUSH), sizeof lb, &lb), static_cast<int16_t>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int16_t>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    WORD entries = 0;
    // For a palette the answer is just the number of entries in one WORD, hence 2 bytes; the
    // colours come from GetPaletteEntries.
    EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries), 2);
    // The default palette therefore has indexes 0 to 19.
    EXPECT_EQ(entries, 20);
    EXPECT_EQ(GetObject(0, sizeof lb, &lb), 0);
    BYTE small = 0;  // a short buffer gets what fits
    // The return value tells how much was stored, so it is 1 here and not the size of a LOGPEN.
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), 1, &small), 1);
}

TEST_F(Objects, ASelectedPaletteDecidesWhatPaletteIndexMeans) {
    // The fill benchmark's palette layout: a header and 256 entries.
    std::vector<BYTE> block(4 + 4 * 256);
    // The structure declares a single entry and the rest follow it in memory. The block is sized
    // for that: 4 bytes of version and count, then 4 for each of the 256 entries, 1028 in all.
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    // Red falls while green rises, so each index has a colour of its own and a mix-up of the two
    // channels shows. Entry 200 is (55, 200, 7).
    for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = {static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 7, 0};
    const HPALETTE palette = CreatePalette(lp);
    ASSERT_NE(palette, 0);
    EXPECT_EQ(SelectPalette(m_dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    RealizePalette(m_dc);
    EXPECT_EQ(SetPixel(m_dc, 0, 0, PALETTEINDEX(200)), RGB(55, 200, 7));
    EXPECT_EQ(SetPixel(m_dc, 1, 0, PALETTERGB(9, 8, 7)), RGB(9, 8, 7));  // true colour: the colour itself
    PALETTEENTRY entry{};
    // Entry 255 is the last, so of the five asked for one is stored, and a single PALETTEENTRY is
    // room enough.
    EXPECT_EQ(GetPaletteEntries(palette, 255, 5, &entry), 1u);  // only what exists
    EXPECT_EQ(entry.peGreen, 255);
    EXPECT_FALSE(DeleteObject(palette));  // still selected
    // Selecting the default palette again releases the created one, so that it can be deleted
    // below.
    EXPECT_EQ(SelectPalette(m_dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE), palette);
    // The same kind of index now goes through the default palette, where 13 is red; in the created
    // palette it would have been (242, 13, 7).
    EXPECT_EQ(SetPixel(m_dc, 0, 0, PALETTEINDEX(13)), RGB(0xFF, 0, 0));
    EXPECT_TRUE(DeleteObject(palette));

    LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_EQ(CreatePalette(&bad), 0);  // wrong version
    // The version is made valid first, so that the missing entries are the only ground left for
    // refusing.
    bad.palVersion = 0x300;
    bad.palNumEntries = 0;
    EXPECT_EQ(CreatePalette(&bad), 0);  // no entries
    EXPECT_EQ(CreatePalette(nullptr), 0);
}

}  // namespace
}  // namespace gdi_test
