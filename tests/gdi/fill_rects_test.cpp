// Several rectangles filled in one call: the same pixels and the same
// reports to the screen-draw observer as FillRect for each in turn.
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
