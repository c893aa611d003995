// Painting the help window: the button bar, the document and the scroll
// bar. Only stock brushes are used, apart from the links' underline brush,
// which lives for one paint.
#include "platform/api/gdi.h"
#include "platform/help/help_session.h"
#include "platform/help/help_window.h"

namespace help {
namespace {

// Draws the window from a Frame and session().view, changing neither. The button bar comes first,
// then the document, then the scroll bar. The document is clipped to the text area and shifted by
// the scroll offset, and its clip is removed before the scroll bar is drawn. Nearly all shapes,
// from box edges to link underlines, are rectangles painted by fill.
constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr COLORREF kLinkColour = RGB(0, 128, 0);
constexpr COLORREF kNoticeColour = RGB(128, 0, 0);
constexpr COLORREF kGreyTextColour = RGB(128, 128, 128);

// Right and bottom are exclusive, as FillRect takes them, so a one-pixel line is passed as top and
// top + 1. The values are narrowed to the 16-bit fields of RECT.
void fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush) {
    RECT rc{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
    FillRect(hdc, &rc, brush);
}

// Stock objects belong to the system, so callers need not delete what they get.
HBRUSH stock(int16_t index) { return static_cast<HBRUSH>(GetStockObject(index)); }

// A box standing out of the surface, as buttons and the scroll bar's parts
// do: black outline, light edges above and left, shadow below and right.
void draw_raised_box(HDC hdc, const RECT& r, bool pressed) {
    fill(hdc, r.left, r.top, r.right, r.bottom, stock(BLACK_BRUSH));
    // Painted one pixel inside the black box, which leaves the outline standing.
    fill(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, stock(LTGRAY_BRUSH));
    if (pressed) {
        // A held button has shadow above and left and no light edge, so it looks sunk in.
        fill(hdc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, stock(GRAY_BRUSH));
        fill(hdc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, stock(GRAY_BRUSH));
        return;
    }
    fill(hdc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, stock(WHITE_BRUSH));
    fill(hdc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, stock(WHITE_BRUSH));
    // The shadow is two pixels thick and drawn after the light edges, so it covers them where they
    // meet.
    fill(hdc, r.left + 1, r.bottom - 3, r.right - 1, r.bottom - 1, stock(GRAY_BRUSH));
    fill(hdc, r.right - 3, r.top + 1, r.right - 1, r.bottom - 1, stock(GRAY_BRUSH));
}

void draw_button_bar(HDC hdc, const Frame& frame) {
    const RECT& bar = frame.bar;
    fill(hdc, bar.left, bar.top, bar.right, bar.bottom - 1, stock(LTGRAY_BRUSH));
    // The bar's last pixel row is the line that parts it from the document.
    fill(hdc, bar.left, bar.bottom - 1, bar.right, bar.bottom, stock(BLACK_BRUSH));
    const View& view = session().view;
    for (int i = 0; i < kButtonCount; ++i) {
        // Needs both: when the mouse slides off a held button, the button pops up although the
        // press is still on.
        const bool pressed = view.pressed_button == i && view.pressed_inside;
        draw_raised_box(hdc, frame.buttons[i], pressed);
        RECT text = frame.buttons[i];
        // The caption moves down and right with the sunken face.
        if (pressed) OffsetRect(&text, 1, 1);
        SetTextColor(hdc, button_enabled(i) ? kTextColour : kGreyTextColour);
        DrawText(hdc, button_text(i), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// A small black triangle in the middle of an arrow box.
void draw_arrow(HDC hdc, const RECT& box, bool up) {
    const int centre = (box.left + box.right) / 2;
    const int top = (box.top + box.bottom) / 2 - 2;
    for (int row = 0; row < 4; ++row) {
        // Each row is 2 * half + 1 pixels wide: 1, 3, 5, 7 from the top for the up arrow, and the
        // reverse for the down arrow.
        const int half = up ? row : 3 - row;
        fill(hdc, centre - half, top + row, centre + half + 1, top + row + 1, stock(BLACK_BRUSH));
    }
}

void draw_scroll_bar(HDC hdc, const Frame& frame) {
    const RECT& bar = frame.scroll_bar;
    if (IsRectEmpty(&bar)) return;
    fill(hdc, bar.left, bar.top, bar.right, bar.bottom, stock(LTGRAY_BRUSH));
    fill(hdc, bar.left, bar.top, bar.left + 1, bar.bottom, stock(BLACK_BRUSH));
    const RECT up{bar.left, bar.top, bar.right, static_cast<int16_t>(bar.top + kScrollBarWidth)};
    const RECT down{bar.left, static_cast<int16_t>(bar.bottom - kScrollBarWidth), bar.right, bar.bottom};
    draw_raised_box(hdc, up, false);
    draw_arrow(hdc, up, true);
    draw_raised_box(hdc, down, false);
    draw_arrow(hdc, down, false);
    // An empty thumb rectangle leaves the bar with its arrows only.
    const RECT thumb = thumb_rect(frame);
    if (!IsRectEmpty(&thumb)) draw_raised_box(hdc, thumb, false);
}

// Every other pixel of a rectangle's outline, as a focus rectangle is drawn.
void draw_dotted_rect(HDC hdc, const RECT& r, COLORREF colour) {
    for (int x = r.left; x < r.right; x += 2) {
        // The right and bottom edges lie outside the rectangle, so the last column and row are one
        // less.
        SetPixel(hdc, static_cast<int16_t>(x), r.top, colour);
        SetPixel(hdc, static_cast<int16_t>(x), static_cast<int16_t>(r.bottom - 1), colour);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, static_cast<int16_t>(y), colour);
        SetPixel(hdc, static_cast<int16_t>(r.right - 1), static_cast<int16_t>(y), colour);
    }
}

COLORREF colour_of(LineStyle style) {
    switch (style) {
        case LineStyle::Notice: return kNoticeColour;
        case LineStyle::Link: return kLinkColour;
        case LineStyle::Title:
        case LineStyle::Body: break;
    }
    return kTextColour;
}

void draw_document(HDC hdc, const Frame& frame) {
    const RECT& area = frame.text;
    // Filled before the test for a file, so the area is white even when no file is held.
    fill(hdc, area.left, area.top, area.right, area.bottom, stock(WHITE_BRUSH));
    const View& view = session().view;
    if (!session().file) return;
    HRGN clip = CreateRectRgnIndirect(&area);
    SelectClipRgn(hdc, clip);
    // SelectClipRgn works with a copy of the region, so this one can go at once.
    DeleteObject(clip);

    // The default margin and indent place the rule and the bullets here, so they must agree with
    // the metrics the layout was made with.
    const LayoutMetrics metrics;
    const int x0 = area.left;
    // Where document y 0 falls in the window: area top 30 and scroll 100 give -70, so a line at
    // 120 is drawn at 50.
    const int y0 = area.top - view.scroll;
    const TopicLayout& layout = view.layout;
    fill(hdc, x0 + metrics.margin, y0 + layout.rule_y, area.right - metrics.margin, y0 + layout.rule_y + 1,
         stock(GRAY_BRUSH));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    HBRUSH underline = CreateSolidBrush(kLinkColour);
    for (const LaidLine& line : layout.lines) {
        const int y = y0 + line.y;
        // Skips lines wholly outside the area. One that is partly visible is drawn in full, and
        // the clip region cuts it.
        if (y + frame.line_height <= area.top || y >= area.bottom) continue;
        const int x = x0 + line.x;
        SetTextColor(hdc, colour_of(line.style));
        TextOut(hdc, static_cast<int16_t>(x), static_cast<int16_t>(y), line.text.c_str(),
                static_cast<int16_t>(line.text.size()));
        // The title in bold: overstruck one pixel to the right, as GDI makes
        // a bold face of a font that has none.
        if (line.style == LineStyle::Title) {
            TextOut(hdc, static_cast<int16_t>(x + 1), static_cast<int16_t>(y), line.text.c_str(),
                    static_cast<int16_t>(line.text.size()));
        }
        // Set in the indent left of the text: with margin 8 and indent 16 the text starts at 24
        // and the bullet at 10.
        if (line.bullet) TextOut(hdc, static_cast<int16_t>(x - metrics.indent + 2), static_cast<int16_t>(y), "\x95", 1);
        if (line.link < 0) continue;
        const int width = line.width;
        // One pixel high, just under the baseline: with an ascent of 13 it lies 14 pixels below
        // the line's top.
        fill(hdc, x, y + tm.tmAscent + 1, x + width, y + tm.tmAscent + 2, underline);
        // A link broken over several lines gets a dotted box around each of them, two pixels wider
        // than the text on either side.
        if (line.link == view.focus_link) {
            const RECT focus{static_cast<int16_t>(x - 2), static_cast<int16_t>(y), static_cast<int16_t>(x + width + 2),
                             static_cast<int16_t>(y + frame.line_height)};
            draw_dotted_rect(hdc, focus, kTextColour);
        }
    }
    DeleteObject(underline);
    // A null region lifts the clip; otherwise the scroll bar, drawn next, would be cut to the text
    // area.
    SelectClipRgn(hdc, 0);
}

}  // namespace

void paint_help_window(HWND, HDC hdc, const Frame& frame) {
    // Text must not paint its own background: it would leave patches on the grey buttons, and the
    // title's second pass would wipe out part of the first.
    SetBkMode(hdc, TRANSPARENT);
    draw_button_bar(hdc, frame);
    draw_document(hdc, frame);
    draw_scroll_bar(hdc, frame);
}

}  // namespace help
