// The store of saved screen pixels: whatever lies under the rectangle, the
// pixels it puts back are exactly those it saved, whole or in parts; flat
// rows are kept as runs and busy ones as they are.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/user/saved_pixels.h"

namespace {

constexpr int kWidth = 97;  // odd, so rows start off any alignment
constexpr int kHeight = 23;

// The screen the saved pixels read and write, for as long as it lives.
struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
    Screen() { gdi::set_screen_surface(pixels.data(), kWidth, kHeight, kWidth); }
    ~Screen() { gdi::set_screen_surface(nullptr, 0, 0, 0); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
};

using Painter = std::function<uint32_t(int x, int y)>;

TEST(SavedPixels, PutsBackExactlyWhatWasSavedWholeOrInParts) {
    std::mt19937 random(11);
    std::vector<uint32_t> noise(kWidth * kHeight);
    for (uint32_t& p : noise) p = random() & 0xFFFFFF;
    const struct {
        const char* what;
        Painter paint;
        gdi::Rect rect;
        bool all_runs;  // every row kept as runs (else every row as it is)
    } cases[] = {
        {"one colour", [](int, int) { return 0xFFFFFFu; }, {3, 2, 90, 20}, true},
        {"frame lines across a window's background",
         [](int x, int y) { return x == 10 || x == 60 || y == 5 ? 0x000000u : 0xC0C0C0u; }, {0, 0, kWidth, kHeight},
         true},
        // Runs of 17 pixels: longer than a vector step, not a multiple of it.
        {"wide stripes", [](int x, int) { return (x / 17) % 2 ? 0x0000FFu : 0x00FF00u; }, {1, 1, kWidth, kHeight},
         true},
        {"a pixel pattern", [](int x, int y) { return (x + y) % 2 ? 0x808080u : 0x000000u; }, {5, 3, 77, 19}, false},
        {"noise", [&](int x, int y) { return noise[y * kWidth + x]; }, {0, 0, kWidth, kHeight}, false},
        // Three pixels a row: too narrow for a run to pay.
        {"a narrow rectangle", [](int, int) { return 0x123456u; }, {40, 0, 43, kHeight}, false},
        {"one column", [](int, int) { return 0x654321u; }, {kWidth - 1, 0, kWidth, kHeight}, false},
        // Flat but for a busy start: given up on early, kept as it is.
        {"a busy start", [](int x, int y) { return x < 40 ? static_cast<uint32_t>(x * 3 + y) : 0xFFFFFFu; },
         {0, 0, kWidth, kHeight}, false},
    };
    const gdi::Rect parts[] = {
        {0, 0, kWidth, kHeight},  // all of it (cut to the saved rectangle)
        {20, 4, 41, 9},           // inside, across runs
        {0, 10, 8, 15},           // at the left edge
        {60, 0, kWidth, 6},       // at the right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) screen.pixels[y * kWidth + x] = c.paint(x, y);
        }
        const std::vector<uint32_t> original = screen.pixels;
        user::SavedPixels saved;
        saved.save(c.rect);
        EXPECT_EQ(saved.run_rows(), c.all_runs ? c.rect.height() : 0);
        for (const gdi::Rect& part : parts) {
            SCOPED_TRACE(testing::Message() << "part " << part.left << "," << part.top);
            const gdi::Rect back = part.intersected(c.rect);
            std::fill(screen.pixels.begin(), screen.pixels.end(), 0xABCDEFu);  // drawn over meanwhile
            saved.put_back(part);
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const uint32_t expected = back.contains(x, y) ? original[y * kWidth + x] : 0xABCDEFu;
                    wrong += screen.pixels[y * kWidth + x] != expected;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(SavedPixels, ASecondSaveForgetsTheFirst) {
    Screen screen;
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0x111111u);
    user::SavedPixels saved;
    saved.save({0, 0, kWidth, kHeight});
    for (int x = 0; x < kWidth; ++x) screen.pixels[5 * kWidth + x] = x % 2 ? 0x222222u : 0x333333u;
    saved.save({10, 3, 50, 8});
    const std::vector<uint32_t> original = screen.pixels;
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0u);
    saved.put_back({0, 0, kWidth, kHeight});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 10 && x < 50 && y >= 3 && y < 8;
            ASSERT_EQ(screen.pixels[y * kWidth + x], inside ? original[y * kWidth + x] : 0u) << x << "," << y;
        }
    }
    EXPECT_EQ(saved.run_rows(), 4);  // the striped row is kept as it is
}

// What decides whether bits kept can be taken again without reading the
// screen: any one pixel that differs from what was kept, in a flat row or a
// busy one, makes a part that holds it differ, and only such a part.
TEST(SavedPixels, MatchesOnlyWhereEveryPixelIsAsKept) {
    Screen screen;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) screen.pixels[y * kWidth + x] = y < 10 ? 0xC0C0C0u : (x * 7 + y) & 0xFF;
    }
    user::SavedPixels saved;
    ASSERT_TRUE(saved.save({0, 0, kWidth, kHeight}));
    ASSERT_EQ(saved.run_rows(), 10);  // the flat rows as runs, the busy ones as they are
    EXPECT_TRUE(saved.matches({0, 0, kWidth, kHeight}));
    const struct {
        const char* what;
        int x, y;
    } changes[] = {
        {"in a flat row", 50, 4},
        {"at the end of a flat row", kWidth - 1, 9},
        {"in a busy row", 30, 15},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        uint32_t& pixel = screen.pixels[c.y * kWidth + c.x];
        const uint32_t kept = pixel;
        pixel ^= 0x010000u;
        EXPECT_FALSE(saved.matches({0, 0, kWidth, kHeight}));
        EXPECT_FALSE(saved.matches({c.x, c.y, c.x + 1, c.y + 1}));
        EXPECT_TRUE(saved.matches({0, 0, c.x, kHeight}));          // left of it
        EXPECT_TRUE(saved.matches({0, c.y + 1, kWidth, kHeight}));  // below it
        pixel = kept;
    }
}

TEST(SavedPixels, NothingIsKeptWithoutAScreen) {
    gdi::set_screen_surface(nullptr, 0, 0, 0);
    user::SavedPixels saved;
    EXPECT_FALSE(saved.save({0, 0, 10, 10}));
    EXPECT_TRUE(saved.rect().is_empty());
}

}  // namespace
