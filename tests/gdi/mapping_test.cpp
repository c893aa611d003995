// Mapping modes: the debug window's cell mapping, conversions both ways,
// the refusals, and drawing through a scaled mapping.
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class Mapping : public Screen {};

POINT convert(HDC dc, BOOL (*how)(HDC, LPPOINT, int16_t), int16_t x, int16_t y) {
    POINT p{x, y};
    EXPECT_TRUE(how(dc, &p, 1));
    return p;
}

TEST_F(Mapping, CellUnitsAnchoredAtTheBottomAsTheDebugWindowSetsThem) {
    // 8 x 16 cells, the 25 lines ending at a client bottom of 300.
    EXPECT_EQ(SetViewportOrg(m_dc, 0, static_cast<int16_t>(300 - 25 * 16)), 0u);
    EXPECT_EQ(SetMapMode(m_dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExt(m_dc, 1, 1);
    SetViewportExt(m_dc, 8, 16);
    EXPECT_EQ(GetMapMode(m_dc), MM_ANISOTROPIC);
    EXPECT_EQ(GetViewportExt(m_dc), static_cast<DWORD>(MAKELONG(8, 16)));
    const POINT cell = convert(m_dc, LPtoDP, 3, 2);
    EXPECT_EQ(cell.x, 24);
    EXPECT_EQ(cell.y, -100 + 32);
    // Device to logical rounds to the nearest unit, as LPtoDP's inverse.
    const struct {
        int16_t dx, dy, lx, ly;
        const char* what;
    } cases[] = {
        {0, -100, 0, 0, "the origin"},
        {640, 300, 80, 25, "the client's bottom right"},
        {3, -93, 0, 0, "less than half a cell rounds down"},
        {4, -92, 1, 1, "half a cell rounds up"},
        {-4, -108, -1, -1, "halves round away from zero below the origin"},
    };
    for (const auto& c : cases) {
        const POINT p = convert(m_dc, DPtoLP, c.dx, c.dy);
        EXPECT_EQ(p.x, c.lx) << c.what;
        EXPECT_EQ(p.y, c.ly) << c.what;
    }
}

TEST_F(Mapping, ExtentsMatterOnlyInTheScalingModes) {
    EXPECT_EQ(SetWindowExt(m_dc, 5, 5), static_cast<DWORD>(MAKELONG(1, 1)));  // MM_TEXT: ignored
    EXPECT_EQ(GetWindowExt(m_dc), static_cast<DWORD>(MAKELONG(1, 1)));
    SetMapMode(m_dc, MM_ANISOTROPIC);
    EXPECT_EQ(SetWindowExt(m_dc, 0, 5), 0u);  // a zero extent is refused
    EXPECT_EQ(GetWindowExt(m_dc), static_cast<DWORD>(MAKELONG(1, 1)));
    SetWindowExt(m_dc, 10, 10);
    SetViewportExt(m_dc, 20, 40);
    EXPECT_EQ(SetMapMode(m_dc, MM_ISOTROPIC), MM_ANISOTROPIC);  // equal units: the y extent shrinks
    EXPECT_EQ(GetViewportExt(m_dc), static_cast<DWORD>(MAKELONG(20, 20)));
    EXPECT_EQ(SetMapMode(m_dc, MM_TEXT), MM_ISOTROPIC);  // back to one unit a pixel
    EXPECT_EQ(convert(m_dc, LPtoDP, 7, 9).x, 7);
    EXPECT_EQ(SetMapMode(m_dc, MM_LOMETRIC), 0);  // not supported: refused
    EXPECT_EQ(SetMapMode(m_dc, 99), 0);
    EXPECT_EQ(GetMapMode(m_dc), MM_TEXT);
    EXPECT_FALSE(DPtoLP(0, nullptr, 0));
}

TEST_F(Mapping, ShapesAndOriginsGoThroughTheMapping) {
    SetWindowOrg(m_dc, 10, 10);  // logical (10, 10) is the DC's top-left
    Rectangle(m_dc, 10, 10, 14, 14);
    SetWindowOrg(m_dc, 0, 0);
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetViewportExt(m_dc, 4, 2);  // 4 x 2 pixels a unit
    Rectangle(m_dc, 5, 5, 7, 7);
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(0, 0, 4, 4, kBlack);
    expected.fill_rect(1, 1, 3, 3, kWhite);
    expected.fill_rect(20, 10, 28, 14, kBlack);
    expected.fill_rect(21, 11, 27, 13, kWhite);
    EXPECT_TRUE(images_equal(capture(), expected, "mapped rectangles"));
}

}  // namespace
}  // namespace gdi_test
