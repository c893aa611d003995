// MessageBox: modal over a disabled owner, WM_ENTERIDLE to the owner, the
// ways to close it and their results, and what it shows.
#include "user_test_support.h"

#include "platform/user/user_platform.h"

namespace user_test {
namespace {

// Opens real message boxes and closes them from inside their own modal loop. MessageBox does not
// return before the box is closed, so run_box installs a handler that waits for the owner's first
// WM_ENTERIDLE, records what is visible then and runs the test's action, which injects the closing
// input. The result and the recorded values are checked once the call has returned.
class MessageBoxTest : public UserTest {
protected:
    // The defaults for owner_enabled and msgf are the opposite of what a test expects, so a box
    // that never reported idle fails the checks.
    struct Seen {
        bool owner_enabled = true;
        WPARAM msgf = 0xFFFF;
        HWND box = 0;
        std::string caption;
    };

    // At the first idle of the box, remember what is seen and act.
    Seen run_box(HWND owner, UINT style, const std::function<void(HWND box)>& action, int16_t& result) {
        Seen seen;
        // Limits the action to the first idle; later ones would inject its keys again.
        bool acted = false;
        set_handler([&](HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
            // Idle messages for other windows, and all other kinds, are returned as not handled
            // here.
            if (message != WM_ENTERIDLE || hwnd != owner || acted) return std::nullopt;
            acted = true;
            seen.owner_enabled = IsWindowEnabled(owner);
            seen.msgf = wparam;
            seen.box = static_cast<HWND>(lparam);
            char caption[64] = {};
            GetWindowText(seen.box, caption, sizeof caption);
            seen.caption = caption;
            action(seen.box);
            return 0;
        });
        // The escape \xFC ends at the 'g', which is no hex digit. A following letter from a to f
        // would be read as part of it and need a split literal.
        result = MessageBox(owner, "Zu diesem Punkt ist leider keine Hilfe verf\xFCgbar.", "Ixo Benchmarks", style);
        // The handler refers to locals of this function, so it must be removed before they go out
        // of scope.
        set_handler({});
        return seen;
    }

    // The one button sits centred near the bottom of the client area.
    static void click_only_button(HWND box) {
        RECT client{};
        GetClientRect(box, &client);
        // Works only for a box with a single button, as two buttons would leave the middle between
        // them.
        POINT point{static_cast<int16_t>(client.right / 2), static_cast<int16_t>(client.bottom - 20)};
        // Converts the point in place, since click takes screen coordinates.
        ClientToScreen(box, &point);
        click(point.x, point.y);
    }
};

TEST_F(MessageBoxTest, OwnerIsDisabledWhileTheBoxIsUpAndIdleGoesToIt) {
    HWND owner = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 400, 300);
    int16_t result = 0;
    Seen seen = run_box(owner, MB_OK | MB_ICONINFORMATION, [](HWND) { key(VK_RETURN); }, result);
    EXPECT_FALSE(seen.owner_enabled);
    EXPECT_EQ(seen.msgf, static_cast<WPARAM>(MSGF_DIALOGBOX));
    EXPECT_EQ(seen.caption, "Ixo Benchmarks");
    EXPECT_FALSE(IsWindow(seen.box));
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);  // activation comes back to the owner
    // The owner alone is left, so the box and any windows made for it are destroyed.
    EXPECT_EQ(user::live_window_count(), 1u);
}

TEST_F(MessageBoxTest, EachWayOfClosingGivesItsButtonsId) {
    HWND owner = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 400, 300);
    struct Case {
        const char* what;
        UINT style;
        std::function<void(HWND)> action;
        int16_t result;
    };
    // Escape gives IDOK where there is no Cancel button and IDCANCEL where there is one. Tab moves
    // from OK to Cancel before Return presses it, and MB_DEFBUTTON2 makes Return choose No.
    const Case cases[] = {
        {"Return", MB_OK | MB_ICONINFORMATION, [](HWND) { key(VK_RETURN); }, IDOK},
        {"Escape in an OK box", MB_OK | MB_ICONINFORMATION, [](HWND) { key(VK_ESCAPE); }, IDOK},
        {"Escape with Cancel", MB_OKCANCEL, [](HWND) { key(VK_ESCAPE); }, IDCANCEL},
        {"Tab then Return", MB_OKCANCEL, [](HWND) { key(VK_TAB); key(VK_RETURN); }, IDCANCEL},
        {"default button", MB_YESNO | MB_DEFBUTTON2, [](HWND) { key(VK_RETURN); }, IDNO},
        {"mnemonic", MB_YESNO, [](HWND) { key('N'); }, IDNO},
        {"Alt+F4 in an OK box", MB_OK, [](HWND) { key_down(VK_MENU); key(VK_F4); key_up(VK_MENU); }, IDOK},
        {"click on OK", MB_OK | MB_ICONINFORMATION, [](HWND box) { click_only_button(box); }, IDOK},
    };
    for (const Case& c : cases) {
        // 0 is none of the expected ids, so a result that was not written shows up.
        int16_t result = 0;
        run_box(owner, c.style, c.action, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.what;
        // Takes out what is still queued after the box closed, so that it does not reach the next
        // case's box.
        pump();
    }
}

TEST_F(MessageBoxTest, BoxShowsTheInformationIconTextAndButtonCentredOnTheScreen) {
    HWND owner = make_shown_window(WS_OVERLAPPEDWINDOW, 50, 50, 400, 300);
    int blue = 0, black = 0, face = 0;
    RECT box_rect{};
    int16_t result = 0;
    run_box(owner, MB_OK | MB_ICONINFORMATION,
            [&](HWND box) {
                // Measured while the box is up, because the rectangle is needed below after the
                // window is gone.
                GetWindowRect(box, &box_rect);
                for (int y = box_rect.top; y < box_rect.bottom; ++y) {
                    for (int x = box_rect.left; x < box_rect.right; ++x) {
                        uint32_t p = pixel(x, y);
                        // Each comparison adds 1 for a matching pixel and 0 otherwise.
                        blue += p == 0x0000FF;
                        black += p == 0x000000;
                        face += p == 0xC0C0C0;
                    }
                }
                // Without this key the box would stay open and MessageBox would not return.
                key(VK_RETURN);
            },
            result);
    EXPECT_GT(blue, 20);   // the blue "i"
    EXPECT_GT(black, 50);  // text, frame, button outline
    EXPECT_GT(face, 200);  // the button face
    int centre_x = (box_rect.left + box_rect.right) / 2, centre_y = (box_rect.top + box_rect.bottom) / 2;
    // One pixel of tolerance covers the halving of odd sizes: a box 301 wide cannot sit exactly in
    // the middle of an even width.
    EXPECT_NEAR(centre_x, kScreenWidth / 2, 1);
    EXPECT_NEAR(centre_y, kScreenHeight / 2, 1);
    // What was under the box is painted again once it is gone.
    pump();
    EXPECT_NE(pixel(centre_x, centre_y), 0x0000FFu);
}

}  // namespace
}  // namespace user_test
