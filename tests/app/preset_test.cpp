// The preset window sizes of the menu "Optionen" on a 1024 x 768 screen.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/shell.h"
#include "tests/support/program_fixture.h"

namespace {

class PresetSizes : public program_test::ProgramTest {
protected:
    PresetSizes() {
        m_screen_width = 1024;
        m_screen_height = 768;
    }
};

TEST_F(PresetSizes, TheWindowIsSizedAndMovedOnlyAsFarAsNeeded) {
    const struct {
        const char* what;
        RECT start;
        WORD command;
        RECT expected;
    } cases[] = {
        // Larger than the screen: cut to the screen and moved to 0,0.
        {"1280 x 1024 at 100,50", {100, 50, 500, 350}, 5055, {0, 0, 1024, 768}},
        // Moved left and up just enough to bring the edges in.
        {"800 x 600 at 500,400", {500, 400, 900, 700}, 5053, {224, 168, 1024, 768}},
        // A negative left edge with room on the right stays.
        {"640 x 480 at -10,20", {-10, 20, 300, 300}, 5052, {-10, 20, 630, 500}},
        {"1024 x 768 at 0,0", {0, 0, 100, 100}, 5054, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPos(MainWindow, 0, c.start.left, c.start.top, c.start.right - c.start.left,
                     c.start.bottom - c.start.top, SWP_NOZORDER);
        EXPECT_TRUE(DoCommand(MainWindow, c.command));
        const RECT rc = window_rect();
        EXPECT_EQ(rc.left, c.expected.left);
        EXPECT_EQ(rc.top, c.expected.top);
        EXPECT_EQ(rc.right, c.expected.right);
        EXPECT_EQ(rc.bottom, c.expected.bottom);
    }
}

TEST_F(PresetSizes, AMaximisedWindowIsLeftAlone) {
    ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(IsZoomed(MainWindow));
    const RECT before = window_rect();
    for (WORD command = 5052; command <= 5055; ++command) {
        EXPECT_TRUE(DoCommand(MainWindow, command));
        const RECT after = window_rect();
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
    }
    EXPECT_TRUE(IsZoomed(MainWindow));
}

}  // namespace
