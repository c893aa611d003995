// Several rectangles filled in one call: the same pixels and the same
// reports to the screen-draw observer as FillRect for each in turn.
#include <functional>
#include <string>

#include "platform/gdi/fill_rects.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

std::vector<gdi::Rect> g_drawn;

void record(HDC, const gdi::Rect& bounds) { g_drawn.push_back(bounds); }

class FillRects : public Screen {
protected:
    void TearDown() override {
        gdi::set_screen_draw_observer(nullptr);
        Screen::TearDown();
    }
};

TEST_F(FillRects, FillsAndReportsAsFillRectDoesForEach) {
    // The DC may draw only in the left part, and its origin is moved.
    const gdi::Region visible(gdi::Rect{0, 0, 40, 48});
    const HDC hdc = make_dc({3, 2}, &visible);
    const RECT rects[] = {
        {0, 0, 20, 4},      // a plain band
        {10, 2, 30, 12},    // over the first: the later one wins
        {5, 5, 5, 30},      // no width: passed over
        {8, 30, 2, 40},     // right before left: passed over
        {30, 20, 60, 30},   // across the visible region's edge
        {45, 40, 60, 46},   // wholly outside it: reported, not drawn
        {-4, -4, 2, 50},    // off the surface's top-left
    };
    const auto brush = static_cast<HBRUSH>(CreateSolidBrush(RGB(0, 128, 255)));
    gdi::set_screen_draw_observer(record);

    for (const RECT& r : rects) FillRect(hdc, &r, brush);
    const Image expected = capture();
    const std::vector<gdi::Rect> expected_reports = g_drawn;

    fill_white();
    g_drawn.clear();
    EXPECT_TRUE(gdi::fill_rects(hdc, rects, static_cast<int>(std::size(rects)), brush));
    EXPECT_TRUE(images_equal(capture(), expected, "fill_rects"));
    ASSERT_EQ(g_drawn.size(), expected_reports.size());
    for (std::size_t i = 0; i < g_drawn.size(); ++i) EXPECT_EQ(g_drawn[i], expected_reports[i]) << "report " << i;
    DeleteObject(brush);
}

// A palette of one entry, as CreatePalette takes it.
HPALETTE one_entry_palette(BYTE red, BYTE green, BYTE blue) {
    const LOGPALETTE record{0x300, 1, {{red, green, blue, 0}}};
    return CreatePalette(&record);
}

// What changes between two fills must reach the second: each case fills
// once, changes the DC or the brush, and fills again; the second fill's
// pixels and what it leaves alone are checked.
TEST_F(FillRects, EachChangeBetweenTwoFillsReachesTheSecond) {
    struct Case {
        const char* what;
        // Makes the change on dc; returns the brush for the second fill.
        std::function<HBRUSH(HDC dc, HBRUSH first)> change;
        uint32_t colour;           // what the second fill stores at (5, 5)
        uint32_t outside_colour;   // what it leaves at (40, 5): outside a narrowed clip
    };
    const uint32_t kFirst = 0x204060;  // RGB(0x20, 0x40, 0x60)
    std::vector<HPALETTE> palettes;
    const Case cases[] = {
        // The brush deleted and another made, likely in the same handle.
        {"brush replaced",
         [](HDC, HBRUSH first) {
             DeleteObject(first);
             return static_cast<HBRUSH>(CreateSolidBrush(RGB(0xC0, 0x10, 0x30)));
         },
         0xC01030, 0xC01030},
        // A palette-index brush follows the palette selected between the fills.
        {"palette selected",
         [&](HDC dc, HBRUSH first) {
             DeleteObject(first);
             palettes.push_back(one_entry_palette(0x11, 0x22, 0x33));
             SelectPalette(dc, palettes.back(), FALSE);
             return static_cast<HBRUSH>(CreateSolidBrush(PALETTEINDEX(0)));
         },
         0x112233, 0x112233},
        // FillRect stores the brush whatever the ROP2.
        {"ROP2 changed", [](HDC dc, HBRUSH first) { SetROP2(dc, R2_XORPEN); return first; }, kFirst, kFirst},
        // The mapping moved: the second fill starts 30 pixels to the right.
        {"viewport origin moved", [](HDC dc, HBRUSH first) { SetViewportOrg(dc, 30, 0); return first; }, kWhite,
         kFirst},
        // The mapping scaled: the second fill, half as wide, ends at x = 32.
        {"mapping scaled",
         [](HDC dc, HBRUSH first) {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExt(dc, 2, 1);
             SetViewportExt(dc, 1, 1);
             return first;
         },
         kFirst, kWhite},
        // The visible region narrowed: the second fill stays inside it.
        {"visible region narrowed",
         [](HDC dc, HBRUSH first) {
             gdi::set_dc_visible_region(dc, gdi::Region(gdi::Rect{0, 0, 20, kHeight}));
             return first;
         },
         kFirst, kWhite},
    };
    const RECT all{0, 0, kWidth, kHeight};
    for (const Case& c : cases) {
        const HDC dc = make_dc();
        const auto first = static_cast<HBRUSH>(CreateSolidBrush(RGB(0x20, 0x40, 0x60)));
        const HBRUSH base_palette_brush = static_cast<HBRUSH>(CreateSolidBrush(PALETTEINDEX(0)));
        FillRect(dc, &all, base_palette_brush);  // resolves through the default palette
        FillRect(dc, &all, first);
        const HBRUSH second = c.change(dc, first);
        fill_white();
        FillRect(dc, &all, second);
        const Image image = capture();
        EXPECT_EQ(image.at(5, 5), c.colour) << c.what;
        EXPECT_EQ(image.at(40, 5), c.outside_colour) << c.what;
        SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        SetROP2(dc, R2_COPYPEN);
        DeleteObject(second);
        DeleteObject(base_palette_brush);
    }
    for (HPALETTE palette : palettes) DeleteObject(palette);
}

TEST_F(FillRects, BadArgumentsDrawNothing) {
    const RECT rect{0, 0, 10, 10};
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const auto hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    EXPECT_FALSE(gdi::fill_rects(0, &rect, 1, black));
    EXPECT_FALSE(gdi::fill_rects(m_dc, &rect, 1, 0));
    EXPECT_FALSE(gdi::fill_rects(m_dc, nullptr, 1, black));
    EXPECT_TRUE(gdi::fill_rects(m_dc, nullptr, 0, black));
    EXPECT_TRUE(gdi::fill_rects(m_dc, &rect, 1, hollow));  // the null brush paints nothing, as in FillRect
    EXPECT_TRUE(images_equal(capture(), Image(kWidth, kHeight, kWhite), "nothing"));
}

}  // namespace
}  // namespace gdi_test
