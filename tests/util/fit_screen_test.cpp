// FitToScreen pulls a window's position and size into the screen.
#include "util/util.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/user/system_metrics.h"

namespace {

struct Placement {
    int16_t x, y, width, height;
};

struct FitCase {
    int16_t screen_width, screen_height;
    Placement in;
    Placement out;
};

const FitCase kFitCases[] = {
    {640, 480, {300, 0, 900, 100}, {0, 0, 640, 100}},            // wider than the screen: cut and moved to 0
    {1280, 1024, {100, 100, 640, 480}, {100, 100, 640, 480}},    // inside the screen: unchanged
    {1280, 1024, {-20, -30, 200, 100}, {0, 0, 200, 100}},        // negative positions become 0
    {1280, 1024, {10, 10, 2000, 1500}, {0, 0, 1280, 1024}},      // larger than the screen both ways
    {1280, 1024, {1200, 1000, 200, 100}, {1080, 924, 200, 100}}, // over the right and bottom edges
    {1280, 1024, {1080, 924, 200, 100}, {1080, 924, 200, 100}},  // touching the edges is inside
    {1280, 1024, {-10, -10, 310, 10}, {0, 0, 310, 10}},          // the three-field profile rectangle
    {1280, 1024, {32000, 32000, 1280, 1024}, {0, 0, 1280, 1024}},// far out: the sum must not wrap
};

std::string text(const Placement& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

class FitToScreenTest : public ::testing::Test {
protected:
    void TearDown() override { user::set_screen_size(user::kDefaultScreenWidth, user::kDefaultScreenHeight); }
};

TEST_F(FitToScreenTest, PullsTheWindowIntoTheScreen) {
    for (const FitCase& c : kFitCases) {
        ASSERT_TRUE(user::set_screen_size(c.screen_width, c.screen_height));
        Placement p = c.in;
        FitToScreen(&p.x, &p.y, &p.width, &p.height);
        EXPECT_EQ(text(p), text(c.out)) << "from " << text(c.in) << " on " << c.screen_width << "x"
                                        << c.screen_height;
    }
}

TEST_F(FitToScreenTest, TheScreenSizeComesFromTheSystemMetrics) {
    ASSERT_TRUE(user::set_screen_size(800, 600));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_FALSE(user::set_screen_size(0, 600));  // refused, the old size kept
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(-1), 0);    // unknown metrics are 0
    EXPECT_EQ(GetSystemMetrics(1000), 0);
}

}  // namespace
