// The looks of BUTTON in Windows 3.0.
//
// - Push buttons: a black frame with its corners cut off (twice as thick on
//   the default button), a raised bevel on the face, the text centred with
//   its mnemonic underlined, a dotted rectangle around the text while the
//   button has the focus, and a sunken face while it is pressed.
// - Check boxes and radio buttons: a square (with a cross when checked, grey
//   when indeterminate) or a circle (with a dot when checked) beside the
//   text; the outline doubles while pressed; the focus dots the text.
// - Group boxes: a black frame whose top line runs through the middle of the
//   text, which is set into it at the left.
// - Owner-drawn buttons: whatever the parent draws for WM_DRAWITEM.
#include <algorithm>
#include <array>
#include <span>

#include "platform/gdi/fill_rects.h"
#include "platform/dialog/button.h"

namespace dialog::button {

namespace {

// The look, in pixels.
constexpr int16_t kFrameWidth = 1;
constexpr int16_t kDefaultFrameWidth = 2;
constexpr int16_t kBevelWidth = 2;
constexpr int16_t kPressedShift = 2;  // the text moves right and down while pressed
constexpr int16_t kCheckTextGap = 4;  // between the box and the text
constexpr WORD kPushTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr WORD kCheckTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

RECT rect_of(int left, int top, int right, int bottom) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

void fill(HDC hdc, int left, int top, int right, int bottom, int16_t colour_index) {
    fill_colour(hdc, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom), colour_index);
}

// Rectangles of one colour (a system colour, or white) filled in order in one call.
void fill_all(HDC hdc, std::span<const RECT> rects, int16_t colour_index) {
    gdi::fill_rects(hdc, rects.data(), static_cast<int>(rects.size()), system_colour_brush(colour_index));
}
void fill_all_white(HDC hdc, std::span<const RECT> rects) {
    gdi::fill_rects(hdc, rects.data(), static_cast<int>(rects.size()),
                    static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Ring i (from the outside) of a frame inside `r`: top, bottom, left and
// right, without the ring's four corner pixels when `cut_corners`.
std::array<RECT, 4> frame_ring(const RECT& r, int i, bool cut_corners) {
    const int cut = cut_corners ? 1 : 0;
    return {rect_of(r.left + i + cut, r.top + i, r.right - i - cut, r.top + i + 1),
            rect_of(r.left + i + cut, r.bottom - 1 - i, r.right - i - cut, r.bottom - i),
            rect_of(r.left + i, r.top + i + cut, r.left + i + 1, r.bottom - i - cut),
            rect_of(r.right - 1 - i, r.top + i + cut, r.right - i, r.bottom - i - cut)};
}

// The button's font selected into the DC for its lifetime.
class ButtonFont {
public:
    ButtonFont(HWND hwnd, HDC hdc) : m_hdc(hdc) {
        const auto font = static_cast<HFONT>(GetWindowWord(hwnd, kFontIndex));
        m_old = font != 0 ? SelectObject(hdc, font) : 0;
    }
    ~ButtonFont() {
        if (m_old != 0) SelectObject(m_hdc, m_old);
    }
    ButtonFont(const ButtonFont&) = delete;
    ButtonFont& operator=(const ButtonFont&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// The text in `area` with `format`, in the button text colour (grey while
// disabled), and the dotted focus rectangle around the text itself.
void draw_label(HWND hwnd, HDC hdc, const RECT& area, WORD format, bool focus, COLORREF enabled_colour) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(hwnd) ? enabled_colour : GetSysColor(COLOR_GRAYTEXT));
    const WindowText text(hwnd);
    const int16_t length = text.length();
    RECT draw_rect = area;
    DrawText(hdc, text.c_str(), length, &draw_rect, format);
    if (!focus || length == 0) return;
    RECT extent = {0, 0, 0, 0};
    DrawText(hdc, text.c_str(), length, &extent, static_cast<WORD>(format | DT_CALCRECT));
    const int tw = extent.right - extent.left, th = extent.bottom - extent.top;
    const int x = (format & DT_CENTER) ? area.left + (area.right - area.left - tw) / 2 : area.left;
    const int y = area.top + (area.bottom - area.top - th) / 2;
    RECT focus_rect = rect_of(x - 1, y, x + tw + 1, y + th);
    IntersectRect(&focus_rect, &focus_rect, &area);
    draw_focus_rect(hdc, focus_rect, GetSysColor(COLOR_BTNTEXT));
}

// The black frame: the outer ring without its four corner pixels, further
// rings whole.
void draw_push_frame(HDC hdc, int w, int h, int width) {
    const RECT outer = rect_of(0, 0, w, h);
    for (int i = 0; i < width; ++i) fill_all(hdc, frame_ring(outer, i, i == 0), COLOR_WINDOWFRAME);
}

// The raised bevel inside `face`: white along the top and left (there is no
// system colour for it), shadow along the bottom and right, meeting on the
// diagonals.
void draw_raised_bevel(HDC hdc, const RECT& face) {
    // Ring by ring, white then shadow: on a face too small for the bevel
    // the later rectangles cover the earlier ones.
    for (int i = 0; i < kBevelWidth; ++i) {
        fill_all_white(hdc, std::array{rect_of(face.left, face.top + i, face.right - 1 - i, face.top + i + 1),
                                       rect_of(face.left + i, face.top, face.left + i + 1, face.bottom - 1 - i)});
        fill_all(hdc,
                 std::array{rect_of(face.left + 1 + i, face.bottom - 1 - i, face.right, face.bottom - i),
                            rect_of(face.right - 1 - i, face.top + 1 + i, face.right - i, face.bottom)},
                 COLOR_BTNSHADOW);
    }
}

void outline(HDC hdc, const RECT& r, int width) {
    for (int i = 0; i < width; ++i) fill_all(hdc, frame_ring(r, i, false), COLOR_WINDOWFRAME);
}

void draw_check_box(HDC hdc, const RECT& box, WORD state) {
    const int width = (state & kPressed) ? 2 : 1;
    fill(hdc, box.left, box.top, box.right, box.bottom, check_of(state) == BST_INDETERMINATE ? COLOR_BTNFACE
                                                                                            : COLOR_WINDOW);
    outline(hdc, box, width);
    if (check_of(state) != BST_CHECKED) return;
    const HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveTo(hdc, static_cast<int16_t>(box.left + width), static_cast<int16_t>(box.top + width));
    LineTo(hdc, static_cast<int16_t>(box.right - width), static_cast<int16_t>(box.bottom - width));
    MoveTo(hdc, static_cast<int16_t>(box.right - 1 - width), static_cast<int16_t>(box.top + width));
    LineTo(hdc, static_cast<int16_t>(box.left - 1 + width), static_cast<int16_t>(box.bottom - width));
    SelectObject(hdc, old_pen);
}

void draw_radio(HDC hdc, const RECT& box, WORD state) {
    const HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    const HGDIOBJ old_brush = SelectObject(hdc, system_colour_brush(COLOR_WINDOW));
    Ellipse(hdc, box.left, box.top, box.right, box.bottom);
    if (state & kPressed) {
        SelectObject(hdc, GetStockObject(NULL_BRUSH));
        Ellipse(hdc, static_cast<int16_t>(box.left + 1), static_cast<int16_t>(box.top + 1),
                static_cast<int16_t>(box.right - 1), static_cast<int16_t>(box.bottom - 1));
    }
    if (check_of(state) == BST_CHECKED) {
        const int16_t inset = static_cast<int16_t>((box.right - box.left) / 4 + 1);
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        Ellipse(hdc, static_cast<int16_t>(box.left + inset), static_cast<int16_t>(box.top + inset),
                static_cast<int16_t>(box.right - inset), static_cast<int16_t>(box.bottom - inset));
    }
    SelectObject(hdc, old_brush);
    SelectObject(hdc, old_pen);
}

TEXTMETRIC metrics_of(HDC hdc) {
    TEXTMETRIC metrics = {};
    GetTextMetrics(hdc, &metrics);
    return metrics;
}

// Where a group box's text goes: a character's width in from the left.
RECT group_text_rect(HWND hwnd, HDC hdc) {
    const WindowText text(hwnd);
    const TEXTMETRIC metrics = metrics_of(hdc);
    RECT extent = {0, 0, 0, 0};
    if (!text.empty()) {
        DrawText(hdc, text.c_str(), text.length(), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    }
    const int left = metrics.tmAveCharWidth;
    return rect_of(left, 0, left + extent.right - extent.left, metrics.tmHeight);
}

}  // namespace

void paint_push(HWND hwnd, HDC hdc, WORD state, bool is_default) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    FillRect(hdc, &client, control_colours(hwnd, hdc, CTLCOLOR_BTN));  // shows in the cut corners
    const int frame = is_default ? kDefaultFrameWidth : kFrameWidth;
    if (w <= 2 * frame || h <= 2 * frame) return;
    draw_push_frame(hdc, w, h, frame);
    const RECT face = rect_of(frame, frame, w - frame, h - frame);
    FillRect(hdc, &face, system_colour_brush(COLOR_BTNFACE));
    RECT text_rect = face;
    InflateRect(&text_rect, -kBevelWidth, -kBevelWidth);
    if (state & kPressed) {
        fill(hdc, face.left, face.top, face.right, face.top + 1, COLOR_BTNSHADOW);
        fill(hdc, face.left, face.top, face.left + 1, face.bottom, COLOR_BTNSHADOW);
        OffsetRect(&text_rect, kPressedShift, kPressedShift);
        IntersectRect(&text_rect, &text_rect, &face);
    } else {
        draw_raised_bevel(hdc, face);
    }
    const ButtonFont font(hwnd, hdc);
    draw_label(hwnd, hdc, text_rect, kPushTextFormat, (state & kFocus) != 0, GetSysColor(COLOR_BTNTEXT));
}

void paint_check(HWND hwnd, HDC hdc, WORD state, bool radio) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH background = control_colours(hwnd, hdc, CTLCOLOR_BTN);
    const COLORREF text_colour = GetTextColor(hdc);
    FillRect(hdc, &client, background);
    const ButtonFont font(hwnd, hdc);
    // The box is three quarters of the text's height, and no taller than the button.
    const int side = std::min<int>(metrics_of(hdc).tmHeight * 3 / 4, client.bottom);
    if (side <= 2) return;
    const bool text_left = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
    const int box_left = text_left ? client.right - side : 0;
    const int box_top = (client.bottom - side) / 2;
    const RECT box = rect_of(box_left, box_top, box_left + side, box_top + side);
    if (radio) {
        draw_radio(hdc, box, state);
    } else {
        draw_check_box(hdc, box, state);
    }
    const RECT text_area = text_left ? rect_of(0, 0, client.right - side - kCheckTextGap, client.bottom)
                                     : rect_of(side + kCheckTextGap, 0, client.right, client.bottom);
    draw_label(hwnd, hdc, text_area, kCheckTextFormat, (state & kFocus) != 0, text_colour);
}

void paint_group(HWND hwnd, HDC hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH background = control_colours(hwnd, hdc, CTLCOLOR_BTN);
    const COLORREF text_colour = GetTextColor(hdc);
    const ButtonFont font(hwnd, hdc);
    const RECT text = group_text_rect(hwnd, hdc);
    // Only the frame and the text: the controls inside show through.
    const int top = std::min<int>(text.bottom / 2, client.bottom - 1);
    outline(hdc, rect_of(0, top, client.right, client.bottom), 1);
    if (text.right <= text.left) return;
    FillRect(hdc, &text, background);
    RECT draw_rect = text;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(hwnd) ? text_colour : GetSysColor(COLOR_GRAYTEXT));
    const WindowText label(hwnd);
    DrawText(hdc, label.c_str(), label.length(), &draw_rect, DT_LEFT | DT_SINGLELINE);
}

void erase_group_text(HWND hwnd) {
    const HDC hdc = GetDC(hwnd);
    if (hdc == 0) return;
    const HBRUSH background = control_colours(hwnd, hdc, CTLCOLOR_BTN);
    {
        const ButtonFont font(hwnd, hdc);
        const RECT text = group_text_rect(hwnd, hdc);
        FillRect(hdc, &text, background);
    }
    ReleaseDC(hwnd, hdc);
}

void send_draw_item(HWND hwnd, HDC hdc, UINT action, WORD state) {
    const HWND parent = GetParent(hwnd);
    if (parent == 0) return;
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    item.itemState = static_cast<UINT>(((state & kPressed) ? ODS_SELECTED : 0) | ((state & kFocus) ? ODS_FOCUS : 0) |
                                       (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace dialog::button
