// The dotted focus rectangle against its definition: walked once around the
// outline from the top-left corner, every other pixel is set, whatever the
// size (one pixel wide or high, longer than the strips it is copied from,
// odd or even), and nothing inside or outside the outline is touched.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/dialog/controls.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

constexpr uint32_t kPaper = 0xFFFFFF;
constexpr COLORREF kDot = RGB(0x12, 0x34, 0x56);

// The dots of the walk: along the top, down the right, back along the
// bottom and up the left, one step a pixel, a dot every other step.
std::set<std::pair<int, int>> walked_dots(const RECT& r) {
    std::set<std::pair<int, int>> dots;
    int step = 0;
    auto dot = [&](int x, int y) {
        if (step++ % 2 == 0) dots.insert({x, y});
    };
    const int right = r.right - 1, bottom = r.bottom - 1;
    for (int x = r.left; x < right; ++x) dot(x, r.top);
    for (int y = r.top; y < bottom; ++y) dot(right, y);
    for (int x = right; x > r.left; --x) dot(x, bottom);
    for (int y = bottom; y > r.top; --y) dot(r.left, y);
    return dots;
}

using FocusRectTest = DialogTest;

TEST_F(FocusRectTest, DotsEveryOtherPixelOfTheOutline) {
    const RECT cases[] = {
        {10, 10, 11, 11},    // one pixel: no outline to walk
        {10, 10, 11, 30},    // one column
        {10, 10, 40, 11},    // one row
        {10, 10, 12, 12},    // two by two
        {11, 13, 40, 30},    // odd sizes at odd places
        {10, 10, 41, 27},    // odd width, odd height
        {5, 20, 300, 190},   // sides longer than a strip
        {3, 3, 263, 260},    // even sides, two strips and more
    };
    HDC hdc = GetDC(0);
    ASSERT_NE(hdc, 0);
    const RECT paper = {0, 0, 320, 280};
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const uint32_t dot = (GetRValue(kDot) << 16) | (GetGValue(kDot) << 8) | GetBValue(kDot);
    for (const RECT& r : cases) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        FillRect(hdc, &paper, white);
        dialog::draw_focus_rect(hdc, r, kDot);
        const std::set<std::pair<int, int>> dots = walked_dots(r);
        int wrong = 0;
        for (int y = paper.top; y < paper.bottom; ++y) {
            for (int x = paper.left; x < paper.right; ++x) {
                wrong += pixel(x, y) != (dots.count({x, y}) ? dot : kPaper);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    ReleaseDC(0, hdc);
}

}  // namespace
}  // namespace dialog_test
