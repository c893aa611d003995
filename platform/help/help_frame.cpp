// The parts of the help window's client area, and the layout of the topic
// for its width: one place that paint and mouse agree on.
#include <algorithm>

#include "platform/api/gdi.h"
#include "platform/help/help_session.h"
#include "platform/help/help_window.h"

namespace help {
namespace {

// Works out where the buttons, the topic text and the scroll bar lie in the client area, and
// breaks the topic into lines for the width that is left. prepare_frame measures the window and
// builds the Frame, using lay_out to refresh the layout held in the session's view. max_scroll and
// thumb_rect combine a Frame with that shared layout and scroll position, so they need the frame
// that prepare_frame built for the current state.
constexpr int kBarPadding = 6;     // above and below a button's text
constexpr int kButtonMinWidth = 64;
constexpr int kButtonGap = 6;
// The second text is split because a hex escape takes in every hex digit after it, and 'c' is one.
constexpr const char* kButtonTexts[kButtonCount] = {"&Inhalt", "&Zur\xFC" "ck"};

// RECT fields are 16 bits wide, so values must lie within -32768 to 32767.
RECT make_rect(int left, int top, int right, int bottom) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

int text_width(HDC hdc, std::string_view text) {
    return LOWORD(GetTextExtent(hdc, text.data(), static_cast<int16_t>(text.size())));
}

// The button's text without the '&' of its mnemonic, to measure.
std::string shown_text(const char* text) {
    std::string shown;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '&') shown += *p;
    }
    return shown;
}

void lay_out(HDC hdc, int width, int line_height) {
    View& view = session().view;
    // Only the width is compared, so after a change of topic or notice layout_width must be reset
    // for a new layout to be made.
    if (view.layout_width == width) return;
    const HelpFile& file = *session().file;
    LayoutMetrics metrics;
    metrics.width = width;
    metrics.line_height = line_height;
    view.layout = lay_out_topic(file.topics[view.topic], view.notice, metrics,
                                [hdc](std::string_view text) { return text_width(hdc, text); });
    view.layout_width = width;
}

}  // namespace

const char* button_text(int button) { return kButtonTexts[button]; }

bool button_enabled(int button) {
    return button == kButtonContents || !session().view.history.empty();
}

Frame prepare_frame(HWND hwnd) {
    Frame frame{};
    RECT client;
    GetClientRect(hwnd, &client);
    HDC hdc = GetDC(hwnd);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // At least 1, even if the metrics stay zero.
    frame.line_height = std::max<int>(1, tm.tmHeight);

    const int bar_height = frame.line_height + 2 * kBarPadding + 1;  // the last row is the bar's rule
    frame.bar = make_rect(0, 0, client.right, bar_height);
    int x = kButtonGap;
    for (int i = 0; i < kButtonCount; ++i) {
        // A text 40 pixels wide gives 56 and is raised to 64; one of 60 gives 76.
        const int width = std::max(kButtonMinWidth, text_width(hdc, shown_text(kButtonTexts[i])) + 16);
        frame.buttons[i] = make_rect(x, 3, x + width, bar_height - 4);
        x += width + kButtonGap;
    }
    // In a window shorter than the bar the text area gets height 0, not a negative one.
    frame.text = make_rect(0, bar_height, client.right, std::max<int>(bar_height, client.bottom));
    frame.scroll_bar = make_rect(0, 0, 0, 0);

    if (session().file) {
        const int view_height = frame.text.bottom - frame.text.top;
        lay_out(hdc, client.right, frame.line_height);
        // The full width is tried first; only a topic too tall for it gives up room for the scroll
        // bar and is laid out again, narrower.
        if (session().view.layout.height > view_height && client.right > 2 * kScrollBarWidth) {
            frame.text.right = static_cast<int16_t>(client.right - kScrollBarWidth);
            frame.scroll_bar = make_rect(frame.text.right, frame.text.top, client.right, frame.text.bottom);
            lay_out(hdc, frame.text.right, frame.line_height);
        }
        View& view = session().view;
        // Must follow the final layout: with 500 rows laid out and 300 visible, a scroll of 250
        // drops to 200.
        view.scroll = std::clamp(view.scroll, 0, max_scroll(frame));
    }
    ReleaseDC(hwnd, hdc);
    return frame;
}

int max_scroll(const Frame& frame) {
    return std::max(0, session().view.layout.height - (frame.text.bottom - frame.text.top));
}

RECT thumb_rect(const Frame& frame) {
    const RECT& bar = frame.scroll_bar;
    const int track_top = bar.top + kScrollBarWidth;
    const int track_height = bar.bottom - bar.top - 2 * kScrollBarWidth;
    // No thumb without a bar, or when the track between the two end squares cannot hold one.
    if (IsRectEmpty(&bar) || track_height < kScrollBarWidth) return make_rect(0, 0, 0, 0);
    const int range = max_scroll(frame);
    const int travel = track_height - kScrollBarWidth;
    // The thumb moves in proportion: travel 100, range 400 and scroll 100 put it 25 pixels down. A
    // range of 0 would divide by zero.
    const int top = track_top + (range > 0 ? static_cast<int>(static_cast<long>(travel) * session().view.scroll / range) : 0);
    return make_rect(bar.left, top, bar.right, top + kScrollBarWidth);
}

}  // namespace help
