// SCROLLBAR: the scroll calls, the messages a click on each part and a
// dragged thumb send, the keyboard of a focused scroll bar, and the pixels of
// the arrows, the shaft and the thumb.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

using Kind = user::InputEvent::Kind;

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr int16_t kHorizontal = 201;
constexpr int16_t kVertical = 202;  // with a tab stop

// COLORREF keeps red in its lowest byte, while the screen pixels these tests read carry it in bits
// 16 to 23, so the bytes are swapped before comparing: RGB(255, 0, 0), which is 0x0000FF, becomes
// 0xFF0000.
uint32_t xrgb(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

// A scroll message as the dialog received it, unpacked so that a test can compare a whole list of
// them with the expected one.
struct Scroll {
    WORD message;
    WPARAM code;
    int16_t position;
    HWND bar;
    friend bool operator==(const Scroll&, const Scroll&) = default;
};

// Lets gtest print the messages of a failed comparison. The bar is left out, so two entries that
// differ only in it print alike.
std::ostream& operator<<(std::ostream& out, const Scroll& s) {
    return out << (s.message == WM_HSCROLL ? "WM_HSCROLL " : "WM_VSCROLL ") << s.code << " pos " << s.position;
}

// Shows one dialog with a horizontal and a vertical scroll bar. The tests queue steps and keys
// first; run() then plays them in order, so whatever needs the dialog or its controls has to sit
// inside a then() step.
class ScrollBarTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The template is in dialog units, so pixel sizes are not known here; length() and
        // thickness() ask the live control for them.
        m_resources.add_dialog("ScrollBox",
                               {kDialogStyle, 10, 10, 160, 90, "Scroll bars",
                                {{"SCROLLBAR", "", kHorizontal, kChildVisible | SBS_HORZ, 4, 4, 100, 10},
                                 {"SCROLLBAR", "", kVertical, kChildVisible | SBS_VERT | WS_TABSTOP, 120, 4, 10, 70},
                                 push_button("Cancel", IDCANCEL, 4, 60)}});
        m_resources.install();
    }
    HWND bar(int16_t id) const { return GetDlgItem(current_dialog(), id); }
    // The scroll messages the dialog got since the last call.
    std::vector<Scroll> new_scrolls() {
        std::vector<Scroll> seen;
        // m_seen also moves past the messages that are skipped, so each call is looked at once.
        // With five calls recorded and a scroll message at index 3, this returns that one and
        // leaves m_seen at 5.
        for (; m_seen < calls().size(); ++m_seen) {
            const DialogCall& call = calls()[m_seen];
            if (call.message != WM_HSCROLL && call.message != WM_VSCROLL) continue;
            // The 16-bit layout: the scroll code is in wParam, the position in the low word of
            // lParam and the bar's handle in the high word. The cast keeps the sign, so 0xFFFB
            // reads as -5.
            seen.push_back({call.message, call.wparam, static_cast<int16_t>(LOWORD(call.lparam)),
                            static_cast<HWND>(HIWORD(call.lparam))});
        }
        return seen;
    }
    // A screen point of the horizontal bar: `along` pixels from its left
    // end, in the middle of its height.
    POINT along(int x) const {
        RECT client;
        GetClientRect(bar(kHorizontal), &client);
        // `x` may lie outside the bar: the dragging test passes -40 and length() + 40 to get
        // points beyond its ends.
        POINT p = {static_cast<int16_t>(x), static_cast<int16_t>(client.bottom / 2)};
        ClientToScreen(bar(kHorizontal), &p);
        return p;
    }
    int length() const {
        RECT client;
        GetClientRect(bar(kHorizontal), &client);
        return client.right;
    }
    int thickness() const {
        RECT client;
        GetClientRect(bar(kHorizontal), &client);
        return client.bottom;
    }
    void press_and_release(POINT p) {
        then([p]() { send_mouse(Kind::ButtonDown, p.x, p.y); });
        then([p]() { send_mouse(Kind::ButtonUp, p.x, p.y); });
    }

private:
    // Index of the first recorded call that new_scrolls() has not looked at; gtest builds a new
    // fixture for each test, so it starts at 0.
    std::size_t m_seen = 0;
};

TEST_F(ScrollBarTest, TheScrollCalls) {
    then([this]() {
        const HWND h = bar(kHorizontal);
        struct Step {
            const char* what;
            std::function<int16_t()> call;  // answers what the call returns (0 for none)
            int16_t answer;
            int16_t pos, min, max;  // afterwards
        };
        // The rows share one bar and build on each other, so their order matters. For example,
        // position 0 left by the -5 row lies outside the turned-round range 10..20 and therefore
        // becomes 10, which the last two rows must leave unchanged.
        const Step steps[] = {
            {"a new scroll bar: empty range", [] { return int16_t{0}; }, 0, 0, 0, 0},
            {"SetScrollRange", [h] { SetScrollRange(h, SB_CTL, 0, 100, TRUE); return int16_t{0}; }, 0, 0, 0, 100},
            {"SetScrollPos answers the old one", [h] { return SetScrollPos(h, SB_CTL, 50, TRUE); }, 0, 50, 0, 100},
            {"a position past the range stays in it", [h] { return SetScrollPos(h, SB_CTL, 150, TRUE); }, 50, 100, 0,
             100},
            {"... and before it", [h] { return SetScrollPos(h, SB_CTL, -5, FALSE); }, 100, 0, 0, 100},
            {"a reversed range is turned round, the position kept in it",
             [h] { SetScrollRange(h, SB_CTL, 20, 10, TRUE); return int16_t{0}; }, 0, 10, 10, 20},
            {"a range wider than 32767 is refused",
             [h] { SetScrollRange(h, SB_CTL, -20000, 20000, TRUE); return int16_t{0}; }, 0, 10, 10, 20},
            {"SB_HORZ: the window's own bar, not the control", [h] { return SetScrollPos(h, SB_HORZ, 15, TRUE); }, 0,
             10, 10, 20},
        };
        for (const Step& s : steps) {
            EXPECT_EQ(s.call(), s.answer) << s.what;
            // No row expects -1, so a GetScrollRange that leaves these unwritten fails the checks.
            int16_t min = -1, max = -1;
            GetScrollRange(h, SB_CTL, &min, &max);
            EXPECT_EQ(GetScrollPos(h, SB_CTL), s.pos) << s.what;
            EXPECT_EQ(min, s.min) << s.what;
            EXPECT_EQ(max, s.max) << s.what;
        }
        // A window that is no scroll bar control has no position.
        const HWND button = GetDlgItem(current_dialog(), IDCANCEL);
        EXPECT_EQ(SetScrollPos(button, SB_CTL, 5, TRUE), 0);
        EXPECT_EQ(GetScrollPos(button, SB_CTL), 0);
        int16_t min = -1, max = -1;
        GetScrollRange(button, SB_CTL, &min, &max);
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 0);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ScrollBox"), IDCANCEL);
}

TEST_F(ScrollBarTest, AClickOnEachPartScrollsOnceAndEnds) {
    // Range 0..100 at 50: the thumb in the middle of the shaft.
    then([this]() {
        SetScrollRange(bar(kHorizontal), SB_CTL, 0, 100, FALSE);
        SetScrollPos(bar(kHorizontal), SB_CTL, 50, TRUE);
    });
    struct Case {
        const char* part;
        // Fractions keep the points on their parts whatever the font makes of the dialog units. In
        // a bar 200 pixels long, 0.25 is pixel 50 and 0.75 is pixel 150, on either side of a thumb
        // centred near 100.
        double where;  // along the bar, as a fraction of its length
        WPARAM code;
    };
    const Case cases[] = {
        {"the left arrow", 0.02, SB_LINEUP},
        {"the right arrow", 0.98, SB_LINEDOWN},
        {"the shaft before the thumb", 0.25, SB_PAGEUP},
        {"the shaft after the thumb", 0.75, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        // The step runs later, inside run(), when this loop is over. Capturing `c` by reference
        // works because it refers to an element of `cases`, which lives until the test returns.
        then([this, &c]() {
            const POINT p = along(static_cast<int>(c.where * length()));
            send_mouse(Kind::ButtonDown, p.x, p.y);
        });
        then([this, &c]() {
            // The whole list is compared, so a repeated message before the button is let go would
            // fail too. The release waits for this step, which keeps SB_ENDSCROLL out of this
            // list.
            EXPECT_EQ(new_scrolls(), (std::vector<Scroll>{{WM_HSCROLL, c.code, 0, bar(kHorizontal)}})) << c.part;
            const POINT p = along(static_cast<int>(c.where * length()));
            send_mouse(Kind::ButtonUp, p.x, p.y);
        });
        then([this, &c]() {
            EXPECT_EQ(new_scrolls(), (std::vector<Scroll>{{WM_HSCROLL, SB_ENDSCROLL, 0, bar(kHorizontal)}})) << c.part;
            EXPECT_EQ(GetScrollPos(bar(kHorizontal), SB_CTL), 50);  // the parent moves the thumb, not the bar
        });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run("ScrollBox"), IDCANCEL);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWhereItIsLetGo) {
    then([this]() {
        SetScrollRange(bar(kHorizontal), SB_CTL, 0, 100, FALSE);
        SetScrollPos(bar(kHorizontal), SB_CTL, 50, TRUE);
        // At 50 in 0..100 the thumb's middle is at half the bar's length.
        const POINT thumb = along(length() / 2);
        send_mouse(Kind::ButtonDown, thumb.x, thumb.y);
    });
    then([this]() {
        EXPECT_TRUE(new_scrolls().empty());  // a press on the thumb sends nothing yet
        // The pointer leaves the bar with the button down, so the bar has to go on following the
        // mouse outside its window, and the tracked position has to stop at the range's end, 100.
        const POINT past_the_end = along(length() + 40);
        send_mouse(Kind::MouseMove, past_the_end.x, past_the_end.y);
    });
    then([this]() {
        EXPECT_EQ(new_scrolls(), (std::vector<Scroll>{{WM_HSCROLL, SB_THUMBTRACK, 100, bar(kHorizontal)}}));
        const POINT before_the_start = along(-40);
        send_mouse(Kind::MouseMove, before_the_start.x, before_the_start.y);
    });
    then([this]() {
        EXPECT_EQ(new_scrolls(), (std::vector<Scroll>{{WM_HSCROLL, SB_THUMBTRACK, 0, bar(kHorizontal)}}));
        const POINT before_the_start = along(-40);
        send_mouse(Kind::ButtonUp, before_the_start.x, before_the_start.y);
    });
    then([this]() {
        const std::vector<Scroll> seen = new_scrolls();
        // Guards the indexing below. A failed ASSERT returns from this lambda only, so the queued
        // Escape still closes the dialog.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], (Scroll{WM_HSCROLL, SB_THUMBPOSITION, 0, bar(kHorizontal)}));
        EXPECT_EQ(seen[1].code, static_cast<WPARAM>(SB_ENDSCROLL));
        // Tracking reported 100 and then 0, yet the stored position is still the 50 set at the
        // start: moving it is left to the parent, which does nothing here.
        EXPECT_EQ(GetScrollPos(bar(kHorizontal), SB_CTL), 50);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ScrollBox"), IDCANCEL);
}

TEST_F(ScrollBarTest, AFocusedScrollBarScrollsWithTheKeys) {
    then([this]() {
        EXPECT_EQ(GetFocus(), bar(kVertical));  // the first tab stop
        // Drops any scroll messages from the dialog's start, so the first key is checked against
        // its own messages only.
        new_scrolls();
    });
    // Left and Right act as Up and Down on this vertical bar, and the message stays WM_VSCROLL:
    // the bar's direction decides it, not the key.
    const struct {
        WORD key;
        WPARAM code;
    } cases[] = {
        {VK_UP, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN}, {VK_LEFT, SB_LINEUP}, {VK_RIGHT, SB_LINEDOWN},
        {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM},
    };
    for (const auto& c : cases) {
        key(c.key);
        then([this, &c]() {
            // One key() yields the scroll code and then SB_ENDSCROLL, both with position 0.
            const std::vector<Scroll> expected = {{WM_VSCROLL, c.code, 0, bar(kVertical)},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0, bar(kVertical)}};
            EXPECT_EQ(new_scrolls(), expected) << "key " << c.key;
        });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run("ScrollBox"), IDCANCEL);
}

TEST_F(ScrollBarTest, ArrowsShaftAndThumbPixels) {
    then([this]() {
        const uint32_t black = xrgb(GetSysColor(COLOR_WINDOWFRAME)), face = xrgb(GetSysColor(COLOR_BTNFACE));
        const uint32_t shaft = xrgb(GetSysColor(COLOR_SCROLLBAR));
        const int t = thickness(), l = length();
        auto at = [this](int x, int y) {
            POINT p = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            ClientToScreen(bar(kHorizontal), &p);
            return pixel(p.x, p.y);
        };
        struct Probe {
            const char* what;
            int x, y;
            uint32_t colour;
        };
        // Arrow boxes and thumb are each about as long as the bar is thick. With l = 200 and t =
        // 20 the right arrow starts at 180, the thumb before it spans about 160 to 180, and its
        // middle is 170.
        const int thumb_right_end = l - t - t / 2;  // the middle of the thumb at the end of the shaft
        const Probe empty[] = {
            {"the left arrow's tip side", t / 2, t / 2, black},
            {"the right arrow", l - t / 2 - 1, t / 2, black},
            {"the left arrow box's face", t - 4, 4, face},
            {"the outline", l / 2, 0, black},
            {"the shaft: no thumb for an empty range", l / 2, t / 2, shaft},
        };
        // These probes must come before the range is set below, as they expect a bar without a
        // thumb.
        for (const Probe& p : empty) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
        SetScrollRange(bar(kHorizontal), SB_CTL, 0, 10, FALSE);
        SetScrollPos(bar(kHorizontal), SB_CTL, 10, TRUE);
        const Probe at_the_end[] = {
            {"the thumb at the end", thumb_right_end, t / 2, face},
            {"the thumb's edge", l - t, t / 2, black},
            {"the shaft in the middle", l / 2, t / 2, shaft},
        };
        for (const Probe& p : at_the_end) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
        SetScrollPos(bar(kHorizontal), SB_CTL, 0, TRUE);
        // The pixel is read straight after the call, in the same step, so SetScrollPos with TRUE
        // must have repainted both the thumb's old place and its new one by the time it returns.
        EXPECT_EQ(at(thumb_right_end, t / 2), shaft) << "the thumb has left the end";
        EXPECT_EQ(at(t + t / 2, t / 2), face) << "the thumb at the start";
        // Writes a picture only when a check has already failed; the extra failure is there to
        // report its path.
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("scrollbar_pixels");
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ScrollBox"), IDCANCEL);
}

}  // namespace
}  // namespace dialog_test
