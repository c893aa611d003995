// What the X server may draw its own way: lines (its tie-breaks), ellipses
// put down by stores (its arcs' edges) and stretched copies (its sampling
// of a point on a pixel's edge). Each row draws once under each driver;
// under 1 % of the screen may differ.
#include <random>

#include "tests/gdi/dib_builder.h"
#include "tests/x11drv/driver_pair.h"

namespace x11drv_test {
namespace {

using gdi_test::sample_dib;
using gdi_test::TestDib;

// Points in and a little around the screen, the same for both drivers.
struct Points {
    explicit Points(unsigned seed) : m_rng(seed) {}
    int16_t x() { return static_cast<int16_t>(std::uniform_int_distribution<int>(-20, kWidth + 20)(m_rng)); }
    int16_t y() { return static_cast<int16_t>(std::uniform_int_distribution<int>(-20, kHeight + 20)(m_rng)); }

private:
    std::mt19937 m_rng;
};

void lines_in_three_raster_operations(HDC dc) {
    Points p(7);
    const int16_t rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
    for (int16_t rop : rops) {
        SetROP2(dc, rop);
        const HPEN pen = CreatePen(PS_SOLID, 1, RGB(rop * 40, 90, 200));
        const HGDIOBJ old = SelectObject(dc, pen);
        for (int i = 0; i < 60; ++i) {
            MoveTo(dc, p.x(), p.y());
            LineTo(dc, p.x(), p.y());
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    SetROP2(dc, R2_COPYPEN);
    const HPEN wide = CreatePen(PS_SOLID, 4, RGB(200, 30, 30));
    const HGDIOBJ old = SelectObject(dc, wide);
    MoveTo(dc, 10, 200);
    LineTo(dc, 300, 150);
    SelectObject(dc, old);
    DeleteObject(wide);
}

void filled_ellipses(HDC dc) {
    Points p(11);
    const HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    for (int i = 0; i < 40; ++i) {
        SelectObject(dc, GetStockObject(i & 1 ? LTGRAY_BRUSH : DKGRAY_BRUSH));
        if (i == 30) SelectObject(dc, wide);
        Ellipse(dc, p.x(), p.y(), p.x(), p.y());
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(wide);
}

void stretched_copies_in_each_mode(HDC dc) {
    const TestDib dib = sample_dib(24, 50, 40);
    const HBITMAP bitmap =
        CreateDIBitmap(dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const int16_t modes[] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR};
    for (int m = 0; m < 3; ++m) {
        SetStretchBltMode(dc, modes[m]);
        const int16_t y = static_cast<int16_t>(m * 80);
        StretchBlt(dc, 0, y, 125, 75, memory, 0, 0, 50, 40, SRCCOPY);                       // grown
        StretchBlt(dc, 130, y, 23, 17, memory, 0, 0, 50, 40, SRCCOPY);                      // shrunk
        StretchBlt(dc, 200, static_cast<int16_t>(y + 60), 37, -50, memory, 0, 0, 50, 40, SRCCOPY);  // upside down
        StretchBlt(dc, 300, y, -60, 30, memory, 5, 5, 40, 30, SRCINVERT);                   // mirrored, inverted
        StretchBlt(dc, 310, static_cast<int16_t>(y + 70), -29, -9, memory, 0, 0, 50, 40, SRCCOPY);  // shrunk, mirrored
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// Lines whose ends lie past the protocol's 16 bits but cross the screen.
void lines_from_far_off(HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 30, 30);
    SetViewportOrg(dc, 160, 120);
    // From far left (60000 pixels) to points on the screen, and across it.
    for (int16_t i = -5; i <= 5; ++i) {
        MoveTo(dc, -2000, static_cast<int16_t>(i * 300));
        LineTo(dc, 4, static_cast<int16_t>(i));
        MoveTo(dc, static_cast<int16_t>(i), -3000);
        LineTo(dc, static_cast<int16_t>(i * 2), 3000);
    }
}

const NamedDrawing kNearPixels[] = {
    {"lines_from_far_off", lines_from_far_off},
    {"lines_in_three_raster_operations", lines_in_three_raster_operations},
    {"filled_ellipses", filled_ellipses},
    {"stretched_copies_in_each_mode", stretched_copies_in_each_mode},
};

using NearPixels = DriverPair;

TEST_F(NearPixels, TheX11DriverDrawsShapesNearlyAsTheSoftwareDriverDoes) {
    for (const auto& c : kNearPixels) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(nearly_same_pixels(c.draw, c.name));
    }
}

}  // namespace
}  // namespace x11drv_test
