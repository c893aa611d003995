// The dotted focus rectangle: every other pixel of the outline, counted
// from its top-left corner, in one colour.
//
// Walked around the outline, the dots keep their rhythm at the corners; so
// the dot at (x, y) is set where (x - left) + (y - top) is even, as on a
// checkerboard laid at the corner. Each side is copied from a strip of such
// a board through a brush of the colour (the brush where the strip is
// white, the screen where it is black): a few calls instead of one a dot.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/dialog/controls.h"

namespace dialog {

namespace {

constexpr int kStrip = 128;  // the strips' length: even, so each piece starts on a set dot

// DSPDxax: dest ^ (source & (brush ^ dest)), the brush where the source is
// white and the screen where it is black.
constexpr DWORD kBrushWhereWhite = 0x00E20746;

// Monochrome rows are word aligned; the leftmost pixel is a byte's top bit.
// The row strip: two rows of kStrip pixels, white where x + y is even.
constexpr std::array<uint8_t, 2 * kStrip / 8> make_row_strip() {
    std::array<uint8_t, 2 * kStrip / 8> bits{};
    for (int i = 0; i < kStrip / 8; ++i) {
        bits[i] = 0xAA;
        bits[kStrip / 8 + i] = 0x55;
    }
    return bits;
}
// The column strip: kStrip rows of two pixels (a word each).
constexpr std::array<uint8_t, 2 * kStrip> make_column_strip() {
    std::array<uint8_t, 2 * kStrip> bits{};
    for (int y = 0; y < kStrip; ++y) bits[2 * y] = y % 2 == 0 ? 0x80 : 0x40;
    return bits;
}
constexpr auto kRowStrip = make_row_strip();
constexpr auto kColumnStrip = make_column_strip();

// A side from (x, y), `length` pixels along a row or down a column, copied
// from the strip selected into `strip` a piece at a time; the strip's
// pixel (0, 0) lies on a set dot.
void copy_dots(HDC hdc, HDC strip, const RECT& rect, int x, int y, int length, bool along_row) {
    for (int done = 0; done < length;) {
        const int px = along_row ? x + done : x, py = along_row ? y : y + done;
        const int phase = ((px - rect.left) + (py - rect.top)) % 2;  // 0 on a set dot
        const int piece = std::min(kStrip - phase, length - done);
        if (along_row) {
            BitBlt(hdc, static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<int16_t>(piece), 1, strip,
                   static_cast<int16_t>(phase), 0, kBrushWhereWhite);
        } else {
            BitBlt(hdc, static_cast<int16_t>(px), static_cast<int16_t>(py), 1, static_cast<int16_t>(piece), strip, 0,
                   static_cast<int16_t>(phase), kBrushWhereWhite);
        }
        done += piece;
    }
}

}  // namespace

void draw_focus_rect(HDC hdc, const RECT& rect, COLORREF colour) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // A single pixel is no outline to walk: nothing is dotted.
    if (width < 1 || height < 1 || (width == 1 && height == 1)) return;
    const HBITMAP rows = CreateBitmap(kStrip, 2, 1, 1, kRowStrip.data());
    const HBITMAP columns = CreateBitmap(2, kStrip, 1, 1, kColumnStrip.data());
    const HDC strip = CreateCompatibleDC(hdc);
    const HBRUSH brush = CreateSolidBrush(colour);
    if (rows != 0 && columns != 0 && strip != 0 && brush != 0) {
        const HGDIOBJ old_bitmap = SelectObject(strip, rows);
        const HGDIOBJ old_brush = SelectObject(hdc, brush);
        // The strips' white comes through as white and their black as black.
        const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
        const COLORREF background = SetBkColor(hdc, RGB(0xFF, 0xFF, 0xFF));
        // The top and bottom rows whole, the sides between them.
        copy_dots(hdc, strip, rect, rect.left, rect.top, width, true);
        if (height > 1) copy_dots(hdc, strip, rect, rect.left, rect.bottom - 1, width, true);
        if (height > 2) {
            SelectObject(strip, columns);
            copy_dots(hdc, strip, rect, rect.left, rect.top + 1, height - 2, false);
            if (width > 1) copy_dots(hdc, strip, rect, rect.right - 1, rect.top + 1, height - 2, false);
        }
        SetTextColor(hdc, text);
        SetBkColor(hdc, background);
        SelectObject(hdc, old_brush);
        SelectObject(strip, old_bitmap);
    }
    if (brush != 0) DeleteObject(brush);
    if (strip != 0) DeleteDC(strip);
    if (columns != 0) DeleteObject(columns);
    if (rows != 0) DeleteObject(rows);
}

}  // namespace dialog
