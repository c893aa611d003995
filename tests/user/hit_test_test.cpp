// WM_NCHITTEST through DefWindowProc for every part of a window, and the
// client area the frame leaves.
#include "user_test_support.h"

namespace user_test {
namespace {

// Asks windows of several styles which part lies under a given screen point and compares the
// answer with the expected hit code. The points are built from the system metrics, so they follow
// the frame, caption and menu sizes instead of assuming them. A last test checks the same geometry
// from the other side: the client area plus the frame added by AdjustWindowRect must give back the
// window's size.
class HitTestTest : public UserTest {
protected:
    int16_t hit(HWND hwnd, int x, int y) {
        // The point travels in screen coordinates, x in the low word and y in the high word. The
        // cast to 16 bits keeps the sign, since some hit codes are negative.
        return static_cast<int16_t>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(x, y)));
    }
};

// The bar passes to the window it is given to and is destroyed with it, so callers do not free it.
HMENU one_item_bar() {
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 100, "&Datei");
    return bar;
}

TEST_F(HitTestTest, EveryPartOfAnOverlappedWindowAnswersItsCode) {
    const int left = 100, top = 100, width = 300, height = 200;
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, left, top, width, height, one_item_bar());
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int caption_mid = top + f + (GetSystemMetrics(SM_CYCAPTION) - 2) / 2;
    // The caption takes SM_CYCAPTION - 1 rows below the frame, so the menu bar starts there and
    // half its height reaches its middle.
    const int menu_mid = top + f + GetSystemMetrics(SM_CYCAPTION) - 1 + GetSystemMetrics(SM_CYMENU) / 2;
    // The caption boxes are taken as squares of this side; the minimise box sits left of the
    // maximise box with one pixel between them.
    const int box = GetSystemMetrics(SM_CYCAPTION) - 2;
    // These are the last pixels inside the window, 399 and 299, not the exclusive edges 400 and
    // 300.
    const int right = left + width - 1, bottom = top + height - 1;
    const int mid_x = left + width / 2, mid_y = top + height / 2;
    struct Case {
        const char* part;
        int x, y;
        int16_t code;
    };
    // The corner codes reach along the edges: a point 15 pixels from the corner still answers as
    // the corner, while the middle of the edge answers as the edge.
    const Case cases[] = {
        {"outside", left - 5, top - 5, HTNOWHERE},
        {"client", mid_x, bottom - 30, HTCLIENT},
        {"caption", mid_x, caption_mid, HTCAPTION},
        {"system box", left + f + box / 2, caption_mid, HTSYSMENU},
        {"minimise box", right - f - box - 1 - box / 2, caption_mid, HTREDUCE},
        {"maximise box", right - f - box / 2, caption_mid, HTZOOM},
        {"menu bar", left + f + 10, menu_mid, HTMENU},
        {"left edge", left + 1, mid_y, HTLEFT},
        {"right edge", right - 1, mid_y, HTRIGHT},
        {"top edge", mid_x, top + 1, HTTOP},
        {"top left corner", left + 1, top + 1, HTTOPLEFT},
        {"top left, along the top", left + 15, top + 1, HTTOPLEFT},
        {"top right corner", right - 1, top + 1, HTTOPRIGHT},
        {"bottom edge", mid_x, bottom - 1, HTBOTTOM},
        {"bottom left corner", left + 1, bottom - 1, HTBOTTOMLEFT},
        {"bottom right corner", right - 1, bottom - 1, HTBOTTOMRIGHT},
        {"bottom right, along the side", right - 1, bottom - 15, HTBOTTOMRIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(hwnd, c.x, c.y), c.code) << c.part;
}

TEST_F(HitTestTest, ScrollBarsThinBordersAndIconsAnswerTheirCodes) {
    HWND scrolled = make_shown_window(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 50, 50, 200, 150);
    HWND bordered = make_shown_window(WS_POPUP | WS_BORDER, 300, 50, 100, 100);
    HWND iconic = make_shown_window(WS_OVERLAPPEDWINDOW, 450, 50, 200, 150);
    ShowWindow(iconic, SW_SHOWMINNOACTIVE);
    // The icon's place is not the rectangle given at creation, so it is read back after
    // minimising.
    RECT icon{};
    GetWindowRect(iconic, &icon);
    const int f = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        const char* part;
        HWND hwnd;
        int x, y;
        int16_t code;
    };
    // The scrolled window ends at x 250 and y 200; going in by the frame and 5 more pixels lands
    // on the bars, and doing so in both directions hits the box where they meet.
    const Case cases[] = {
        {"vertical scroll bar", scrolled, 250 - f - 5, 120, HTVSCROLL},
        {"horizontal scroll bar", scrolled, 100, 200 - f - 5, HTHSCROLL},
        {"size box between them", scrolled, 250 - f - 5, 200 - f - 5, HTGROWBOX},
        {"thin border", bordered, 300, 100, HTBORDER},
        {"inside the thin border", bordered, 350, 100, HTCLIENT},
        {"icon", iconic, icon.left + 3, icon.top + 3, HTCAPTION},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.hwnd, c.x, c.y), c.code) << c.part;
}

TEST_F(HitTestTest, ClientAreaIsWhatTheFrameLeavesAndAdjustWindowRectAgrees) {
    struct Case {
        const char* what;
        DWORD style;
        bool menu;
    };
    const Case cases[] = {
        {"overlapped with menu", WS_OVERLAPPEDWINDOW, true},
        {"overlapped", WS_OVERLAPPEDWINDOW, false},
        {"caption only", WS_POPUP | WS_CAPTION, false},
        {"thin border", WS_POPUP | WS_BORDER, false},
        {"bare popup", WS_POPUP, false},
    };
    for (const Case& c : cases) {
        HWND hwnd = make_window(c.style, 10, 10, 300, 200, 0, c.menu ? one_item_bar() : 0);
        RECT client{};
        GetClientRect(hwnd, &client);
        // The client rectangle starts at 0,0, so the adjusted one gets a negative left and top
        // wherever there is a frame; only the sizes can be compared with 300 x 200.
        RECT adjusted = client;
        AdjustWindowRect(&adjusted, static_cast<LONG>(c.style), c.menu);
        EXPECT_EQ(adjusted.right - adjusted.left, 300) << c.what;
        EXPECT_EQ(adjusted.bottom - adjusted.top, 200) << c.what;
        DestroyWindow(hwnd);
    }
    // The debug window's size limit: a maximised frame around the client.
    RECT r{0, 0, 640, 400};
    AdjustWindowRect(&r, static_cast<LONG>(WS_OVERLAPPEDWINDOW), FALSE);
    // One row less than caption plus two frames, the same row that the caption height gives up
    // above the menu bar.
    EXPECT_EQ(r.bottom - r.top, 400 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) - 1);
}

}  // namespace
}  // namespace user_test
