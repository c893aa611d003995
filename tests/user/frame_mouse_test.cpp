// The mouse on the frame: click activation, the size loop within the
// tracking limits, caption double clicks and the caption buttons.
#include "user_test_support.h"

namespace user_test {
namespace {

using Kind = user::InputEvent::Kind;

class FrameMouseTest : public UserTest {
protected:
    static RECT rect_of(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static void drag(int x1, int y1, int x2, int y2) {
        mouse(Kind::MouseMove, x1, y1);
        mouse(Kind::ButtonDown, x1, y1);
        mouse(Kind::MouseMove, x2, y2);
        mouse(Kind::ButtonUp, x2, y2);
    }
};

TEST_F(FrameMouseTest, ClickOnAnInactiveWindowActivatesIt) {
    HWND back = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    HWND front = make_shown_window(WS_OVERLAPPEDWINDOW, 400, 300, 300, 200);
    ASSERT_EQ(GetActiveWindow(), front);
    clear_log();
    click(100, 150);
    pump();
    EXPECT_EQ(GetActiveWindow(), back);
    std::vector<Logged> log = log_of(back);
    bool saw_mouse_activate = false;
    WPARAM activation = 0;
    for (const Logged& e : log) {
        if (e.message == WM_MOUSEACTIVATE) saw_mouse_activate = true;
        if (e.message == WM_ACTIVATE) activation = e.wparam;
    }
    EXPECT_TRUE(saw_mouse_activate);
    EXPECT_EQ(activation, static_cast<WPARAM>(WA_CLICKACTIVE));
    EXPECT_EQ(numbers_of(back, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<WORD>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(FrameMouseTest, SizingWithTheMouseKeepsToTheTrackingLimits) {
    set_handler([](HWND, WORD message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO) return std::nullopt;
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = POINT{150, 100};
        info->ptMaxTrackSize = POINT{350, 250};
        return 0;
    });
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        RECT expected;
    };
    const Case cases[] = {
        {"grow past the limit", 398, 298, 700, 580, {100, 100, 450, 350}},
        {"shrink past the limit", 448, 348, 120, 120, {100, 100, 250, 200}},
        {"left edge within the limits", 101, 150, 81, 150, {80, 100, 250, 200}},
    };
    for (const Case& c : cases) {
        clear_log();
        drag(c.x1, c.y1, c.x2, c.y2);
        pump();
        RECT r = rect_of(hwnd);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
        EXPECT_FALSE(numbers_of(hwnd, {WM_GETMINMAXINFO}).empty()) << c.what;
        EXPECT_FALSE(numbers_of(hwnd, {WM_SIZE}).empty()) << c.what;
    }
    // Escape during the drag leaves the window as it was.
    mouse(Kind::MouseMove, 249, 199);
    mouse(Kind::ButtonDown, 249, 199);
    mouse(Kind::MouseMove, 300, 260);
    key(VK_ESCAPE);
    mouse(Kind::ButtonUp, 300, 260);
    pump();
    EXPECT_EQ(rect_of(hwnd).right, 250);
}

TEST_F(FrameMouseTest, CaptionDoubleClickAndCaptionButtonsChangeTheShowState) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int box = GetSystemMetrics(SM_CYCAPTION) - 2;
    const int caption_y = 100 + f + box / 2;
    // Double click on the caption: maximised, then restored.
    mouse(Kind::ButtonDown, 250, caption_y);
    mouse(Kind::ButtonUp, 250, caption_y);
    mouse(Kind::DoubleClick, 250, caption_y);
    mouse(Kind::ButtonUp, 250, caption_y);
    pump();
    EXPECT_TRUE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    // A click on the minimise box minimises.
    click(399 - f - box - 1 - box / 2, caption_y);
    pump();
    EXPECT_TRUE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    // Pressed on the maximise box but released elsewhere: nothing happens.
    drag(399 - f - box / 2, caption_y, 200, 250);
    pump();
    EXPECT_FALSE(IsZoomed(hwnd));
    click(399 - f - box / 2, caption_y);
    pump();
    EXPECT_TRUE(IsZoomed(hwnd));
}

// While the window is dragged its outline shows as a band as wide as the
// frame, drawn in the grey halftone: every other pixel inverted, the others
// as they were.
TEST_F(FrameMouseTest, TheTrackingOutlineIsAHalftoneBand) {
    make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int caption_y = 100 + f + 5;
    std::vector<uint32_t> before, during;
    script({[&] {
                before = screen_pixels();
                mouse(Kind::MouseMove, 260, caption_y + 50);  // the outline moves 10 right, 50 down
            },
            [&] {
                during = screen_pixels();
                mouse(Kind::ButtonUp, 260, caption_y + 50);
            }});
    mouse(Kind::MouseMove, 250, caption_y);
    mouse(Kind::ButtonDown, 250, caption_y);
    pump();
    ASSERT_FALSE(during.empty());
    const RECT outline{110, 150, 410, 350};
    int inverted = 0, kept = 0, wrong = 0;
    for (int y = outline.top; y < outline.bottom; ++y) {
        for (int x = outline.left; x < outline.right; ++x) {
            const bool in_band = x < outline.left + f || x >= outline.right - f || y < outline.top + f ||
                                 y >= outline.bottom - f;
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
            const bool invert = in_band && (x + y) % 2 == 0;
            const uint32_t expected = invert ? before[i] ^ 0xFFFFFF : before[i];
            if (during[i] != expected) {
                ++wrong;
            } else if (in_band) {
                ++(invert ? inverted : kept);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inverted, 1000);
    EXPECT_GT(kept, 1000);
}

TEST_F(FrameMouseTest, SystemMenuMoveAndSizeWorkWithTheArrowKeys) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    struct Case {
        const char* what;
        WORD command;
        std::vector<WORD> keys;
        RECT expected;
    };
    const Case cases[] = {
        // Each arrow moves the outline 8 pixels; Return puts the window there.
        {"move", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {116, 108, 416, 308}},
        // The first arrow picks the edge, the next ones move it.
        {"size", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RETURN}, {116, 108, 432, 308}},
        // Escape leaves the window as it was.
        {"cancelled", SC_MOVE, {VK_LEFT, VK_ESCAPE}, {116, 108, 432, 308}},
    };
    for (const Case& c : cases) {
        for (WORD vk : c.keys) key(vk);
        PostMessage(hwnd, WM_SYSCOMMAND, c.command, 0);
        pump();
        RECT r = rect_of(hwnd);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
}

TEST_F(FrameMouseTest, ADoubleClickOnTheSystemMenuBoxClosesTheWindowAndOnAnIconRestoresIt) {
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int box = GetSystemMetrics(SM_CYCAPTION) - 2;
    const struct {
        const char* what;
        bool iconic;
        bool alive_after;
    } cases[] = {
        // The system-menu box of a window: Close.
        {"system-menu box", false, false},
        // An icon, whose click opens the system menu too: Restore.
        {"icon", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
        if (c.iconic) ShowWindow(hwnd, SW_MINIMIZE);
        pump();
        RECT r = rect_of(hwnd);
        const int x = c.iconic ? (r.left + r.right) / 2 : 100 + f + box / 2;
        const int y = c.iconic ? (r.top + r.bottom) / 2 : 100 + f + box / 2;
        // The first click opens the system menu; the second, a double click,
        // arrives in the menu loop.
        script({[x, y] {
            mouse(Kind::DoubleClick, x, y);
            mouse(Kind::ButtonUp, x, y);
        }});
        clear_log();
        click(x, y);
        pump();
        EXPECT_EQ(numbers_of(hwnd, {WM_INITMENUPOPUP}).size(), 1u);
        EXPECT_EQ(IsWindow(hwnd) != FALSE, c.alive_after);
        if (c.alive_after) {
            EXPECT_FALSE(IsIconic(hwnd));
            EXPECT_EQ(rect_of(hwnd).right, 400);
            DestroyWindow(hwnd);
        }
    }
}

}  // namespace
}  // namespace user_test
