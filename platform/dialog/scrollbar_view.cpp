// The geometry and the look of a scroll bar control in Windows 3.0: the
// shaft in the colour the parent gives for scroll bars, a black outline, an
// arrow box at each end and the thumb drawn as raised buttons with black
// edges (the arrow box sunken while it is held), the page part inverted
// while it is held, and a dotted rectangle in the thumb while the scroll
// bar has the focus.
#include <algorithm>

#include "platform/dialog/scrollbar.h"
#include "platform/user/draw_helpers.h"

namespace dialog::scrollbar {

namespace {

// A rectangle along the bar from `start` to `end`, across its whole thickness.
gdi::Rect along_rect(bool vertical, int thickness, int start, int end) {
    return vertical ? gdi::Rect{0, start, thickness, end} : gdi::Rect{start, 0, end, thickness};
}

RECT to_rect(const gdi::Rect& r) {
    return {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
            static_cast<int16_t>(r.bottom)};
}

void draw_box(HDC hdc, const gdi::Rect& box, bool pressed) {
    user::outline_rect(hdc, box, COLOR_WINDOWFRAME);
    user::draw_button_face(hdc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, pressed);
}

void draw_arrow_box(HDC hdc, const gdi::Rect& box, user::ArrowDirection direction, bool pressed) {
    draw_box(hdc, box, pressed);
    // A held arrow moves one pixel right and down with its sunken face. In a 16 by 16 box at 0,0
    // the size is 4 and the centre 8,8, or 9,9 when held.
    const int shift = pressed ? 1 : 0;
    const int size = std::max(2, std::min(box.width(), box.height()) / 4);
    user::draw_arrow(hdc, (box.left + box.right) / 2 + shift, (box.top + box.bottom) / 2 + shift, size, direction,
                     RGB(0, 0, 0));
}

}  // namespace

// For example, length 100, thickness 16, range 0..100 and position 50 give arrows of 16, a shaft
// of 68, a thumb of 16 with 52 pixels of play, and thumb_start 16 + 50 * 52 / 100 = 42.
Layout layout_of(int length, int thickness, int min, int max, int pos) {
    Layout layout;
    layout.length = std::max(0, length);
    layout.thickness = std::max(0, thickness);
    // A bar shorter than two full arrow boxes splits its length between them: length 20 at
    // thickness 16 gives two arrows of 10, no shaft and so no thumb.
    layout.arrow = std::min(layout.thickness, layout.length / 2);
    const int shaft = layout.shaft_end() - layout.shaft_start();
    if (max > min && shaft >= layout.thickness && layout.thickness > 0) {
        // Set before track() is called, which subtracts it. The test above also keeps the range
        // from being zero in the division.
        layout.thumb_size = layout.thickness;
        const long offset = static_cast<long>(std::clamp(pos, min, max) - min) * layout.track() / (max - min);
        layout.thumb_start = layout.shaft_start() + static_cast<int>(offset);
    }
    return layout;
}

// Each part includes its first pixel but not the one at its end. In a bar of 100 pixels with
// arrows and thumb of 16 and the thumb at 42, 15 is LineUp, 16 PageUp, 42 to 57 Thumb, 58 PageDown
// and 84 LineDown.
Part part_at(const Layout& layout, int along) {
    if (along < 0 || along >= layout.length) return Part::None;
    if (along < layout.shaft_start()) return Part::LineUp;
    if (along >= layout.shaft_end()) return Part::LineDown;
    // Without a thumb, thumb_start is 0 and the tests below would call the whole shaft PageDown.
    if (layout.thumb_size == 0) return Part::None;
    if (along < layout.thumb_start) return Part::PageUp;
    if (along < layout.thumb_start + layout.thumb_size) return Part::Thumb;
    return Part::PageDown;
}

// The reverse of the way layout_of places the thumb. With arrows of 16, 52 pixels of play and
// range 0..100, a thumb at 43 is 27 pixels into the shaft, and (2700 + 26) / 52 gives position 52.
int16_t position_at(const Layout& layout, int min, int max, int thumb_start) {
    const int track = layout.track();
    if (track <= 0 || max <= min) return static_cast<int16_t>(min);
    // A thumb dragged past an end of the shaft counts as being at that end, so the result is min
    // or max.
    const int offset = std::clamp(thumb_start - layout.shaft_start(), 0, track);
    // Rounded to the nearest position.
    const long position = min + (static_cast<long>(offset) * (max - min) + track / 2) / track;
    return static_cast<int16_t>(std::clamp<long>(position, min, max));
}

bool is_vertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// The client rectangle starts at 0,0, so its right and bottom are the sizes. `pos` is passed apart
// from `state` so that paint can show a dragged thumb at track_pos while state.pos stays as it
// was.
Layout window_layout(HWND hwnd, const ScrollState& state, int pos) {
    RECT client;
    GetClientRect(hwnd, &client);
    const bool vertical = is_vertical(hwnd);
    return layout_of(vertical ? client.bottom : client.right, vertical ? client.right : client.bottom, state.min,
                     state.max, pos);
}

void paint(HWND hwnd, const ScrollState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    const bool vertical = is_vertical(hwnd);
    const bool tracking = state.pressed == Part::Thumb;
    const Layout layout = window_layout(hwnd, state, tracking ? state.track_pos : state.pos);
    const int t = layout.thickness;
    const RECT whole = to_rect(along_rect(vertical, t, 0, layout.length));
    FillRect(hdc, &whole, control_colours(hwnd, hdc, CTLCOLOR_SCROLLBAR));
    user::outline_rect(hdc, gdi::Rect::from_win16(whole), COLOR_WINDOWFRAME);
    if (layout.arrow > 0) {
        const bool up_held = state.pressed == Part::LineUp && state.over_pressed;
        const bool down_held = state.pressed == Part::LineDown && state.over_pressed;
        draw_arrow_box(hdc, along_rect(vertical, t, 0, layout.arrow),
                       vertical ? user::ArrowDirection::Up : user::ArrowDirection::Left, up_held);
        draw_arrow_box(hdc, along_rect(vertical, t, layout.shaft_end(), layout.length),
                       vertical ? user::ArrowDirection::Down : user::ArrowDirection::Right, down_held);
    }
    if (layout.thumb_size > 0) {
        const bool page_held = (state.pressed == Part::PageUp || state.pressed == Part::PageDown) && state.over_pressed;
        if (page_held) {
            const gdi::Rect page =
                state.pressed == Part::PageUp
                    ? along_rect(vertical, t, layout.shaft_start(), layout.thumb_start)
                    : along_rect(vertical, t, layout.thumb_start + layout.thumb_size, layout.shaft_end());
            // DSTINVERT flips what is already drawn, so the shaft must be filled before this. The
            // inset of one pixel spares the outline along both sides.
            const gdi::Rect inside = vertical ? gdi::Rect{1, page.top, t - 1, page.bottom}
                                              : gdi::Rect{page.left, 1, page.right, t - 1};
            PatBlt(hdc, static_cast<int16_t>(inside.left), static_cast<int16_t>(inside.top),
                   static_cast<int16_t>(inside.width()), static_cast<int16_t>(inside.height()), DSTINVERT);
        }
        const gdi::Rect thumb = along_rect(vertical, t, layout.thumb_start, layout.thumb_start + layout.thumb_size);
        draw_box(hdc, thumb, false);
        if (state.focus) {
            draw_focus_rect(hdc, to_rect({thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3}),
                            GetSysColor(COLOR_BTNTEXT));
        }
    } else if (state.focus && layout.shaft_end() - layout.shaft_start() > 4) {
        // There is no thumb to carry the focus mark, so it goes into the shaft. More than 4 pixels
        // are needed for the inset of 2 at each end to leave something to draw.
        const gdi::Rect shaft = along_rect(vertical, t, layout.shaft_start(), layout.shaft_end());
        draw_focus_rect(hdc, to_rect({shaft.left + 2, shaft.top + 2, shaft.right - 2, shaft.bottom - 2}),
                        GetSysColor(COLOR_WINDOWFRAME));
    }
    EndPaint(hwnd, &ps);
}

}  // namespace dialog::scrollbar
