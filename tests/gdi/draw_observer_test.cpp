// The screen-draw observer: each drawing call on the screen reports its DC
// and what it drew, also the part a window in front hid (the DC's visible
// region leaves it out), cut only to the screen; memory DCs report nothing.
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

struct Report {
    HDC hdc;
    gdi::Rect bounds;
};

std::vector<Report> g_reports;

void record(HDC hdc, const gdi::Rect& bounds) { g_reports.push_back({hdc, bounds}); }

class DrawObserverTest : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        g_reports.clear();
        gdi::set_screen_draw_observer(record);
    }
    void TearDown() override {
        gdi::set_screen_draw_observer(nullptr);
        Screen::TearDown();
    }
};

TEST_F(DrawObserverTest, EveryCallReportsWhatItDrewThoughAWindowInFrontHidIt) {
    // The DC may draw only in the left half: the right half stands for a
    // window in front.
    const gdi::Region left_half(gdi::Rect{0, 0, 32, 48});
    const HDC hdc = make_dc({0, 0}, &left_half);
    HRGN region = CreateRectRgn(36, 4, 60, 20);
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    const HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, bitmap);
    const struct {
        const char* what;
        std::function<void()> draw;
        gdi::Rect bounds;
    } cases[] = {
        {"a rectangle across the edge", [&] { PatBlt(hdc, 20, 10, 30, 10, BLACKNESS); }, {20, 10, 50, 20}},
        {"a region wholly hidden", [&] { FillRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         {36, 4, 60, 20}},
        {"a stretch wholly hidden", [&] { StretchBlt(hdc, 40, 30, 16, 16, memory, 0, 0, 8, 8, SRCCOPY); },
         {40, 30, 56, 46}},
        {"a pixel hidden", [&] { SetPixel(hdc, 40, 40, RGB(0, 0, 0)); }, {40, 40, 41, 41}},
        {"a scroll lands where it was hidden",
         [&] {
             const RECT scroll{0, 0, 30, 20};
             ScrollDC(hdc, 10, 0, &scroll, nullptr, 0, nullptr);
         },
         {10, 0, 40, 20}},
        // Only the screen: what lies off it is not reported.
        {"a rectangle off the screen's edge", [&] { PatBlt(hdc, 50, 40, 30, 30, BLACKNESS); }, {50, 40, 64, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_reports.clear();
        c.draw();
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_EQ(g_reports[0].hdc, hdc);
        EXPECT_EQ(g_reports[0].bounds, c.bounds);
    }
    g_reports.clear();
    PatBlt(memory, 0, 0, 8, 8, WHITENESS);  // a memory DC draws into its bitmap, not the screen
    EXPECT_TRUE(g_reports.empty());
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(region);
}

}  // namespace
}  // namespace gdi_test
