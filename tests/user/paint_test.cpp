// Painting: update regions, WM_ERASEBKGND with the class brush, clipping to
// the update region, DCs with their defaults, uncovered areas repainted, and
// the frame drawn in the active and inactive colours.
#include "user_test_support.h"

#include "platform/gdi/dc_seam.h"

namespace user_test {
namespace {

// Checks painting by reading single screen pixels after windows are invalidated, moved, activated
// or minimised. The fixture registers a red and a blue window class, so a pixel's colour tells
// which window, or the desktop, was painted there. Most invalid areas are repainted during pump,
// which therefore stands between a change and the pixels that depend on it, while the caption
// tests read some pixels without it. Points inside a window are given in client coordinates and
// converted for the comparison.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kNavy = 0x000080;
constexpr uint32_t kDesktopGrey = 0xC0C0C0;

class PaintTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // RGB puts red in the low byte, so this colour is 0x0000FF as a COLORREF, while the
        // screen's pixels hold red in the high byte, as in kRed. The two forms must not be
        // compared directly.
        m_red = CreateSolidBrush(RGB(255, 0, 0));
        m_blue = CreateSolidBrush(RGB(0, 0, 255));
        register_coloured("RedWindow", m_red);
        register_coloured("BlueWindow", m_blue);
    }
    void TearDown() override {
        // The window classes refer to both brushes, so the base class is torn down before they are
        // deleted.
        UserTest::TearDown();
        DeleteObject(m_red);
        DeleteObject(m_blue);
    }
    // Windows of these classes are run by DefWindowProc directly, so their contents are just the
    // class brush. A failed assertion leaves this helper but does not stop SetUp.
    static void register_coloured(const char* name, HBRUSH brush) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = brush;
        wc.lpszClassName = name;
        ASSERT_TRUE(RegisterClass(&wc));
    }
    // Position and size are those of the outer window including its frame, so client points need
    // client_to_screen.
    static HWND coloured_window(const char* name, int x, int y, int w, int h) {
        HWND hwnd = CreateWindow(name, "", WS_OVERLAPPEDWINDOW, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                 static_cast<int16_t>(w), static_cast<int16_t>(h), 0, 0, 0, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return hwnd;
    }
    static POINT client_to_screen(HWND hwnd, int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(hwnd, &p);
        return p;
    }
    HBRUSH m_red = 0, m_blue = 0;
};

TEST_F(PaintTest, InvalidateWithEraseFillsWithTheClassBrushOnlyWhereInvalid) {
    HWND hwnd = coloured_window("RedWindow", 50, 50, 300, 200);
    pump();
    // The first point lies inside the area invalidated below, 10 to 40 in both directions, and the
    // second well outside it.
    POINT inside = client_to_screen(hwnd, 20, 20), outside = client_to_screen(hwnd, 150, 100);
    ASSERT_EQ(pixel(inside.x, inside.y), kRed);
    struct Case {
        const char* what;
        BOOL erase;
        uint32_t expected_inside;
    };
    const Case cases[] = {
        {"with erase", TRUE, kRed},       // the class brush comes back
        {"without erase", FALSE, kWhite},  // what was drawn stays
    };
    for (const Case& c : cases) {
        // Overwrites the screen behind the windows' backs. Whatever is not white after the pump
        // must have been painted by it.
        fill_screen(kWhite);
        RECT area{10, 10, 40, 40};
        InvalidateRect(hwnd, &area, c.erase);
        pump();
        EXPECT_EQ(pixel(inside.x, inside.y), c.expected_inside) << c.what;
        EXPECT_EQ(pixel(outside.x, outside.y), kWhite) << c.what;  // valid pixels are left alone
    }
}

TEST_F(PaintTest, BeginPaintErasesFirstAndClipsDrawingToTheUpdateRegion) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200);
    PAINTSTRUCT seen{};
    std::vector<WORD> order;
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // WM_ERASEBKGND is only noted and then passed on as unhandled, so the default erasing still
    // takes place.
    set_handler([&](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h != hwnd) return std::nullopt;
        if (message == WM_ERASEBKGND) order.push_back(message);
        if (message != WM_PAINT) return std::nullopt;
        order.push_back(message);
        HDC hdc = BeginPaint(hwnd, &seen);
        // The 0 is a marker. It comes after WM_ERASEBKGND in the expected order, which proves that
        // the erasing happens inside BeginPaint.
        order.push_back(0);  // BeginPaint returned
        // Far larger than the update region, so that clipping alone keeps the point at 100, 100
        // white.
        RECT all{0, 0, 300, 200};
        FillRect(hdc, &all, blue);
        // The update region must be gone after this pair, or the window would be asked to paint
        // again.
        EndPaint(hwnd, &seen);
        return 0;
    });
    RECT area{30, 20, 60, 50};
    InvalidateRect(hwnd, &area, TRUE);
    pump();
    // The handler paints with this brush during the pump, so it can be deleted only now.
    DeleteObject(blue);
    EXPECT_EQ(order, (std::vector<WORD>{WM_PAINT, WM_ERASEBKGND, 0}));
    EXPECT_FALSE(seen.fErase);  // DefWindowProc erased
    // The paint rectangle is the invalidated area itself, in client coordinates.
    EXPECT_EQ(seen.rcPaint.left, 30);
    EXPECT_EQ(seen.rcPaint.top, 20);
    EXPECT_EQ(seen.rcPaint.right, 60);
    EXPECT_EQ(seen.rcPaint.bottom, 50);
    POINT in = client_to_screen(hwnd, 35, 25), out = client_to_screen(hwnd, 100, 100);
    EXPECT_EQ(pixel(in.x, in.y), kBlue);
    EXPECT_EQ(pixel(out.x, out.y), kWhite);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));  // validated
}

TEST_F(PaintTest, GetDcGivesTheDefaultsClippedToTheVisibleClientArea) {
    HWND back = coloured_window("RedWindow", 50, 50, 300, 200);
    // Overlaps the red window from 200 to 350 across and from 100 to 250 down.
    HWND front = coloured_window("BlueWindow", 200, 100, 300, 200);
    pump();
    HDC hdc = GetDC(back);
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(hdc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // Reaches beyond the window on all sides, so whatever stays unpainted was protected by the
    // DC's clipping.
    RECT everything{-100, -100, 1000, 1000};
    FillRect(hdc, &everything, green);
    EXPECT_EQ(ReleaseDC(back, hdc), 1);
    DeleteObject(green);
    POINT own = client_to_screen(back, 10, 10);
    // A point of the front window that lies within the back window's area as well.
    POINT covered = client_to_screen(front, 20, 20);
    EXPECT_EQ(pixel(own.x, own.y), 0x00FF00u);
    EXPECT_EQ(pixel(covered.x, covered.y), kBlue);  // the window in front is not drawn over
    // The point is above and to the left of the back window, which starts at 50, 50.
    EXPECT_EQ(pixel(40, 40), kDesktopGrey);         // nor is anything outside
    EXPECT_EQ(gdi::live_dc_count(), 0u);
}

TEST_F(PaintTest, MovingAWindowOffAnotherRepaintsWhatItUncovers) {
    struct Case {
        const char* what;
        bool drag;  // with the mouse on the caption, or with SetWindowPos
    };
    for (const Case& c : {Case{"SetWindowPos", false}, Case{"drag", true}}) {
        HWND back = coloured_window("RedWindow", 50, 50, 300, 200);
        HWND front = coloured_window("BlueWindow", 200, 100, 300, 200);
        pump();
        // Kept in screen coordinates, so after the move it still names the spot the blue window
        // has left.
        POINT shared = client_to_screen(front, 20, 20);  // inside both client areas
        ASSERT_EQ(pixel(shared.x, shared.y), kBlue) << c.what;
        if (c.drag) {
            // Below the top frame and 5 pixels into the caption, where a press starts a move and
            // not a resize.
            const int caption_y = 100 + GetSystemMetrics(SM_CYFRAME) + 5;
            mouse(user::InputEvent::Kind::MouseMove, 300, caption_y);
            mouse(user::InputEvent::Kind::ButtonDown, 300, caption_y);
            // The mouse travels 100 right and 200 down, which takes the window from 200, 100 to
            // 300, 300, the same place as in the other case.
            mouse(user::InputEvent::Kind::MouseMove, 400, caption_y + 200);
            mouse(user::InputEvent::Kind::ButtonUp, 400, caption_y + 200);
        } else {
            // The flags make the call ignore the size and the insert-after window, so it is a pure
            // move.
            SetWindowPos(front, 0, 300, 300, 300, 200, SWP_NOZORDER | SWP_NOSIZE);
        }
        pump();
        RECT moved{};
        GetWindowRect(front, &moved);
        EXPECT_EQ(moved.left, 300) << c.what;
        EXPECT_EQ(moved.top, 300) << c.what;
        EXPECT_EQ(pixel(shared.x, shared.y), kRed) << c.what;  // the window behind shows again
        EXPECT_EQ(pixel(560, 150), kDesktopGrey) << c.what;    // and the desktop
        POINT now = client_to_screen(front, 20, 20);
        EXPECT_EQ(pixel(now.x, now.y), kBlue) << c.what;       // the moved window shows its contents
        // Both windows go, so that the second case starts on an empty desktop with the same
        // overlap.
        DestroyWindow(front);
        DestroyWindow(back);
        pump();
    }
}

TEST_F(PaintTest, FrameIsDrawnInTheActiveAndInactiveCaptionColours) {
    HWND first = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200);
    const int caption_y = 50 + GetSystemMetrics(SM_CYFRAME) + 2;
    const int title_free_x = 50 + GetSystemMetrics(SM_CXFRAME) + 30;  // caption, left of the title
    EXPECT_EQ(pixel(title_free_x, caption_y), kNavy);
    EXPECT_EQ(pixel(50, 120), 0x000000u);  // the frame's outer line
    EXPECT_EQ(pixel(51, 120), 0xC0C0C0u);  // the sizing band, COLOR_ACTIVEBORDER
    // The new window takes the activation. It lies clear of the first one, so the sampled caption
    // pixel stays visible.
    make_shown_window(WS_OVERLAPPEDWINDOW, 400, 300, 200, 150);
    // Read without a pump: the caption must change colour as part of the activation itself.
    EXPECT_EQ(pixel(title_free_x, caption_y), kWhite);  // now inactive
    SetActiveWindow(first);
    EXPECT_EQ(pixel(title_free_x, caption_y), kNavy);
    int title_pixels = 0;
    SetWindowText(first, "Ixo Benchmarks");  // drawn at once, white on the active caption
    // Samples one row through the height of the letters. The caption was navy before, so white
    // pixels in it come from the title.
    for (int x = 100; x < 300; ++x) title_pixels += pixel(x, caption_y + 6) == kWhite;
    EXPECT_GT(title_pixels, 10);
}

TEST_F(PaintTest, MinimisedWindowShowsItsClassIconWithTheTitleBelow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(0, IDI_ASTERISK);
    wc.hbrBackground = m_red;
    wc.lpszClassName = "IconWindow";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow("IconWindow", "Vistrum Messages", WS_OVERLAPPEDWINDOW, 100, 100, 200, 150, 0, 0, 0, nullptr);
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    pump();
    RECT icon{};
    // For a minimised window this is the rectangle of the icon.
    GetWindowRect(hwnd, &icon);
    int blue = 0, red = 0, title = 0;
    for (int y = icon.top; y < icon.bottom; ++y) {
        for (int x = icon.left; x < icon.right; ++x) {
            blue += pixel(x, y) == kBlue;
            red += pixel(x, y) == kRed;
        }
    }
    // The title lies below the window's own rectangle, so a strip of 20 rows under it is searched.
    // The columns are fixed at 0 to 119 and rely on the icon standing near the left edge.
    for (int y = icon.bottom; y < icon.bottom + 20; ++y) {
        for (int x = 0; x < 120; ++x) title += pixel(x, y) == 0x000000;
    }
    EXPECT_GT(blue, 20);   // the icon's blue "i"
    EXPECT_EQ(red, 0);     // the window's own background is not painted
    EXPECT_GT(title, 30);  // the title in black under the icon
    // The red background must come back now, although it was not painted while the window was
    // minimised.
    ShowWindow(hwnd, SW_RESTORE);
    pump();
    POINT inside{10, 10};
    ClientToScreen(hwnd, &inside);
    EXPECT_EQ(pixel(inside.x, inside.y), kRed);
    title = 0;
    // Counts the same strip as before, using the icon's old rectangle and not the restored
    // window's.
    for (int y = icon.bottom; y < icon.bottom + 20; ++y) {
        for (int x = 0; x < 120; ++x) title += pixel(x, y) == 0x000000;
    }
    EXPECT_EQ(title, 0);  // the label went with the icon
}

TEST_F(PaintTest, ChangedSystemColoursAreAnnouncedAndPaintedWith) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200);
    clear_log();
    const int16_t index = COLOR_ACTIVECAPTION;
    const COLORREF green = RGB(0, 128, 0);
    // The count is followed by two parallel arrays, here one index and one colour, which is why
    // both are passed by address.
    SetSysColors(1, &index, &green);
    pump();
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), green);
    EXPECT_EQ(numbers_of(hwnd, {WM_SYSCOLORCHANGE}).size(), 1u);
    const int caption_y = 50 + GetSystemMetrics(SM_CYFRAME) + 2;
    // Here the COLORREF and the pixel look alike, because red and blue are both 0 and green is the
    // middle byte in either order.
    EXPECT_EQ(pixel(50 + GetSystemMetrics(SM_CXFRAME) + 30, caption_y), 0x008000u);
}

}  // namespace
}  // namespace user_test
