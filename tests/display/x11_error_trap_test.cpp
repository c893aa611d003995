// The error trap on the connection the presenter shares: while the presenter
// copies the screen every frame and reads a stream of input, each trapped
// request that fails is reported to its own trap, and one that succeeds is
// not blamed for another's error. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/display/display.h"
#include "platform/display/x11_error_trap.h"
#include "platform/display/x11_screen.h"
#include "tests/e2e/xvfb_test_base.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kRounds = 300;

class X11ErrorTrapTest : public e2e::XvfbTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setenv("DISPLAY", s_server->display_name().c_str(), 1);
    }
    void TearDown() override {
        display::close();
        XvfbTest::TearDown();
    }
};

TEST_F(X11ErrorTrapTest, EachTrapMeetsItsOwnErrorsWhileThePresenterIsBusy) {
    std::string error;
    // The whole screen is dirty at every frame: the presenter copies all of it.
    ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight,
                              [] { return display::DirtyRect{0, 0, kWidth, kHeight}; }, error,
                              display::Store::Server))
        << error;
    const display::X11Screen* screen = display::x11_screen();
    ASSERT_NE(screen, nullptr);
    const Window window = e2e::find_window(m_x, "Vistrum", 60);
    ASSERT_NE(window, 0u);

    // Moves of the mouse over the window, for the presenter to read, until
    // the trapping is done.
    std::atomic<bool> done{false};
    std::thread mover([&] {
        for (int i = 0; !done; ++i) {
            XWarpPointer(m_x, 0, window, 0, 0, 0, 0, i % kWidth, i % kHeight);
            XFlush(m_x);
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // faster than any mouse
        }
    });
    int missed = 0, blamed = 0;
    for (int round = 0; round < kRounds; ++round) {
        {
            display::X11ErrorTrap trap(screen->display);
            const Pixmap none = XCreatePixmap(screen->display, screen->pixmap, 0, 1, 24);  // BadValue
            missed += !trap.failed();
            (void)none;
        }
        {
            display::X11ErrorTrap trap(screen->display);
            const Pixmap pixmap = XCreatePixmap(screen->display, screen->pixmap, 8, 8, 24);
            blamed += trap.failed();
            XFreePixmap(screen->display, pixmap);
        }
    }
    done = true;
    mover.join();
    EXPECT_EQ(missed, 0) << "trapped errors that did not reach their trap";
    EXPECT_EQ(blamed, 0) << "good requests blamed for an error";
}

}  // namespace
