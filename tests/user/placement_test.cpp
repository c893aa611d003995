// Placement: the CW_USEDEFAULT cascade, minimised and maximised windows and
// their rectangles, WM_GETMINMAXINFO's limits, SetWindowPos and activation.
#include "user_test_support.h"

namespace user_test {
namespace {

// Checks where windows end up, comparing the rectangles the platform reports with ones worked out
// from the requested sizes, GetSystemMetrics and the screen constants. The tests make windows
// through the UserTest fixture, drive them with ShowWindow, SetWindowPos or DestroyWindow, and
// read back rectangles or the messages the fixture logged. Where messages are checked, the log is
// emptied just before the call under test, so that those from creating the window do not count.
// Steps within a test build on each other, as a window keeps its show state and the cascade its
// position.
class PlacementTest : public UserTest {};

RECT window_rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Returns an AssertionResult, not a bool, so that a failing EXPECT_TRUE prints both rectangles.
// Right and bottom are edges, not sizes.
testing::AssertionResult rect_is(const RECT& r, int left, int top, int right, int bottom) {
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rect is (" << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                       << "), expected (" << left << "," << top << "," << right << "," << bottom << ")";
}

// The row order matters, since the cascade carries over from one creation to the next: the third
// window is expected two steps in because two default windows came before it.
TEST_F(PlacementTest, DefaultPlacementCascadesAtThreeQuartersOfTheScreen) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int width = kScreenWidth * 3 / 4, height = kScreenHeight * 3 / 4;
    struct Case {
        const char* what;
        DWORD style;
        int16_t cx, cy;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        // Each default window goes one cascade step further.
        {"first", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, width, height},
        {"second", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, step, step, step + width, step + height},
        // A given size is kept at the default position.
        {"sized", WS_OVERLAPPEDWINDOW, 200, 100, 2 * step, 2 * step, 2 * step + 200, 2 * step + 100},
        // A popup has no default: zeros.
        {"popup", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        HWND hwnd = make_window(c.style, CW_USEDEFAULT, CW_USEDEFAULT, c.cx, c.cy);
        EXPECT_TRUE(rect_is(window_rect(hwnd), c.left, c.top, c.right, c.bottom)) << c.what;
    }
}

TEST_F(PlacementTest, MinimisedAndMaximisedWindowsReportTheirRectanglesInThatState) {
    const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    HWND first = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
    HWND second = make_shown_window(WS_OVERLAPPEDWINDOW, 150, 80, 300, 200);

    ShowWindow(first, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(first));
    // The sizing border hangs off every edge of the screen, so the rectangle is larger than the
    // screen by fx or fy on each side while the client area is exactly as wide as the screen.
    EXPECT_TRUE(rect_is(window_rect(first), -fx, -fy, kScreenWidth + fx, kScreenHeight + fy));
    RECT client{};
    GetClientRect(first, &client);
    EXPECT_EQ(client.right, kScreenWidth);

    // Two icons take the first two slots at the bottom left.
    ShowWindow(first, SW_SHOWMINIMIZED);
    ShowWindow(second, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(first));
    EXPECT_FALSE(IsZoomed(first));
    // The slots are checked by their order and by lying within 80 pixels of the left and bottom
    // edges, so the exact icon spacing is left open.
    RECT icon1 = window_rect(first), icon2 = window_rect(second);
    EXPECT_EQ(icon1.right - icon1.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(icon1.bottom - icon1.top, GetSystemMetrics(SM_CYICON));
    EXPECT_LT(icon1.left, icon2.left);
    EXPECT_EQ(icon1.top, icon2.top);
    EXPECT_LT(icon1.left, 80);
    EXPECT_GT(icon1.top, kScreenHeight - 80);
    EXPECT_LE(icon1.bottom, kScreenHeight);

    // This window was maximised before it became an icon, yet restoring is expected to give the
    // normal rectangle from its creation: 100 + 300 = 400 and 50 + 200 = 250.
    ShowWindow(first, SW_RESTORE);
    EXPECT_FALSE(IsIconic(first));
    EXPECT_TRUE(rect_is(window_rect(first), 100, 50, 400, 250));
}

// Each command starts from the state the row before it left. Nothing is pumped between ShowWindow
// and reading the log, so WM_SIZE has to arrive while ShowWindow runs.
TEST_F(PlacementTest, ShowStateChangesSendSizeWithTheStateCode) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
    struct Case {
        int16_t command;
        WPARAM size_type;
    };
    const Case cases[] = {
        {SW_SHOWMAXIMIZED, SIZE_MAXIMIZED},
        {SW_RESTORE, SIZE_RESTORED},
        {SW_SHOWMINIMIZED, SIZE_MINIMIZED},
        {SW_SHOWNORMAL, SIZE_RESTORED},
    };
    for (const Case& c : cases) {
        clear_log();
        ShowWindow(hwnd, c.command);
        std::vector<Logged> sizes;
        for (const Logged& entry : log_of(hwnd)) {
            if (entry.message == WM_SIZE) sizes.push_back(entry);
        }
        ASSERT_EQ(sizes.size(), 1u) << c.command;
        EXPECT_EQ(sizes[0].wparam, c.size_type) << c.command;
    }
}

TEST_F(PlacementTest, MinMaxInfoLimitsMaximisingCreationAndItsDefaults) {
    MINMAXINFO defaults{};
    POINT max_size{300, 200}, max_position{10, 20};
    // Set before the window is made, because the limits already apply to its creation. Returning 0
    // keeps the message from DefWindowProc; nullopt passes the others on to it.
    set_handler([&](HWND, WORD message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO) return std::nullopt;
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        // Copied before the limits are changed, or the checks below would see 300 by 200 instead
        // of the platform's values.
        defaults = *info;
        info->ptMaxSize = max_size;
        info->ptMaxPosition = max_position;
        info->ptMaxTrackSize = POINT{350, 250};
        return 0;
    });
    // Created larger than it may be dragged: cut to the tracking limit.
    HWND hwnd = make_window(WS_OVERLAPPEDWINDOW, 40, 30, 500, 400);
    // 500 by 400 is cut to 350 by 250 with the position kept: 40 + 350 = 390, 30 + 250 = 280.
    EXPECT_TRUE(rect_is(window_rect(hwnd), 40, 30, 390, 280));
    const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(defaults.ptMaxSize.x, kScreenWidth + 2 * fx);
    EXPECT_EQ(defaults.ptMaxSize.y, kScreenHeight + 2 * fy);
    EXPECT_EQ(defaults.ptMaxPosition.x, -fx);
    EXPECT_EQ(defaults.ptMaxTrackSize.x, kScreenWidth + 2 * fx);
    EXPECT_GT(defaults.ptMinTrackSize.y, GetSystemMetrics(SM_CYCAPTION));

    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(rect_is(window_rect(hwnd), 10, 20, 310, 220));
}

TEST_F(PlacementTest, SetWindowPosMovesAndSizesAndReportsTheClientArea) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
    clear_log();
    ASSERT_TRUE(SetWindowPos(hwnd, 0, 120, 60, 400, 300, SWP_NOZORDER));
    EXPECT_TRUE(rect_is(window_rect(hwnd), 120, 60, 520, 360));
    const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION) - 1;
    std::vector<Logged> log = log_of(hwnd);
    // Gives the lparam of the first such message. The -1 for a missing one equals neither expected
    // value, and is spelt LPARAM{-1} so that both returns deduce the same type.
    auto find = [&](WORD message) {
        for (const Logged& e : log) {
            if (e.message == message) return e.lparam;
        }
        return LPARAM{-1};
    };
    EXPECT_EQ(find(WM_MOVE), MAKELONG(120 + fx, 60 + fy + caption));
    EXPECT_EQ(find(WM_SIZE), MAKELONG(400 - 2 * fx, 300 - 2 * fy - caption));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, 120 + fx);
    ScreenToClient(hwnd, &origin);
    EXPECT_EQ(origin.x, 0);
}

TEST_F(PlacementTest, ActivationMovesBetweenWindowsWithTheirMessages) {
    HWND first = make_shown_window(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    clear_log();
    HWND second = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 200, 150);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    // numbers_of keeps the order of arrival, so this checks the sequence among the listed messages
    // and ignores any others in between.
    EXPECT_EQ(numbers_of(first, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}),
              (std::vector<WORD>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(numbers_of(second, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
              (std::vector<WORD>{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));

    // Shown minimised without activation, a window leaves the active one be.
    HWND third = make_window(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    ShowWindow(third, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(GetActiveWindow(), second);

    // Destroying the active window activates another.
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), first);
}

}  // namespace
}  // namespace user_test
