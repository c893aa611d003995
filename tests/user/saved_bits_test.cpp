// Saved bits: a CS_SAVEBITS popup puts back the pixels it covered the moment
// it goes, unless something under it changed while it was up; then the
// windows below repaint there as they would without saved bits.
#include "platform/gdi/dc_seam.h"
#include "user_test_support.h"

namespace user_test {
namespace {

constexpr uint32_t kRed = 0xC80000;   // what the window below shows under the popup
constexpr uint32_t kGrey = 0x808080;  // the popup's own background
constexpr const char* kPopupClass = "SavedBitsPopup";
constexpr RECT kPopup{150, 150, 350, 300};
constexpr int kCheckX = 250, kCheckY = 225;  // inside the popup, under nothing else

using Made = std::vector<HWND>;

class SavedBitsTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = DefWindowProc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = kPopupClass;
        ASSERT_TRUE(RegisterClass(&wc));
    }

    // Fills a rectangle of the window's client area through GetDC.
    static void draw(HWND hwnd, RECT rect, COLORREF colour) {
        HDC hdc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(hdc, &rect, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
    }

    static HWND show_popup(const char* class_name, RECT r) {
        HWND popup = CreateWindow(class_name, "", WS_POPUP | WS_BORDER, r.left, r.top,
                                  static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), 0,
                                  0, 0, nullptr);
        ShowWindow(popup, SW_SHOWNA);
        UpdateWindow(popup);
        return popup;
    }
};

TEST_F(SavedBitsTest, ThePixelsGoBackAtOnceUnlessSomethingUnderThePopupChanged) {
    struct Case {
        const char* what;
        std::function<void(HWND back, HWND popup, Made& made)> meanwhile;  // `made`: windows to destroy
        bool hide_only;  // hidden instead of destroyed
        bool restored;
    };
    const Case cases[] = {
        {"nothing happened", [](HWND, HWND, Made&) {}, false, true},
        {"hidden, not destroyed", [](HWND, HWND, Made&) {}, true, true},
        // The popup's own painting is on top of what it saved.
        {"the popup painted itself again",
         [](HWND, HWND popup, Made&) {
             InvalidateRect(popup, nullptr, TRUE);
             UpdateWindow(popup);
         },
         false, true},
        // Drawing through GetDC across the popup counts, though the popup hid it.
        {"the window below drew across it", [](HWND back, HWND, Made&) { draw(back, {0, 0, 480, 350}, RGB(0, 0, 255)); },
         false, false},
        {"the window below drew beside it", [](HWND back, HWND, Made&) { draw(back, {0, 0, 20, 20}, RGB(0, 0, 255)); },
         false, true},
        // A window in front of the popup, over part of it, draws on top.
        {"a window in front drew over it",
         [](HWND, HWND, Made& made) {
             HWND front = show_popup(kClassName, {300, 250, 450, 350});
             made.push_back(front);
             draw(front, {0, 0, 150, 100}, RGB(0, 255, 0));
         },
         false, true},
        {"the window below was invalidated under it",
         [](HWND back, HWND, Made&) {
             RECT under{150, 120, 200, 160};
             InvalidateRect(back, &under, TRUE);
         },
         false, false},
        {"the window below was painted there",
         [](HWND back, HWND, Made&) {
             RECT under{150, 120, 200, 160};
             InvalidateRect(back, &under, TRUE);
             UpdateWindow(back);
         },
         false, false},
        // Its erasing fills the whole client area, but BeginPaint lets it
        // reach only the part to repaint.
        {"the window below repainted a part away from it",
         [](HWND back, HWND, Made&) {
             RECT away{0, 0, 20, 20};
             InvalidateRect(back, &away, TRUE);
             UpdateWindow(back);
         },
         false, true},
        {"the window below moved", [](HWND back, HWND, Made&) { MoveWindow(back, 60, 50, 500, 400, TRUE); }, false, false},
        {"the popup moved", [](HWND, HWND popup, Made&) { MoveWindow(popup, 160, 150, 200, 150, TRUE); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND back = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 500, 400);
        draw(back, {50, 50, 350, 300}, RGB(0xC8, 0, 0));
        ASSERT_EQ(pixel(kCheckX, kCheckY), kRed);
        HWND popup = show_popup(kPopupClass, kPopup);
        ASSERT_EQ(pixel(kCheckX, kCheckY), kGrey);

        Made made{back};
        c.meanwhile(back, popup, made);
        if (c.hide_only) {
            ShowWindow(popup, SW_HIDE);
        } else {
            DestroyWindow(popup);
        }
        // Before anything is painted: the old pixels are back, or the
        // popup's are still there and the window below must repaint.
        EXPECT_EQ(pixel(kCheckX, kCheckY), c.restored ? kRed : kGrey);
        if (c.restored) {
            EXPECT_FALSE(GetUpdateRect(back, nullptr, FALSE));
        }
        pump();
        EXPECT_NE(pixel(kCheckX, kCheckY), kGrey);
        if (c.hide_only) DestroyWindow(popup);
        for (HWND hwnd : made) DestroyWindow(hwnd);
        pump();
    }
}

// A popup shown again where it was, after its bits went back: whatever
// happened under it meanwhile, it puts back what the screen showed when it
// appeared the second time, and the window below does not repaint.
TEST_F(SavedBitsTest, APopupShownAgainPutsBackWhatLayUnderItThen) {
    constexpr uint32_t kBlue = 0x0000FF;
    constexpr RECT kUnder{180, 140, 210, 170};  // around the check point, in the client area below
    struct Case {
        const char* what;
        std::function<void(HWND back)> between;  // after the first popup went
        uint32_t expected;                       // at the check point after the second
    };
    const Case cases[] = {
        {"nothing happened", [](HWND) {}, kRed},
        {"the window below drew there", [&](HWND back) { draw(back, kUnder, RGB(0, 0, 0xFF)); }, kBlue},
        // The same colour again: drawn over, but what the screen shows is unchanged.
        {"the window below drew the same there", [](HWND back) { draw(back, {0, 0, 480, 350}, RGB(0xC8, 0, 0)); },
         kRed},
        {"the window below drew in many places",
         [&](HWND back) {
             for (int i = 0; i < 12; ++i) {
                 const int16_t x = static_cast<int16_t>(110 + 10 * i);
                 draw(back, {x, 110, static_cast<int16_t>(x + 5), 130}, RGB(0, 0, 0xFF));
             }
             draw(back, kUnder, RGB(0, 0, 0xFF));
         },
         kBlue},
        // Moved with its pixels kept: under the popup the screen is copied, not drawn.
        {"the window below moved",
         [&](HWND back) {
             draw(back, kUnder, RGB(0, 0, 0xFF));
             MoveWindow(back, 90, 50, 500, 400, TRUE);
         },
         kRed},
        // Moved and sized at once: it repaints its client area, white.
        {"the window below moved and changed its size",
         [&](HWND back) {
             draw(back, kUnder, RGB(0, 0, 0xFF));
             MoveWindow(back, 90, 50, 460, 380, TRUE);
         },
         0xFFFFFF},
        // Blue drawn beside the popup's rectangle, then scrolled under it:
        // only the scroll writes there.
        {"the window below scrolled its pixels there",
         [&](HWND back) {
             draw(back, {300, 140, 330, 170}, RGB(0, 0, 0xFF));
             HDC hdc = GetDC(back);
             const RECT scroll{180, 140, 330, 170};
             ScrollDC(hdc, -120, 0, &scroll, &scroll, 0, nullptr);
             ReleaseDC(back, hdc);
         },
         kBlue},
        {"a bitmap was copied there",
         [&](HWND back) {
             HDC hdc = GetDC(back);
             HDC memory = CreateCompatibleDC(hdc);
             HBITMAP bitmap = CreateCompatibleBitmap(hdc, 30, 30);
             HGDIOBJ old = SelectObject(memory, bitmap);
             const RECT all{0, 0, 30, 30};
             HBRUSH blue = CreateSolidBrush(RGB(0, 0, 0xFF));
             FillRect(memory, &all, blue);
             BitBlt(hdc, kUnder.left, kUnder.top, 30, 30, memory, 0, 0, SRCCOPY);
             DeleteObject(blue);
             SelectObject(memory, old);
             DeleteObject(bitmap);
             DeleteDC(memory);
             ReleaseDC(back, hdc);
         },
         kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND back = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 500, 400);
        draw(back, {50, 50, 350, 300}, RGB(0xC8, 0, 0));
        HWND popup = show_popup(kPopupClass, kPopup);
        ShowWindow(popup, SW_HIDE);
        ASSERT_EQ(pixel(kCheckX, kCheckY), kRed);
        c.between(back);
        pump();
        ASSERT_EQ(pixel(kCheckX, kCheckY), c.expected);
        const std::vector<uint32_t> before = screen_pixels();
        ShowWindow(popup, SW_SHOWNA);
        UpdateWindow(popup);
        ASSERT_EQ(pixel(kCheckX, kCheckY), kGrey);
        ShowWindow(popup, SW_HIDE);
        EXPECT_FALSE(GetUpdateRect(back, nullptr, FALSE));
        EXPECT_TRUE(screen_pixels() == before);
        EXPECT_EQ(pixel(kCheckX, kCheckY), c.expected);
        DestroyWindow(popup);
        DestroyWindow(back);
        pump();
    }
}

// After the bits went back, USER follows drawing there only while keeping
// them can pay: drawn over most of their rectangle (a benchmark erasing the
// client under a result dialog that went), it stops watching, and the calls
// that follow no longer go through it.
TEST_F(SavedBitsTest, DrawingOverMostOfTheBitsThatWentBackEndsTheWatch) {
    struct Case {
        const char* what;
        RECT drawn;  // in the client area below, after the popup went
        bool watched;
    };
    const Case cases[] = {
        {"a small part drawn", {180, 140, 210, 170}, true},
        {"the whole rectangle drawn", {0, 0, 480, 350}, false},
        {"most of the rectangle drawn", {100, 100, 280, 220}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND back = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 500, 400);
        draw(back, {50, 50, 350, 300}, RGB(0xC8, 0, 0));
        HWND popup = show_popup(kPopupClass, kPopup);
        DestroyWindow(popup);
        ASSERT_EQ(pixel(kCheckX, kCheckY), kRed);
        ASSERT_NE(gdi::screen_draw_observer(), nullptr);
        draw(back, c.drawn, RGB(0, 0, 0xFF));
        EXPECT_EQ(gdi::screen_draw_observer() != nullptr, c.watched);
        DestroyWindow(back);
        pump();
    }
}

}  // namespace
}  // namespace user_test
