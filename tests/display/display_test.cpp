// The headless screen and its PNG snapshots, the double-click rule, the
// keyboard layout and the X keysym table.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/api/user.h"
#include "platform/display/display.h"
#include "platform/display/double_click.h"
#include "platform/display/keyboard_layout.h"
#include "platform/display/png_file.h"
#include "platform/display/x11_keymap.h"

namespace {

namespace fs = std::filesystem;

// The framebuffer and the image read back use different row lengths, so one pixel has two indexes:
// row 5, column 7 is 5 * 336 + 7 = 1687 in the framebuffer, but 5 * 320 + 7 = 1607 in the packed
// rows that read_png_file returns.
TEST(HeadlessDisplay, SnapshotHasTheScreensSizeAndPixels) {
    std::string error;
    ASSERT_TRUE(display::open(display::Kind::Headless, 320, 200, nullptr, error)) << error;
    ASSERT_EQ(display::width(), 320);
    ASSERT_EQ(display::height(), 200);
    // Rows are 21 cache lines apart: an odd number, past the 20 a row needs.
    const int stride = display::stride();
    // The stride counts pixels, not bytes: 16 four-byte pixels fill a 64-byte cache line, which
    // gives 336. A different stride ends the test here, before the indexes below are built on it.
    ASSERT_EQ(stride, 21 * 16);
    uint32_t* pixels = display::pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0x00FFFFFFu);                   // a new screen is white
    EXPECT_EQ(pixels[199 * stride + 319], 0x00FFFFFFu);  // all of it
    // Only the first row's address is checked. The others follow from the stride, since 336 * 4
    // bytes is exactly 21 lines of 64.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels) % 64, 0u);  // rows start on a cache line
    EXPECT_EQ(display::transport(), display::Transport::Headless);
    pixels[0] = 0x00000000;                    // top-left black
    pixels[5 * stride + 7] = 0x00123456;       // one coloured pixel
    pixels[199 * stride + 319] = 0x00FF0080;   // bottom-right
    // Index 6 * 336 - 1 = 2015 is column 335 of row 5, the last of the 16 padding pixels (320 to
    // 335). Its colour is used nowhere else, so finding it in the PNG would show that padding was
    // written out.
    pixels[6 * stride - 1] = 0x00ABCDEF;       // beyond row 5's end: not on the screen

    // The process id keeps test processes that run at the same time from sharing a file.
    const fs::path path = fs::temp_directory_path() / ("display_test_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(display::write_png(path.c_str(), error)) << error;

    std::vector<uint32_t> read;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(display::read_png_file(path.c_str(), read, width, height, error)) << error;
    // Removed before the checks, so that a failed comparison leaves no file behind.
    fs::remove(path);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    // Fatal on a mismatch, because the indexes below would otherwise run past the end of the
    // vector.
    ASSERT_EQ(read.size(), 320u * 200u);
    EXPECT_EQ(read[0], 0x00000000u);
    EXPECT_EQ(read[5 * 320 + 7], 0x00123456u);
    EXPECT_EQ(read[199 * 320 + 319], 0x00FF0080u);
    EXPECT_EQ(read[1], 0x00FFFFFFu);
    EXPECT_EQ(std::count(read.begin(), read.end(), 0x00ABCDEFu), 0);

    // Headless input never comes, and the screen is never closed.
    std::vector<user::InputEvent> events;
    bool closed = false;
    display::poll_input(events, 0, closed);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(closed);
    // The screen belongs to the whole process, not to this test, so it is closed before another
    // test opens its own. The pointer in `pixels` must not be used from here on.
    display::close();
    EXPECT_FALSE(display::is_open());
    EXPECT_EQ(display::pixels(), nullptr);
}

TEST(HeadlessDisplay, RefusesWhatItCannotDo) {
    std::string error;
    EXPECT_FALSE(display::open(display::Kind::Headless, 0, 200, nullptr, error));
    EXPECT_FALSE(display::open(display::Kind::Headless, 9000, 200, nullptr, error));
    // A refused open must leave no half-open screen behind.
    EXPECT_FALSE(display::is_open());
    EXPECT_FALSE(display::write_png("/tmp/never.png", error));  // nothing open

    ASSERT_TRUE(display::open(display::Kind::Headless, 320, 200, nullptr, error)) << error;
    // /dev/null is not a directory, so no file can be created below it, whatever rights the test
    // runs with.
    EXPECT_FALSE(display::write_png("/dev/null/folder/a.png", error));
    EXPECT_NE(error.find("/dev/null/folder/a.png"), std::string::npos) << error;
    display::close();
}

TEST(DoubleClickRule, FollowsTheWindowsRule) {
    using B = user::InputEvent::Button;
    // The rows form one sequence, and each result depends on the presses before it, so they can't
    // be reordered. Both limits are inclusive: 1500 - 1000 = 500 ms counts, 2101 - 1600 = 501 does
    // not. That late press then serves as the first for 2601. Across the wrap, unsigned
    // subtraction gives 0x50 - 0xFFFFFF00 = 0x150, or 336 ms.
    const struct {
        const char* what;
        B button;
        int x, y;
        uint32_t time;
        bool is_double;
    } presses[] = {
        {"first press", B::Left, 100, 100, 1000, false},
        {"second within 500 ms and 2 px", B::Left, 102, 98, 1500, true},
        {"third starts afresh", B::Left, 102, 98, 1600, false},
        {"too late", B::Left, 102, 98, 2101, false},
        {"just in time", B::Left, 102, 98, 2601, true},
        {"first again", B::Left, 50, 50, 3000, false},
        {"moved 3 px", B::Left, 53, 50, 3100, false},
        {"other button", B::Right, 53, 50, 3200, false},
        {"right's second", B::Right, 53, 50, 3300, true},
        {"before the clock wraps", B::Left, 10, 10, 0xFFFFFF00u, false},
        {"after it wraps", B::Left, 10, 10, 0x00000050u, true},
    };
    // One rule object sees all the presses, since it has to remember the previous one.
    display::DoubleClickRule rule;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(rule.is_double_click(p.button, p.x, p.y, p.time), p.is_double);
    }
}

TEST(KeyboardLayout, CharactersAndKeysAgree) {
    // A key is named by its unshifted identity, and shift picks the character: '-' and '_' are
    // both 0xBD, '1' and '!' both '1'. Letters use the capital's code in either case.
    const struct {
        char c;
        WORD vk;
        bool shift;
    } cases[] = {
        {'a', 'A', false}, {'Z', 'Z', true},  {'0', '0', false}, {'!', '1', true},
        {')', '0', true},  {' ', VK_SPACE, false}, {'\t', VK_TAB, false},
        {'\r', VK_RETURN, false}, {'-', 0xBD, false}, {'_', 0xBD, true}, {'?', 0xBF, true},
        {'"', 0xDE, true}, {'\\', 0xDC, false}, {'~', 0xC0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        const auto stroke = display::keystroke_for_char(c.c);
        ASSERT_TRUE(stroke.has_value());
        EXPECT_EQ(stroke->virtual_key, c.vk);
        EXPECT_EQ(stroke->shift, c.shift);
        EXPECT_EQ(display::char_for_keystroke(c.vk, c.shift), c.c);
    }
    // Every printable ASCII character can be typed and comes back as itself.
    for (char c = 0x20; c < 0x7F; ++c) {
        const auto stroke = display::keystroke_for_char(c);
        ASSERT_TRUE(stroke.has_value()) << c;
        // The round trip alone would accept any consistent pairing of keys; the table above pins
        // the actual codes.
        EXPECT_EQ(display::char_for_keystroke(stroke->virtual_key, stroke->shift), c);
    }
    EXPECT_FALSE(display::keystroke_for_char('\x01').has_value());
    // Where char is signed this value is negative (-28), so a lookup can't use it directly as an
    // index.
    EXPECT_FALSE(display::keystroke_for_char('\xE4').has_value());  // ä: no key yet
    // Zero stands for a key that gives no character.
    EXPECT_EQ(display::char_for_keystroke(VK_F1, false), 0);
}

// Several keysyms may share one virtual key, as the left and right Shift do, so the mapping can't
// be reversed. The keypad sends different keysyms for its digits and its arrows, and each gets its
// own code.
TEST(X11Keymap, MapsKeysymsToVirtualKeys) {
    const struct {
        unsigned long keysym;
        WORD vk;
    } cases[] = {
        {XK_F1, VK_F1},           {XK_F10, VK_F10},        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},  {XK_Tab, VK_TAB},
        {XK_Shift_L, VK_SHIFT},   {XK_Shift_R, VK_SHIFT},  {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},      {XK_Left, VK_LEFT},      {XK_KP_Up, VK_UP},
        {XK_Delete, VK_DELETE},   {XK_BackSpace, VK_BACK}, {XK_space, VK_SPACE},
        {XK_a, 'A'},              {XK_z, 'Z'},             {XK_5, '5'},
        {XK_minus, 0xBD},         {XK_KP_7, VK_NUMPAD7},
        {XK_adiaeresis, 0},       // no German keys yet
        {XK_Super_L, 0},          // no such key on a Windows 3.0 keyboard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keysym);
        // Zero is the expected answer for a keysym without a key, not a virtual key.
        EXPECT_EQ(display::vk_from_keysym(c.keysym), c.vk);
    }
}

}  // namespace
