// The predefined controls: push buttons pressed with the mouse and Space,
// and the pixels of push buttons (plain, default, pressed, with the focus)
// and of statics (text in its three alignments, an icon).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
using Kind = user::InputEvent::Kind;

// COLORREF has red in the low byte, the captured pixels have it in the high one. RGB(255, 0, 0) is
// 0x0000FF and becomes 0xFF0000, the value the icon's red is compared with below.
uint32_t xrgb(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

// A window's pixels as they are on the screen.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Pixels are stored row by row from the top, so in a capture 40 wide the point (3, 2) is
    // element 2 * 40 + 3 = 83. The index is not checked: x and y must lie inside the capture.
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The tests compare what is on the screen either with system colours at chosen points or with the
// same text drawn by GDI in the same place. Both ways go through capture(), so the control must be
// painted and uncovered when it is called.
class ControlsTest : public DialogTest {
protected:
    Capture capture(HWND hwnd, const RECT* part = nullptr) const {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        if (part != nullptr) {
            // The part is given relative to the window's top-left corner, and its right and bottom
            // edges are not included. Without a part the whole window is read, frame and all.
            rect = {static_cast<int16_t>(rect.left + part->left), static_cast<int16_t>(rect.top + part->top),
                    static_cast<int16_t>(rect.left + part->right), static_cast<int16_t>(rect.top + part->bottom)};
        }
        Capture c;
        c.width = rect.right - rect.left;
        c.height = rect.bottom - rect.top;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) c.pixels.push_back(pixel(x, y));
        }
        return c;
    }

    // Draws what a control's part should show with GDI itself, on the screen
    // over the control, and captures it.
    Capture reference_text(HWND hwnd, const RECT& part, int16_t fill_colour, const char* text, WORD format) {
        // This paints over the control and nothing here restores it. The caller must capture the
        // control's own pixels before calling, or it would compare the reference with itself.
        RECT window;
        GetWindowRect(hwnd, &window);
        HDC hdc = GetDC(0);
        RECT rect = part;
        OffsetRect(&rect, window.left, window.top);
        // Only two backgrounds are known: white for COLOR_WINDOW and light gray for anything else.
        // The fill wipes out the control's own text, so the capture holds only what DrawText puts
        // there.
        FillRect(hdc, &rect, reinterpret_cast<HBRUSH>(GetStockObject(fill_colour == COLOR_WINDOW ? WHITE_BRUSH
                                                                                               : LTGRAY_BRUSH)));
        // Keeps DrawText from filling the character cells with the DC's own background colour over
        // the brush.
        SetBkMode(hdc, TRANSPARENT);
        DrawText(hdc, text, -1, &rect, format);
        ReleaseDC(0, hdc);
        return capture(hwnd, &part);
    }
};

TEST_F(ControlsTest, APushButtonClicksWhenReleasedOverIt) {
    m_resources.add_dialog("ClickBox", {kDialogStyle, 10, 10, 120, 40, "Click",
                                        {push_button("Go", 20, 4, 4), push_button("Cancel", IDCANCEL, 60, 4)}});
    m_resources.install();
    // Only Cancel ends the dialog here, so the commands of button 20 are recorded and the dialog
    // goes on.
    proc_settings().ending_ids = {IDCANCEL};
    // BM_GETSTATE also reports other things, such as the focus, in the same value, so the pushed
    // bit is masked out.
    auto pushed = [this]() { return (SendDlgItemMessage(current_dialog(), 20, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; };
    auto go = [this]() { return control_centre(current_dialog(), 20); };
    auto outside = [this]() { return control_centre(current_dialog(), IDCANCEL); };

    // Input sent in one step is checked in the next, when the dialog's loop has had the chance to
    // handle it.
    then([&]() { send_mouse(Kind::ButtonDown, go().x, go().y); });
    then([&]() {
        EXPECT_TRUE(pushed());
        EXPECT_TRUE(commands().empty());  // nothing before the release
        send_mouse(Kind::ButtonUp, go().x, go().y);
    });
    then([&]() {
        EXPECT_FALSE(pushed());
        EXPECT_EQ(commands(), std::vector<int16_t>{20});
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 20);  // a click gives the focus
        // Pressed, dragged off (the button comes up), released outside: no click.
        send_mouse(Kind::ButtonDown, go().x, go().y);
        send_mouse(Kind::MouseMove, outside().x, outside().y);
    });
    then([&]() {
        EXPECT_FALSE(pushed());
        send_mouse(Kind::MouseMove, go().x, go().y);  // back over it: pressed again
    });
    then([&]() {
        EXPECT_TRUE(pushed());
        send_mouse(Kind::MouseMove, outside().x, outside().y);
        // The move before it has already let the button come up, so this release must add no
        // command. The next step still finds a single 20.
        send_mouse(Kind::ButtonUp, outside().x, outside().y);
    });
    then([&]() {
        EXPECT_EQ(commands(), std::vector<int16_t>{20});
        send_key(Kind::KeyDown, VK_SPACE);  // Space presses the focused button
    });
    then([&]() {
        EXPECT_TRUE(pushed());
        EXPECT_EQ(commands(), std::vector<int16_t>{20});
        send_key(Kind::KeyUp, VK_SPACE);
    });
    then([&]() { EXPECT_EQ(commands(), (std::vector<int16_t>{20, 20})); });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ClickBox"), IDCANCEL);
}

TEST_F(ControlsTest, PushButtonPixels) {
    // No tab stops: the dialog keeps the focus, so both buttons show their own look.
    m_resources.add_dialog("ButtonBox", {kDialogStyle, 10, 10, 120, 40, "Buttons",
                                         {push_button("Plain", 20, 4, 4, 0), default_button("Ok", IDOK, 60, 4, 0)}});
    m_resources.install();
    const uint32_t background = xrgb(GetSysColor(COLOR_WINDOW));
    const uint32_t frame = xrgb(GetSysColor(COLOR_WINDOWFRAME));
    const uint32_t face = xrgb(GetSysColor(COLOR_BTNFACE));
    const uint32_t shadow = xrgb(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t white = 0xFFFFFF;
    // A marker and not a coordinate. It must stay larger than any real offset a probe uses, since
    // check() replaces it by half the width or height.
    constexpr int kMid = 1000;  // the middle of the row or column
    struct Probe {
        const char* what;
        int x, y;  // negative: from the right or bottom edge
        uint32_t colour;
    };
    const std::vector<Probe> plain = {
        {"top-left corner: cut off", 0, 0, background},      {"bottom-right corner", -1, -1, background},
        {"top-right corner", -1, 0, background},              {"frame top next to the corner", 1, 0, frame},
        {"frame top", kMid, 0, frame},                        {"frame left", 0, kMid, frame},
        {"frame bottom", kMid, -1, frame},                    {"frame right", -1, kMid, frame},
        {"highlight top", kMid, 1, white},                    {"highlight left, 2 wide", 2, kMid, white},
        {"face after the highlight", 3, kMid, face},          {"shadow bottom", kMid, -2, shadow},
        {"shadow bottom, 2 wide", kMid, -3, shadow},          {"shadow right, 2 wide", -3, kMid, shadow},
        {"face before the shadow", -4, kMid, face},
    };
    // The default button has a second frame ring, so everything inside it moves in by one pixel:
    // the highlight, at 1 on the plain button, starts at 2 here.
    const std::vector<Probe> default_look = {
        {"corner: cut off", 0, 0, background},  {"inner frame ring is whole", 1, 1, frame},
        {"frame 2 wide at the top", kMid, 1, frame}, {"frame 2 wide at the right", -2, kMid, frame},
        {"highlight inside the frame", 2, kMid, white}, {"shadow inside the frame", -3, kMid, shadow},
        {"face", 4, kMid, face},
    };
    const std::vector<Probe> pressed = {
        {"frame", 0, kMid, frame},           {"sunken: shadow line at the left", 1, kMid, shadow},
        {"shadow line at the top", kMid, 1, shadow}, {"no highlight", 2, kMid, face},
        {"no bottom-right shadow", -2, kMid, face},  {"no shadow at the bottom", kMid, -2, face},
    };
    auto check = [](const Capture& c, const std::vector<Probe>& probes, const char* look) {
        for (const Probe& p : probes) {
            // For a button 50 wide, kMid gives 25, -1 gives 49 and -3 gives 47. Other values are
            // used as they are.
            const int x = p.x == kMid ? c.width / 2 : p.x < 0 ? c.width + p.x : p.x;
            const int y = p.y == kMid ? c.height / 2 : p.y < 0 ? c.height + p.y : p.y;
            EXPECT_EQ(c.at(x, y), p.colour) << look << ": " << p.what << " (" << x << ", " << y << ")";
        }
    };

    then([&]() {
        const HWND dialog = current_dialog();
        const HWND plain_button = GetDlgItem(dialog, 20);
        check(capture(plain_button), plain, "plain");
        check(capture(GetDlgItem(dialog, IDOK)), default_look, "default");

        // The capture follows at once, with no message loop between, so the button has to repaint
        // itself within the call. The same holds for SetFocus below.
        SendMessage(plain_button, BM_SETSTATE, TRUE, 0);
        check(capture(plain_button), pressed, "pressed");
        SendMessage(plain_button, BM_SETSTATE, FALSE, 0);

        // The focus adds a dotted rectangle, and nothing else.
        const Capture unfocused = capture(plain_button);
        SetFocus(plain_button);
        const Capture focused = capture(plain_button);
        // The box starts inside out, so the first differing pixel sets all four sides. If the
        // focus changed nothing, right stays at -1 and the ASSERT below stops the step.
        int left = focused.width, top = focused.height, right = -1, bottom = -1;
        for (int y = 0; y < focused.height; ++y) {
            for (int x = 0; x < focused.width; ++x) {
                if (focused.at(x, y) == unfocused.at(x, y)) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        ASSERT_GT(right, left);
        ASSERT_GT(bottom, top);
        EXPECT_GT(left, 2);  // inside the bevel
        EXPECT_LT(right, focused.width - 3);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                // Every changed pixel must lie on the edge of the box. Unchanged pixels on the
                // edge are fine, as they are the gaps between the dots.
                const bool changed = focused.at(x, y) != unfocused.at(x, y);
                const bool on_outline = x == left || x == right || y == top || y == bottom;
                EXPECT_TRUE(on_outline || !changed) << "inside the focus rectangle at " << x << ", " << y;
            }
        }
        for (int x = left; x + 1 <= right; ++x) {
            // Of two neighbours on the top edge exactly one may have changed. Two changed or two
            // unchanged pixels side by side both fail.
            EXPECT_NE(focused.at(x, top) != unfocused.at(x, top), focused.at(x + 1, top) != unfocused.at(x + 1, top))
                << "dotted at " << x;
        }
        // Takes the dotted rectangle off the button again, as it would otherwise show up in the
        // text comparison.
        SetFocus(dialog);

        // The text is GDI's DrawText of the label, centred on the face.
        const RECT text = {3, 3, static_cast<int16_t>(unfocused.width - 3), static_cast<int16_t>(unfocused.height - 3)};
        const Capture actual = capture(plain_button, &text);
        const Capture expected = reference_text(plain_button, text, COLOR_BTNFACE, "Plain",
                                                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EXPECT_TRUE(actual.pixels == expected.pixels);
        // Guards the comparison above, which two captures without any text would pass as well.
        EXPECT_GT(std::count(actual.pixels.begin(), actual.pixels.end(), xrgb(GetSysColor(COLOR_BTNTEXT))), 10);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ButtonBox"), IDCANCEL);
}

TEST_F(ControlsTest, StaticPixels) {
    m_resources.add_icon("TestIcon", 32, 9, 5, 5);  // red, one transparent pixel
    m_resources.add_dialog("StaticBox",
                           {kDialogStyle, 10, 10, 160, 80, "Statics",
                            {label("&Name links", 101, 4, 4, SS_LEFT), label("Mitte", 102, 4, 16, SS_CENTER),
                             label("Rechts &x", 103, 4, 28, SS_RIGHT),
                             {"STATIC", "TestIcon", 104, kChildVisible | SS_ICON, 100, 4, 10, 10},
                             label("", 105, 4, 40, SS_BLACKRECT), label("", 106, 4, 52, SS_GRAYFRAME)}});
    m_resources.install();
    struct TextCase {
        int16_t id;
        const char* text;
        WORD format;
    };
    const TextCase cases[] = {
        {101, "&Name links", DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},   // left, the N underlined
        {102, "Mitte", DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS},        // centred
        {103, "Rechts &x", DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},     // right-aligned
    };
    then([&]() {
        const HWND dialog = current_dialog();
        for (const TextCase& c : cases) {
            const HWND control = GetDlgItem(dialog, c.id);
            RECT client;
            GetClientRect(control, &client);
            const Capture actual = capture(control);
            // Counted before the comparison for the same reason: two blank captures would be
            // equal.
            EXPECT_GT(std::count(actual.pixels.begin(), actual.pixels.end(), 0u), 10) << c.text;  // black text
            // Draws over the control, so it has to come after the capture. The formats keep the &
            // prefix active, which is why the label's text is passed with its ampersand.
            const Capture expected = reference_text(control, client, COLOR_WINDOW, c.text, c.format);
            EXPECT_TRUE(actual.pixels == expected.pixels) << c.text;
        }
        const HWND icon = GetDlgItem(dialog, 104);
        RECT client;
        GetClientRect(icon, &client);
        // The template asked for 10 by 10 dialog units, so the size found here was set from the
        // icon.
        EXPECT_EQ(client.right, GetSystemMetrics(SM_CXICON));  // an icon static takes the icon's size
        EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYICON));
        const Capture shown = capture(icon);
        EXPECT_EQ(shown.at(0, 0), 0xFF0000u);
        EXPECT_EQ(shown.at(31, 31), 0xFF0000u);
        EXPECT_EQ(shown.at(5, 5), xrgb(GetSysColor(COLOR_WINDOW)));  // the transparent pixel shows the dialog

        // A filled rectangle and a frame in system colours.
        const Capture rect = capture(GetDlgItem(dialog, 105));
        // The count equals the number of pixels, so not even one at the edge may have another
        // colour.
        EXPECT_EQ(std::count(rect.pixels.begin(), rect.pixels.end(), xrgb(GetSysColor(COLOR_WINDOWFRAME))),
                  static_cast<long>(rect.pixels.size()));
        const Capture frame = capture(GetDlgItem(dialog, 106));
        const uint32_t gray = xrgb(GetSysColor(COLOR_BACKGROUND));
        EXPECT_EQ(frame.at(0, 0), gray);
        EXPECT_EQ(frame.at(frame.width - 1, frame.height / 2), gray);
        EXPECT_EQ(frame.at(frame.width / 2, frame.height - 1), gray);
        // One point on three of the sides and one in the middle tell a frame from a filled
        // rectangle.
        EXPECT_EQ(frame.at(frame.width / 2, frame.height / 2), xrgb(GetSysColor(COLOR_WINDOW)));  // inside
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("StaticBox"), IDCANCEL);
}

}  // namespace
}  // namespace dialog_test
