// The screen's dirty box while the presenter takes it from another thread:
// drawing never waits, and no change is lost between two takes.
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

}  // namespace
}  // namespace gdi_test
