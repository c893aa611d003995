// The fast paths draw exactly what the reference rasterizer draws, on seeded
// random shapes, regions, pens, brushes, raster operations and clip regions.
#include <random>

#include "platform/gdi/target.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class FastEqualsReference : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        m_mode_before = gdi::reference_mode();  // VISTRUM_GDI_REFERENCE may have set it
    }
    void TearDown() override {
        gdi::set_reference_mode(m_mode_before);
        Screen::TearDown();
    }
    bool m_mode_before = false;

    // Draws `count` random primitives of one kind with a seeded generator
    // into a fresh white screen, through a DC clipped to `visible`.
    Image draw(bool reference, uint32_t seed, int kind, const gdi::Region& visible) {
        gdi::set_reference_mode(reference);
        for (int y = 0; y < kHeight; ++y) std::fill_n(m_memory.begin() + y * m_stride, kWidth, kWhite);
        const HDC dc = make_dc({3, -2}, &visible);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(-20, kWidth + 20), width(0, 6), rop(R2_BLACK, R2_WHITE),
            colour(0, 0xFFFFFF), style(0, 9);
        for (int i = 0; i < 60; ++i) {
            SetROP2(dc, static_cast<int16_t>(i % 3 == 0 ? R2_COPYPEN : rop(rng)));
            const int s = style(rng);
            const HPEN pen = CreatePen(s == 0 ? PS_NULL : s == 1 ? PS_INSIDEFRAME : PS_SOLID,
                                       static_cast<int16_t>(width(rng)), static_cast<COLORREF>(colour(rng)));
            const HBRUSH brush = s == 2 ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                        : CreateSolidBrush(static_cast<COLORREF>(colour(rng)));
            const HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
            const auto a = static_cast<int16_t>(coord(rng)), b = static_cast<int16_t>(coord(rng));
            auto c = static_cast<int16_t>(coord(rng)), d = static_cast<int16_t>(coord(rng));
            // Every fourth shape very flat or very thin, where ellipses lean on their middle lines.
            if (i % 8 == 1) d = static_cast<int16_t>(b + width(rng) - 3);
            if (i % 8 == 5) c = static_cast<int16_t>(a + width(rng) - 3);
            switch (kind) {
            case 0:
                MoveTo(dc, a, b);
                LineTo(dc, c, d);
                break;
            case 1: Rectangle(dc, a, b, c, d); break;
            case 2: Ellipse(dc, a, b, c, d); break;
            case 3: {
                // An ellipse joined with a rectangle, through every region painter.
                const HRGN region = CreateEllipticRgn(a, b, c, d);
                const HRGN box = CreateRectRgn(c, b, static_cast<int16_t>(c + 12), static_cast<int16_t>(d + 3));
                CombineRgn(region, region, box, i % 2 ? RGN_XOR : RGN_OR);
                FillRgn(dc, region, brush);
                PaintRgn(dc, box);
                FrameRgn(dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), static_cast<int16_t>(width(rng)),
                         static_cast<int16_t>(width(rng)));
                if (i % 5 == 0) InvertRgn(dc, region);
                DeleteObject(region);
                DeleteObject(box);
                break;
            }
            default: {
                const RECT r{a, b, c, d};
                FillRect(dc, &r, brush);
                PatBlt(dc, c, d, static_cast<int16_t>(a - c), static_cast<int16_t>(b - d), PATINVERT);
                break;
            }
            }
            SelectObject(dc, old_pen);
            SelectObject(dc, old_brush);
            DeleteObject(pen);
            DeleteObject(brush);  // refused for the stock null brush, which is right
        }
        return capture();
    }
};

TEST_F(FastEqualsReference, OnRandomShapesAndClipRegions) {
    const gdi::Region whole(gdi::Rect{0, 0, kWidth, kHeight});
    const gdi::Region holed = whole.subtracted(gdi::Region(gdi::Rect{10, 10, 30, 25}))
                                  .subtracted(gdi::Region(gdi::Rect{40, 0, 45, 48}));
    const gdi::Region small(gdi::Rect{5, 5, 20, 40});
    const char* kinds[] = {"lines", "rectangles", "ellipses", "regions", "fills"};
    for (int kind = 0; kind < 5; ++kind) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            for (const gdi::Region* clip : {&whole, &holed, &small}) {
                const Image fast = draw(false, seed, kind, *clip);
                const Image reference = draw(true, seed, kind, *clip);
                ASSERT_TRUE(images_equal(fast, reference,
                                         std::string("fast vs reference ") + kinds[kind] + " seed " +
                                             std::to_string(seed)));
            }
        }
    }
}

}  // namespace
}  // namespace gdi_test
