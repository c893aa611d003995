// The drawing steps of the frame, menus and message boxes.
#include "platform/user/draw_helpers.h"

#include "platform/api/user.h"
#include "platform/gdi/dc_seam.h"
#include "platform/gdi/fill_rects.h"
#include "platform/user/sys_colors.h"

namespace user {
namespace {

// GDI takes 16-bit coordinates, so each edge keeps only its low 16 bits: edges must lie in -32768
// to 32767 to come through unchanged.
RECT to_win16(const gdi::Rect& r) {
    return RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                static_cast<int16_t>(r.bottom)};
}

// Black and white come from the stock brushes; other colours get a brush
// for the call.
class SolidBrush {
public:
    explicit SolidBrush(COLORREF color) {
        if (color == RGB(0, 0, 0)) {
            m_brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        } else if (color == RGB(255, 255, 255)) {
            m_brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        } else {
            m_brush = CreateSolidBrush(color);
            // Only a brush made here is deleted by the destructor; the stock ones belong to GDI
            // and stay.
            m_own = true;
        }
    }
    ~SolidBrush() {
        if (m_own) DeleteObject(m_brush);
    }
    // A copy would hold the same brush, and both destructors would delete it.
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    HBRUSH get() const { return m_brush; }

private:
    HBRUSH m_brush = 0;
    bool m_own = false;
};

}  // namespace

void fill_rect(HDC hdc, const gdi::Rect& rect, int color_index) {
    if (rect.is_empty()) return;
    RECT r = to_win16(rect);
    FillRect(hdc, &r, system_brush(color_index));
}

void fill_rects(HDC hdc, std::span<const gdi::Rect> rects, int color_index) {
    // Handed to GDI a few at a time, converted as fill_rect converts one.
    std::array<RECT, 8> batch;
    std::size_t count = 0;
    // Sends what has gathered and starts the batch afresh; with nothing gathered it makes no call,
    // so a list of empty rectangles draws nothing.
    auto flush = [&] {
        if (count != 0) gdi::fill_rects(hdc, batch.data(), static_cast<int>(count), system_brush(color_index));
        count = 0;
    };
    for (const gdi::Rect& rect : rects) {
        if (rect.is_empty()) continue;
        batch[count++] = to_win16(rect);
        // A full batch must go out at once, or the next rectangle would be written past its end.
        // Twenty non-empty rectangles go out as 8, 8 and, after the loop, 4.
        if (count == batch.size()) flush();
    }
    flush();
}

void fill_rect_rgb(HDC hdc, const gdi::Rect& rect, COLORREF color) {
    if (rect.is_empty()) return;
    const SolidBrush brush(color);
    RECT r = to_win16(rect);
    FillRect(hdc, &r, brush.get());
}

// Top and bottom run the full width, and the sides fit between them, so the corners are filled
// once. For {0, 0, 10, 8} and thickness 1 the sides are {0, 1, 1, 7} and {9, 1, 10, 7}.
std::array<gdi::Rect, 4> outline_pieces(const gdi::Rect& rect, int thickness) {
    const int t = thickness;
    return {gdi::Rect{rect.left, rect.top, rect.right, rect.top + t},
            gdi::Rect{rect.left, rect.bottom - t, rect.right, rect.bottom},
            gdi::Rect{rect.left, rect.top + t, rect.left + t, rect.bottom - t},
            gdi::Rect{rect.right - t, rect.top + t, rect.right, rect.bottom - t}};
}

void outline_rect(HDC hdc, const gdi::Rect& rect, int color_index, int thickness) {
    // The pieces of an empty rectangle need not be empty: one of no width still gives sides
    // `thickness` wide, outside it.
    if (rect.is_empty()) return;
    fill_rects(hdc, outline_pieces(rect, thickness), color_index);
}

void draw_button_face(HDC hdc, const gdi::Rect& rect, bool pressed) {
    fill_rect(hdc, rect, COLOR_BTNFACE);
    // The raised edges take three pixels each way, one of highlight and two of shadow; a smaller
    // button stays plain face.
    if (rect.width() < 3 || rect.height() < 3) return;
    if (pressed) {
        fill_rect(hdc, {rect.left, rect.top, rect.right, rect.top + 1}, COLOR_BTNSHADOW);
        fill_rect(hdc, {rect.left, rect.top, rect.left + 1, rect.bottom}, COLOR_BTNSHADOW);
        return;
    }
    // The highlight stops a pixel short of the top-right and bottom-left corners and the shadow
    // starts a pixel past them, so those two pixels keep the face colour. On a 10 by 10 button at
    // (0, 0) they are (9, 0) and (0, 9).
    fill_rect_rgb(hdc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, RGB(255, 255, 255));
    fill_rect_rgb(hdc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, RGB(255, 255, 255));
    fill_rect(hdc, {rect.left + 1, rect.bottom - 2, rect.right, rect.bottom}, COLOR_BTNSHADOW);
    fill_rect(hdc, {rect.right - 2, rect.top + 1, rect.right, rect.bottom}, COLOR_BTNSHADOW);
}

void draw_arrow(HDC hdc, int cx, int cy, int size, ArrowDirection direction, COLORREF color) {
    const SolidBrush brush(color);
    // Row i (from the tip) is 2 * i + 1 pixels long.
    for (int i = 0; i < size; ++i) {
        gdi::Rect line;
        // Puts the middle of the triangle on the centre; an even size reaches one pixel further on
        // the tip's side. Down with size 4 at (10, 10) runs from the tip, one pixel at y = 12, to
        // the base, seven pixels (x 7 to 13) at y = 9.
        int tip_offset = size / 2;
        switch (direction) {
            case ArrowDirection::Up: line = {cx - i, cy - tip_offset + i, cx + i + 1, cy - tip_offset + i + 1}; break;
            case ArrowDirection::Down: line = {cx - i, cy + tip_offset - i, cx + i + 1, cy + tip_offset - i + 1}; break;
            case ArrowDirection::Left: line = {cx - tip_offset + i, cy - i, cx - tip_offset + i + 1, cy + i + 1}; break;
            case ArrowDirection::Right: line = {cx + tip_offset - i, cy - i, cx + tip_offset - i + 1, cy + i + 1}; break;
        }
        RECT r = to_win16(line);
        FillRect(hdc, &r, brush.get());
    }
}

// The DC is left with a transparent background and this text colour; neither is put back.
void draw_mnemonic_text(HDC hdc, int x, int y, const char* text, int length, COLORREF color) {
    if (length <= 0) return;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    gdi::draw_text_with_mnemonic(hdc, static_cast<int16_t>(x), static_cast<int16_t>(y), text,
                                 static_cast<int16_t>(length));
}

int mnemonic_text_width(HDC hdc, const char* text, int length) {
    if (length <= 0) return 0;
    // The low word of the extent is the width; the height above it is dropped.
    return LOWORD(gdi::mnemonic_text_extent(hdc, text, static_cast<int16_t>(length)));
}

void draw_focus_rect(HDC hdc, const gdi::Rect& rect) {
    auto dot = [hdc](int x, int y) {
        COLORREF c = GetPixel(hdc, static_cast<int16_t>(x), static_cast<int16_t>(y));
        // GetPixel gives CLR_INVALID for a point outside the clipping region, which is no colour
        // to invert.
        if (c != CLR_INVALID) SetPixel(hdc, static_cast<int16_t>(x), static_cast<int16_t>(y), c ^ 0x00FFFFFF);
    };
    for (int x = rect.left; x < rect.right; x += 2) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    // The rows above have already done the corners, so the columns start two pixels down and stop
    // before the last row: inverting a pixel twice would bring its old colour back.
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        dot(rect.left, y);
        dot(rect.right - 1, y);
    }
}

}  // namespace user
