// Where paint work is found and how much of a frame is painted: WM_PAINT in
// tree order (front to back, each window before its children) however often
// windows come to need it again, hidden windows keeping their work until
// they are shown, a filtered look passing over the others; activation
// repainting the caption and border but not the menu bar; and an uncovered
// part of a frame repainted without the rest.
#include "user_test_support.h"

namespace user_test {
namespace {

constexpr uint32_t kMarker = 0xFF00FF;
constexpr uint32_t kWhite = 0xFFFFFF, kNavy = 0x000080, kBlack = 0x000000;

class PaintWorkTest : public UserTest {
protected:
    // The windows that got WM_PAINT, in order.
    std::vector<HWND> painted() const {
        std::vector<HWND> order;
        for (const Logged& entry : log_of(0)) {
            if (entry.message == WM_PAINT) order.push_back(entry.hwnd);
        }
        return order;
    }
    static RECT window_rect(HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    static RECT client_on_screen(HWND hwnd) {
        RECT rect{};
        GetClientRect(hwnd, &rect);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        OffsetRect(&rect, origin.x, origin.y);
        return rect;
    }
    // A pixel drawn into the frame, as a program might with GetWindowDC.
    static void mark(HWND hwnd, int screen_x, int screen_y) {
        const RECT rect = window_rect(hwnd);
        HDC hdc = GetWindowDC(hwnd);
        SetPixel(hdc, static_cast<int16_t>(screen_x - rect.left), static_cast<int16_t>(screen_y - rect.top),
                 RGB(255, 0, 255));
        ReleaseDC(hwnd, hdc);
    }
};

TEST_F(PaintWorkTest, WindowsArePaintedInTreeOrderWheneverTheyNeedIt) {
    const DWORD child_style = WS_CHILD | WS_VISIBLE;
    HWND parent = make_shown_window(WS_OVERLAPPEDWINDOW, 20, 20, 400, 300);
    HWND first = make_window(child_style, 10, 10, 80, 60, parent);
    HWND second = make_window(child_style, 100, 10, 80, 60, parent);
    HWND inner = make_window(child_style, 5, 5, 30, 30, second);
    HWND third = make_window(child_style, 190, 10, 80, 60, parent);
    HWND last = make_window(child_style, 280, 10, 80, 60, parent);
    pump();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<HWND> expected;
    };
    const Step steps[] = {
        {"all of it: each window before its children, front to back",
         [&] { InvalidateRect(parent, nullptr, TRUE); }, {parent, first, second, inner, third, last}},
        {"the first child again, after all were painted", [&] { InvalidateRect(first, nullptr, TRUE); }, {first}},
        {"a window below one that was painted", [&] { InvalidateRect(inner, nullptr, TRUE); }, {inner}},
        {"two at once come in tree order", [&] {
             InvalidateRect(last, nullptr, TRUE);
             InvalidateRect(first, nullptr, TRUE);
         }, {first, last}},
        {"a hidden window keeps its work", [&] {
             ShowWindow(third, SW_HIDE);
             pump();
             clear_log();
             InvalidateRect(third, nullptr, TRUE);
         }, {}},
        {"... until it is shown", [&] { ShowWindow(third, SW_SHOWNA); }, {third}},
    };
    for (const Step& step : steps) {
        clear_log();
        step.act();
        pump();
        EXPECT_EQ(painted(), step.expected) << step.what;
    }
}

TEST_F(PaintWorkTest, ALookForOneWindowsPaintPassesOverTheOthers) {
    HWND parent = make_shown_window(WS_OVERLAPPEDWINDOW, 20, 20, 400, 300);
    HWND first = make_window(WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, parent);
    HWND last = make_window(WS_CHILD | WS_VISIBLE, 100, 10, 80, 60, parent);
    pump();
    InvalidateRect(first, nullptr, TRUE);
    InvalidateRect(last, nullptr, TRUE);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, last, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, last);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, first);  // still there, and first in tree order
    clear_log();
    pump();
    EXPECT_EQ(painted(), (std::vector<HWND>{first, last}));
}

TEST_F(PaintWorkTest, ActivationRepaintsTheCaptionAndBorderButNotTheMenuBar) {
    add_menu("TestMenu", standard_menu());
    install_resources();
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, LoadMenu(1, "TestMenu"));
    const RECT client = client_on_screen(hwnd);
    const int caption_x = 50 + GetSystemMetrics(SM_CXFRAME) + 30, caption_y = 50 + GetSystemMetrics(SM_CYFRAME) + 2;
    const int menu_x = client.right - 5, menu_y = client.top - 5;  // the bar's free right end
    ASSERT_EQ(pixel(caption_x, caption_y), kNavy);
    ASSERT_EQ(pixel(menu_x, menu_y), kWhite);
    mark(hwnd, menu_x, menu_y);
    mark(hwnd, caption_x, caption_y);
    mark(hwnd, 51, 150);  // the sizing band
    make_shown_window(WS_OVERLAPPEDWINDOW, 400, 300, 200, 150);  // takes the activation
    EXPECT_EQ(pixel(caption_x, caption_y), kWhite);  // the inactive caption
    EXPECT_EQ(pixel(51, 150), 0xC0C0C0u);            // COLOR_INACTIVEBORDER
    EXPECT_EQ(pixel(menu_x, menu_y), kMarker);       // the menu bar looks the same either way
    mark(hwnd, caption_x, caption_y);
    SetActiveWindow(hwnd);
    EXPECT_EQ(pixel(caption_x, caption_y), kNavy);
    EXPECT_EQ(pixel(menu_x, menu_y), kMarker);
    DrawMenuBar(hwnd);
    pump();
    EXPECT_EQ(pixel(menu_x, menu_y), kWhite);  // the whole frame, when it is asked for
}

// What activation repaints is all that changes: afterwards the frame looks
// exactly as a frame drawn whole in that state, for every kind of frame.
TEST_F(PaintWorkTest, AnActivationFrameMatchesAFrameDrawnWhole) {
    add_menu("TestMenu", standard_menu());
    install_resources();
    struct Case {
        const char* what;
        DWORD style;
        DWORD ex_style;
        bool menu;
    };
    const Case cases[] = {
        {"sizing frame, boxes and menu", WS_OVERLAPPEDWINDOW, 0, true},
        {"dialog frame with a system menu", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, false},
        {"border and caption", WS_POPUP | WS_BORDER | WS_CAPTION, 0, false},
        {"sizing frame, scroll bars", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, false},
    };
    for (const Case& c : cases) {
        HWND hwnd = CreateWindowEx(c.ex_style, kClassName, "Frame", c.style, 50, 50, 300, 200, 0,
                                   c.menu ? LoadMenu(1, "TestMenu") : 0, 0, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        pump();
        HWND other = make_shown_window(WS_OVERLAPPEDWINDOW, 450, 350, 200, 150);
        for (bool active : {false, true}) {
            if (active) SetActiveWindow(hwnd);
            pump();
            const RECT rect = window_rect(hwnd);
            std::vector<uint32_t> after_activation;
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x) after_activation.push_back(pixel(x, y));
            }
            SetWindowText(hwnd, "Frame");  // the whole frame drawn again
            pump();
            int differing = 0;
            std::size_t i = 0;
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x) differing += pixel(x, y) != after_activation[i++];
            }
            EXPECT_EQ(differing, 0) << c.what << (active ? ", active" : ", inactive");
        }
        DestroyWindow(other);
        DestroyWindow(hwnd);
        pump();
    }
}

TEST_F(PaintWorkTest, AnUncoveredPartOfTheFrameIsRepaintedWithoutTheRest) {
    add_menu("TestMenu", standard_menu());
    install_resources();
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, LoadMenu(1, "TestMenu"));
    const RECT client = client_on_screen(hwnd);
    const RECT outer = window_rect(hwnd);
    const int menu_y = client.top - 5;
    const int marker_x = client.left + 1;  // the bar's left end, before the first item's text
    ASSERT_EQ(pixel(marker_x, menu_y), kWhite);
    mark(hwnd, marker_x, menu_y);
    // A window over the menu bar's right end and the right border, made
    // without activation, so that only the uncovering repaints.
    HWND cover = make_window(WS_POPUP | WS_VISIBLE, outer.right - 40, menu_y - 3, 80, 40);
    ShowWindow(cover, SW_SHOWNA);
    pump();
    ASSERT_NE(pixel(outer.right - 1, menu_y + 10), kBlack);  // the cover's white, not the frame line
    SetWindowPos(cover, 0, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    EXPECT_EQ(pixel(outer.right - 1, menu_y + 10), kBlack);  // the frame's outer line again
    EXPECT_EQ(pixel(client.right - 5, menu_y), kWhite);      // the menu bar again
    EXPECT_EQ(pixel(marker_x, menu_y), kMarker);              // the rest was not painted over
}

}  // namespace
}  // namespace user_test
