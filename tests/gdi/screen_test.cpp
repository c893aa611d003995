// The screen's dirty box while the presenter takes it from another thread:
// drawing never waits, and no change is lost between two takes; and the
// screen's pixels looked at where they lie in memory.
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class ScreenDirtyBox : public Screen {};

TEST_F(ScreenDirtyBox, EveryChangeIsInABoxTheOtherThreadTakes) {
    std::atomic<bool> drawing{true};
    // Only the presenter thread touches this vector until join() returns, and only the main thread
    // afterwards, so it needs no lock.
    std::vector<gdi::Rect> taken;
    std::thread presenter([&] {
        while (drawing.load()) {
            const gdi::Rect r = gdi::take_screen_dirty_rect();
            if (!r.is_empty()) taken.push_back(r);
        }
    });
    std::mt19937 rng(3);
    // The range goes past the screen's edges on purpose, so some rectangles are cut off and some
    // miss the screen altogether.
    std::uniform_int_distribution<int> coord(-10, kWidth + 10), size(1, 12);
    std::vector<gdi::Rect> drawn;
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    for (int i = 0; i < 20000; ++i) {
        const int16_t x = static_cast<int16_t>(coord(rng)), y = static_cast<int16_t>(coord(rng));
        const RECT r{x, y, static_cast<int16_t>(x + size(rng)), static_cast<int16_t>(y + size(rng))};
        FillRect(m_dc, &r, brush);
        // Only the visible part can be expected in a dirty box, so the rectangle is cut to the
        // screen before it is recorded.
        const gdi::Rect on_screen = gdi::Rect::from_win16(r).intersected({0, 0, kWidth, kHeight});
        if (!on_screen.is_empty()) drawn.push_back(on_screen);
    }
    drawing.store(false);
    presenter.join();
    // The presenter may see the flag drop before it has taken the last changes. This take, made
    // after the join, collects what is left.
    const gdi::Rect last = gdi::take_screen_dirty_rect();
    if (!last.is_empty()) taken.push_back(last);
    for (const gdi::Rect& d : drawn) {
        bool found = false;
        // One box must hold the whole change; a change spread over two boxes does not count as
        // found.
        for (const gdi::Rect& t : taken) found = found || t.contains(d);
        ASSERT_TRUE(found) << "the change " << d.left << "," << d.top << "-" << d.right << "," << d.bottom
                           << " is in no box taken";
    }
}

class ScreenInMemory : public Screen {};

// The pixels handed out in place are the screen's own, at the rectangle's
// top left with the surface's stride; what is not inside the screen, or a
// screen the driver keeps in its device, gets none.
TEST_F(ScreenInMemory, PixelsAreTheSurfacesRowsOrNone) {
    place_surface(3, kWidth + 5);  // rows start off alignment, with padding past them
    struct Case {
        gdi::Rect rect;
        bool in_memory;
    };
    const Case cases[] = {
        {{0, 0, kWidth, kHeight}, true},                     // the whole screen
        {{5, 7, 9, 8}, true},                                // one row of four pixels
        {{kWidth - 1, kHeight - 1, kWidth, kHeight}, true},  // the last pixel
        {{5, 7, 5, 9}, false},                               // empty
        {{-1, 0, 4, 4}, false},                              // past the left edge
        {{60, 40, kWidth + 1, 44}, false},                   // past the right edge
        {{0, 40, 4, kHeight + 1}, false},                    // past the bottom
    };
    for (const Case& c : cases) {
        std::ptrdiff_t stride = 0;
        const uint32_t* pixels = gdi::screen_pixels_in_memory(c.rect, stride);
        if (!c.in_memory) {
            EXPECT_EQ(pixels, nullptr) << c.rect.left << "," << c.rect.top;
            continue;
        }
        EXPECT_EQ(pixels, m_memory.data() + m_first + c.rect.top * m_stride + c.rect.left)
            << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(stride, m_stride);
    }
    gdi::set_screen_device(1, kWidth, kHeight);
    std::ptrdiff_t stride = 0;
    EXPECT_EQ(gdi::screen_pixels_in_memory({0, 0, 4, 4}, stride), nullptr);  // the device's, not memory
    place_surface(0, kWidth + 16);
}

}  // namespace
}  // namespace gdi_test
