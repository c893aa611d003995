// Lines, rectangles, ellipses, rectangle fills and single pixels.
#include "platform/gdi/dc.h"
#include "platform/gdi/fill_rects.h"
#include "platform/gdi/raster.h"

using namespace gdi;

namespace {

// Draws in a DC and reads single pixels back. A drawing call typically looks the DC up, maps
// logical coordinates to the surface, turns the pen or brush into ink, hands the DC's draw target
// to the display driver and then reports the touched area through note_drawn. MoveTo and LineTo
// share the DC's current position, which is kept in logical coordinates and returned packed, x in
// the low word and y in the high word.
DWORD pack_point(int x, int y) { return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

FrameStyle frame_style(const DeviceContext& dc) {
    FrameStyle style;
    style.has_pen = !dc.pen().is_null();
    // The pen's width is logical, so the same pen can come out wider or thinner when the mapping
    // changes.
    style.pen_width = dc.mapping().width_to_device(dc.pen().width());
    style.inside_frame = dc.pen().style() == PS_INSIDEFRAME;
    style.pen = dc.pen_ink();
    style.has_brush = !dc.brush().is_null();
    style.brush = dc.brush_ink();
    return style;
}

enum class Shape { Rectangle, Ellipse };

// The common path of Rectangle and Ellipse, which differ only in the driver function chosen.
// Success includes the cases where nothing is drawn.
BOOL draw_frame_shape(HDC hDC, int left, int top, int right, int bottom, Shape shape) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return FALSE;
    const Rect box = dc->to_surface(left, top, right, bottom);
    // A box of no width or height draws nothing, as in Windows.
    if (box.is_empty()) return TRUE;
    const FrameStyle style = frame_style(*dc);
    // With neither pen nor brush no pixel changes, so note_drawn is skipped too.
    if (!style.has_pen && !style.has_brush) return TRUE;
    const DisplayDriver& driver = display_driver();
    (shape == Shape::Rectangle ? driver.rectangle : driver.ellipse)(dc->draw_target(), box, style);
    dc->note_drawn(frame_bounds(box, style));
    return TRUE;
}

// Swaps the red and blue bytes: 0x112233 becomes 0x332211, since a COLORREF keeps red in the
// lowest byte.
uint32_t to_colorref(uint32_t xrgb) { return RGB((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF); }

}  // namespace

DWORD MoveTo(HDC hDC, int16_t x, int16_t y) {
    DeviceContext* dc = lookup_dc(hDC);
    // This 0 looks the same as a previous position of (0, 0).
    if (dc == nullptr) return 0;
    const DWORD old = pack_point(dc->position.x, dc->position.y);
    dc->move_to(x, y);
    return old;
}

DWORD GetCurrentPosition(HDC hDC) {
    const DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? pack_point(dc->position.x, dc->position.y) : 0;
}

BOOL LineTo(HDC hDC, int16_t x, int16_t y) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return FALSE;
    const DeviceContext::LineState& state = dc->line_state();
    // The start has to be mapped before move_to replaces the current position.
    const Point a = dc->line_point(state, dc->position.x, dc->position.y);
    const Point b = dc->line_point(state, x, y);
    // The position moves even if no line is drawn, so the next LineTo starts from here either way.
    dc->move_to(x, y);
    if (!state.draws || a == b) return TRUE;
    const DrawTarget target = dc->draw_target();
    display_driver().line(target, a, b, state.width, dc->pen_ink());
    dc->note_drawn(line_bounds(a, b, state.width), target.clip);
    return TRUE;
}

BOOL Rectangle(HDC hDC, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return draw_frame_shape(hDC, left, top, right, bottom, Shape::Rectangle);
}

BOOL Ellipse(HDC hDC, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return draw_frame_shape(hDC, left, top, right, bottom, Shape::Ellipse);
}

int16_t FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush) {
    // 0 for a bad DC, brush or rectangle; an empty rectangle fills nothing.
    return gdi::fill_rects(hDC, lpRect, 1, hBrush) ? 1 : 0;
}

BOOL PatBlt(HDC hDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, DWORD dwRop) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return FALSE;
    // Only operations that come down to a ROP2 of brush and destination are done here; others
    // fail.
    const std::optional<int> rop2 = rop3_to_rop2(dwRop);
    if (!rop2) return FALSE;
    const Rect rect = dc->to_surface(x, y, x + nWidth, y + nHeight);
    // With the null brush an operation that reads the brush leaves the screen alone.
    const bool uses_brush = !(make_paint(*rop2, 0).and_mask == make_paint(*rop2, kColourBits).and_mask &&
                              make_paint(*rop2, 0).xor_mask == make_paint(*rop2, kColourBits).xor_mask);
    // The brush matters if the masks for ink 0 and ink kColourBits differ. They agree for
    // BLACKNESS and DSTINVERT, which therefore run even with the null brush; for PATCOPY they
    // differ and the call ends here.
    if (uses_brush && dc->brush().is_null()) return TRUE;
    // The brush by the operation's ROP2, whatever the DC's mode.
    const Ink ink{*rop2, dc->resolve(dc->brush().colour())};
    display_driver().fill_rect(dc->draw_target(), rect, ink);
    dc->note_drawn(rect);
    return TRUE;
}

COLORREF GetPixel(HDC hDC, int16_t x, int16_t y) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return CLR_INVALID;
    const Point p = dc->to_surface(x, y);
    // Checked before reading, so a pixel outside the clip region is reported as invalid and its
    // surface content is not returned.
    if (!dc->clip().contains(p.x, p.y)) return CLR_INVALID;
    uint32_t pixel = 0;
    display_driver().read_pixels(dc->target_surface(), {p.x, p.y, p.x + 1, p.y + 1}, &pixel, 1);
    return to_colorref(pixel);
}

COLORREF SetPixel(HDC hDC, int16_t x, int16_t y, COLORREF crColor) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return CLR_INVALID;
    const Point p = dc->to_surface(x, y);
    if (!dc->clip().contains(p.x, p.y)) {
        dc->note_drawn({p.x, p.y, p.x + 1, p.y + 1});  // hidden by a window in front: it counts as drawn
        return CLR_INVALID;
    }
    // R2_COPYPEN makes the pixel replace what is there, whatever drawing mode the DC has.
    const Ink ink{R2_COPYPEN, dc->resolve(crColor)};
    display_driver().plot(dc->draw_target(), p, ink);
    dc->note_drawn({p.x, p.y, p.x + 1, p.y + 1});
    // The colour as resolved for this DC, which can differ from crColor.
    return to_colorref(ink.pixel);
}
