// Fonts and text: the metrics every machine must agree on, TextOut inside
// its extent with colours, modes and alignment, DrawText and mnemonics.
#include "platform/gdi/text_draw.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

// Draws on the test screen, captures it as an image and compares pixels, or compares the extents
// and metrics the calls return. Horizontal expectations mostly come from GetTextExtent on the same
// DC, while vertical ones are written out from the System font's height of 16 and ascent of 13,
// which the metrics test pins. Tests that draw several scenes run SetUp again between them and
// then set their colours and modes anew. The stripping of mnemonic prefixes is tested by itself,
// with no DC.
class Text : public Screen {};

// TMPF_FIXED_PITCH reads backwards: in the Windows API the bit is set for a variable-pitch font.
// So System and ANSI variable carry it, and the two fixed fonts have FF_MODERN alone. In every row
// the height is ascent plus descent, as in 13 + 3 = 16 and 11 + 3 = 14.
TEST_F(Text, MetricsOfTheStockFontsAreFixed) {
    struct Case {
        int16_t stock;
        int16_t height, ascent, descent, internal_leading, ave_width, max_width, weight;
        BYTE pitch_and_family;
        const char* what;
    };
    // Measured once on DejaVu 2.37; dialog units and the debug window's
    // cells are built on these numbers.
    const Case cases[] = {
        {SYSTEM_FONT, 16, 13, 3, 2, 9, 20, FW_BOLD, FF_SWISS | TMPF_FIXED_PITCH, "System: a 16-pixel bold cell"},
        {SYSTEM_FIXED_FONT, 16, 13, 3, 2, 8, 8, FW_NORMAL, FF_MODERN, "fixed System: 8 x 16 cells"},
        {OEM_FIXED_FONT, 16, 13, 3, 2, 8, 8, FW_NORMAL, FF_MODERN, "the OEM font is the fixed one"},
        {ANSI_VAR_FONT, 14, 11, 3, 2, 6, 16, FW_NORMAL, FF_SWISS | TMPF_FIXED_PITCH, "ANSI variable"},
    };
    for (const Case& c : cases) {
        SelectObject(m_dc, GetStockObject(c.stock));
        TEXTMETRIC tm{};
        // Metrics describe the font selected at the moment of the call, so the selection has to
        // come first. A failed call ends the test here, as the comparisons below would only see
        // the zeroed struct.
        ASSERT_TRUE(GetTextMetrics(m_dc, &tm)) << c.what;
        EXPECT_EQ(tm.tmHeight, c.height) << c.what;
        EXPECT_EQ(tm.tmAscent, c.ascent) << c.what;
        EXPECT_EQ(tm.tmDescent, c.descent) << c.what;
        EXPECT_EQ(tm.tmInternalLeading, c.internal_leading) << c.what;
        EXPECT_EQ(tm.tmExternalLeading, 0) << c.what;
        EXPECT_EQ(tm.tmAveCharWidth, c.ave_width) << c.what;
        EXPECT_EQ(tm.tmMaxCharWidth, c.max_width) << c.what;
        EXPECT_EQ(tm.tmWeight, c.weight) << c.what;
        EXPECT_EQ(tm.tmPitchAndFamily, c.pitch_and_family) << c.what;
        EXPECT_EQ(tm.tmFirstChar, 0x20) << c.what;
        EXPECT_EQ(tm.tmLastChar, 0xFF) << c.what;
        EXPECT_EQ(tm.tmBreakChar, ' ') << c.what;
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET) << c.what;
        EXPECT_EQ(tm.tmDigitizedAspectX, 96) << c.what;
    }
    // The loop ends with the last case's font still selected; this puts System back.
    SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
}

// The extent packs the width in the low word and the height in the high word: four characters of 8
// pixels give 32, by 16. The tab counts as one cell like any other byte and is not expanded to a
// tab stop.
TEST_F(Text, TheFixedFontGivesEveryCharacterOneCell) {
    SelectObject(m_dc, GetStockObject(SYSTEM_FIXED_FONT));
    for (const char* s : {"iiii", "WWWW", "\xC4\xD6\xDC\xDF", "a\tb\x01"}) {  // also umlauts and control bytes
        EXPECT_EQ(GetTextExtent(m_dc, s, 4), static_cast<DWORD>(MAKELONG(32, 16))) << s;
    }
    SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
}

TEST_F(Text, TextOutDrawsInsideTheExtentItReports) {
    const char* text = "Ixo Wg\xE4";  // capitals, a descender and an umlaut
    const DWORD extent = GetTextExtent(m_dc, text, 7);
    const int width = LOWORD(extent), height = HIWORD(extent);
    ASSERT_GT(width, 20);
    SetBkMode(m_dc, TRANSPARENT);
    EXPECT_TRUE(TextOut(m_dc, 5, 7, text, 7));
    const Image image = capture();
    // The right and bottom of these bounds are exclusive, so ink in the extent's last column gives
    // exactly 5 + width and still passes.
    const RECT ink = image.bounds_of_not(kWhite);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 7);
    EXPECT_LE(ink.right, 5 + width);
    EXPECT_LE(ink.bottom, 7 + height);
    EXPECT_GT(image.count(kBlack), 40);  // something legible was drawn, in the text colour
    // Black and white together make up the whole screen, so a single pixel of any other shade
    // would break the sum.
    EXPECT_EQ(image.count(kBlack) + image.count(kWhite), kWidth * kHeight);  // no grey: not anti-aliased
}

TEST_F(Text, OpaqueModeFillsTheCellWithTheBackgroundColour) {
    // The setters return the value they replace, which is how the defaults are checked while the
    // new colours are put in place.
    EXPECT_EQ(SetBkColor(m_dc, RGB(0, 0, 0xFF)), RGB(0xFF, 0xFF, 0xFF));  // a new DC's background is white
    EXPECT_EQ(SetTextColor(m_dc, PALETTEINDEX(13)), RGB(0, 0, 0));         // and its text black
    EXPECT_EQ(GetBkMode(m_dc), OPAQUE);
    TextOut(m_dc, 2, 3, "Hi", 2);
    const int width = LOWORD(GetTextExtent(m_dc, "Hi", 2));
    const Image image = capture();
    // The right edge is that of the filled cell, not of the last glyph's ink, so the fill must
    // reach the full measured width.
    EXPECT_EQ(image.bounds_of_not(kWhite).right, 2 + width);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool in_cell = x >= 2 && x < 2 + width && y >= 3 && y < 3 + 16;
            if (in_cell) {
                // Image pixels read as 0xRRGGBB, while a COLORREF keeps red in its low byte. The
                // background set as RGB(0, 0, 0xFF) is therefore 0x0000FF here.
                ASSERT_TRUE(image.at(x, y) == 0x0000FF || image.at(x, y) == 0xFF0000) << x << "," << y;
            } else {
                ASSERT_EQ(image.at(x, y), kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_GT(image.count(0xFF0000), 10);  // the glyphs in red, palette entry 13
}

// The reference point is (30, 20) throughout. Bottom alignment puts the 16-pixel cell in rows 4 to
// 19, baseline alignment in rows 7 to 22. Centring halves the width in integers: a width of 17
// would start at 30 - 8 = 22.
TEST_F(Text, AlignmentFlagsPlaceTheCellAroundTheReferencePoint) {
    SetBkColor(m_dc, RGB(0, 0, 0));  // the cell shows as a black box
    const int width = LOWORD(GetTextExtent(m_dc, "Ab", 2));
    const struct {
        WORD align;
        int left, top;
        const char* what;
    } cases[] = {
        {TA_LEFT | TA_TOP, 30, 20, "left top"},
        {TA_RIGHT | TA_TOP, 30 - width, 20, "right"},
        {TA_CENTER | TA_TOP, 30 - width / 2, 20, "centre"},
        {TA_LEFT | TA_BOTTOM, 30, 20 - 16, "bottom"},
        {TA_LEFT | TA_BASELINE, 30, 20 - 13, "baseline: the ascent above"},
    };
    for (const auto& c : cases) {
        // The bounds cover everything that is not white, so a box left over from the case before
        // would widen them. Each case needs a fresh screen, and its background colour set again.
        SetUp();
        SetBkColor(m_dc, RGB(0, 0, 0));
        SetTextAlign(m_dc, c.align);
        TextOut(m_dc, 30, 20, "Ab", 2);
        const RECT r = capture().bounds_of_not(kWhite);
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.top, c.top) << c.what;
        EXPECT_EQ(r.right - r.left, width) << c.what;
        EXPECT_EQ(r.bottom - r.top, 16) << c.what;
        TearDown();
    }
}

// The position moves in the direction the text extends from it. Left-aligned text starts at x = 4
// and leaves it at 4 + width; right-aligned text then ends there and moves it back to 4. The y of
// 6 stays the same both times.
TEST_F(Text, UpdateCpDrawsAtTheCurrentPositionAndMovesIt) {
    EXPECT_EQ(SetTextAlign(m_dc, TA_UPDATECP), TA_LEFT | TA_TOP);
    MoveTo(m_dc, 4, 6);
    TextOut(m_dc, 50, 50, "ab", 2);  // x and y are not used
    const int width = LOWORD(GetTextExtent(m_dc, "ab", 2));
    EXPECT_EQ(GetCurrentPosition(m_dc), static_cast<DWORD>(MAKELONG(4 + width, 6)));
    SetTextAlign(m_dc, TA_UPDATECP | TA_RIGHT);
    TextOut(m_dc, 0, 0, "ab", 2);
    EXPECT_EQ(GetCurrentPosition(m_dc), static_cast<DWORD>(MAKELONG(4, 6)));
}

TEST_F(Text, BadArgumentsAreRefused) {
    EXPECT_FALSE(TextOut(0, 0, 0, "a", 1));
    EXPECT_FALSE(TextOut(m_dc, 0, 0, nullptr, 1));
    EXPECT_FALSE(TextOut(m_dc, 0, 0, "a", -1));
    // A count of zero is valid and succeeds without drawing, unlike the negative count above.
    EXPECT_TRUE(TextOut(m_dc, 0, 0, "", 0));
    EXPECT_EQ(GetTextExtent(0, "a", 1), 0u);
    EXPECT_FALSE(GetTextMetrics(m_dc, nullptr));
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kWhite), "nothing drawn"));
}

// Prefixes are taken from left to right in pairs: in "&&&X" the first two give a plain '&' and the
// third marks the X. There is one mark for each shown character, even with no prefix at all, so
// "Rechtecke" has nine blanks.
TEST(Mnemonics, PrefixesAreStrippedAndMarkTheNextCharacter) {
    const struct {
        const char* in;
        const char* shown;
        const char* marks;  // '^' under each underlined character
        const char* what;
    } cases[] = {
        {"&Linien", "Linien", "^     ", "the first letter"},
        {"Dialog &Boxen", "Dialog Boxen", "       ^    ", "inside the text"},
        {"A&&B", "A&B", "   ", "a doubled prefix is one '&'"},
        {"&&&X", "&X", " ^", "a literal '&' then a mnemonic"},
        {"end&", "end", "   ", "a prefix at the end is dropped"},
        {"", "", "", "empty"},
        {"Rechtecke", "Rechtecke", "         ", "no prefix: the text as it is"},
    };
    // Each case also into memory that held a marked text before.
    gdi::MnemonicText reused;
    for (const auto& c : cases) {
        const gdi::MnemonicText m = gdi::strip_mnemonics(c.in);
        // Leaves "&Vorher" with its second character marked, so text or marks that survive the
        // next call would show up in the comparison.
        gdi::strip_mnemonics("&&&Vorher", reused);
        gdi::strip_mnemonics(c.in, reused);
        // One address is to a const object and the other is not; without the cast the braced list
        // has no single element type to deduce.
        for (const gdi::MnemonicText* out : {&m, static_cast<const gdi::MnemonicText*>(&reused)}) {
            EXPECT_EQ(out->text, c.shown) << c.what;
            std::string marks;
            for (bool u : out->underlined) marks.push_back(u ? '^' : ' ');
            EXPECT_EQ(marks, c.marks) << c.what;
        }
    }
}

TEST_F(Text, MnemonicTextIsMeasuredWithoutItsPrefixesAndUnderlined) {
    // A count of -1 takes the string up to its terminating zero; the plain text's length of 7
    // leaves out the prefix.
    EXPECT_EQ(gdi::mnemonic_text_extent(m_dc, "&Beenden", -1), GetTextExtent(m_dc, "Beenden", 7));
    SetBkMode(m_dc, TRANSPARENT);
    const DWORD plain_extent = gdi::draw_text_with_mnemonic(m_dc, 0, 0, "Beenden", -1);
    const Image plain = capture();
    SetUp();
    SetBkMode(m_dc, TRANSPARENT);
    EXPECT_EQ(gdi::draw_text_with_mnemonic(m_dc, 0, 0, "&Beenden", -1), plain_extent);
    const Image marked = capture();
    // The underline is the only difference: one row below the baseline, under 'B'.
    const int b_width = LOWORD(GetTextExtent(m_dc, "B", 1));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The text starts at row 0 and System's ascent is 13, so row 14 is the ascent plus
            // one. The line covers the whole advance of 'B' from x = 0, including columns where
            // the glyph has no ink.
            const bool underline = y == 14 && x < b_width;
            if (underline) {
                EXPECT_EQ(marked.at(x, y), kBlack) << x;
            } else {
                ASSERT_EQ(marked.at(x, y), plain.at(x, y)) << x << "," << y;
            }
        }
    }
}

// The rectangle is 40 by 30, so the centred 16-pixel line starts at 10 + (30 - 16) / 2 = 17. The
// black background makes the ink bounds those of the whole cell instead of the letters.
TEST_F(Text, DrawTextAlignsMeasuresAndClipsToItsRectangle) {
    SetBkColor(m_dc, RGB(0, 0, 0));
    const int width = LOWORD(GetTextExtent(m_dc, "OK", 2));
    RECT r{10, 10, 50, 40};
    EXPECT_EQ(DrawText(m_dc, "OK", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 16);
    RECT ink = capture().bounds_of_not(kWhite);
    EXPECT_EQ(ink.left, 10 + (40 - width) / 2);
    EXPECT_EQ(ink.top, 10 + (30 - 16) / 2);

    SetUp();
    SetBkColor(m_dc, RGB(0, 0, 0));
    RECT right{10, 10, 50, 40};
    DrawText(m_dc, "OK", 2, &right, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    ink = capture().bounds_of_not(kWhite);
    EXPECT_EQ(ink.right, 50);
    EXPECT_EQ(ink.bottom, 40);

    // Two lines, measured; and clipped to a rectangle smaller than the text.
    RECT calc{0, 0, 100, 0};
    // DT_CALCRECT draws nothing and writes the size into the rectangle. The "\r\n" is one line
    // break, giving 2 * 16 = 32, and the right edge shrinks or grows from 100 to the longer line's
    // width.
    EXPECT_EQ(DrawText(m_dc, "ab\r\nlonger line", -1, &calc, DT_CALCRECT), 32);
    EXPECT_EQ(calc.bottom, 32);
    EXPECT_EQ(calc.right, LOWORD(GetTextExtent(m_dc, "longer line", 11)));

    SetUp();
    SetBkColor(m_dc, RGB(0, 0, 0));
    RECT tight{5, 5, 12, 12};
    // The cell is 16 rows high and wider than the 7 by 7 rectangle, so without clipping the bounds
    // would pass 12 on both sides.
    DrawText(m_dc, "WWWW", -1, &tight, DT_LEFT);
    ink = capture().bounds_of_not(kWhite);
    EXPECT_EQ(ink.right, 12);
    EXPECT_EQ(ink.bottom, 12);
}

TEST_F(Text, DrawTextBreaksWordsToTheRectangleWidth) {
    const int width = LOWORD(GetTextExtent(m_dc, "eins zwei", 9));
    // Exactly as wide as the first two words, so a line that fills the width to the last pixel
    // must still count as fitting.
    RECT r{0, 0, static_cast<int16_t>(width), 0};
    // Three words where two fit on a line: two lines.
    EXPECT_EQ(DrawText(m_dc, "eins zwei drei", -1, &r, DT_WORDBREAK | DT_CALCRECT), 32);
    // Five pixels hold neither word, yet the result is two lines, one for each word: breaks fall
    // between words and not inside them.
    RECT narrow{0, 0, 5, 0};
    // A word wider than the rectangle keeps a line of its own.
    EXPECT_EQ(DrawText(m_dc, "eins zwei", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 32);
}

}  // namespace
}  // namespace gdi_test
