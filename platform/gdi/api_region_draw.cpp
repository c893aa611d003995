// Painting regions, and the clip region of a DC.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/region_shapes.h"

using namespace gdi;

namespace {

const Region* find_region(HRGN handle) {
    const RegionObject* object = kernel::handle_get<RegionObject>(handle);
    return object != nullptr ? &object->region() : nullptr;
}

// Puts `ink` on every pixel of `area` (surface coordinates) the DC may touch.
// The fill is the area itself handed to the target as its clip, so each of
// its rectangles goes to the kernels whole.
void paint_area(DeviceContext& dc, const Region& area, const Ink& ink) {
    const Region clipped = area.intersected(dc.clip());
    display_driver().fill_clip(DrawTarget{dc.target_surface(), clipped}, ink);
    dc.note_drawn(area.bounds());
}

// Fills with a brush as FillRect does: the colour stored, the ROP2 mode ignored.
BOOL fill_region(DeviceContext* dc, const Region* region, const Brush* brush) {
    if (dc == nullptr || region == nullptr || brush == nullptr) return FALSE;
    if (!brush->is_null()) paint_area(*dc, dc->to_surface(*region), Ink{R2_COPYPEN, dc->resolve(brush->colour())});
    return TRUE;
}

// A FrameRgn stroke size in pixels; 0 stays 0 (no stroke on those sides).
int stroke_to_device(int length, int viewport_ext, int window_ext) {
    if (length == 0) return 0;
    const int64_t pixels = std::llabs(mul_div_round(length, viewport_ext, window_ext));
    return static_cast<int>(std::clamp<int64_t>(pixels, 1, 0x7FFF));
}

int16_t clamp16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

BOOL FillRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush) {
    return fill_region(lookup_dc(hDC), find_region(hRgn), kernel::handle_get<Brush>(hBrush));
}

BOOL PaintRgn(HDC hDC, HRGN hRgn) {
    DeviceContext* dc = lookup_dc(hDC);
    return fill_region(dc, find_region(hRgn), dc != nullptr ? &dc->brush() : nullptr);
}

BOOL FrameRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush, int16_t nWidth, int16_t nHeight) {
    DeviceContext* dc = lookup_dc(hDC);
    const Region* region = find_region(hRgn);
    const Brush* brush = kernel::handle_get<Brush>(hBrush);
    if (dc == nullptr || region == nullptr || brush == nullptr) return FALSE;
    if (brush->is_null()) return TRUE;
    const Mapping& m = dc->mapping();
    const int width = stroke_to_device(nWidth, m.viewport_ext.x, m.window_ext.x);
    const int height = stroke_to_device(nHeight, m.viewport_ext.y, m.window_ext.y);
    paint_area(*dc, border_region(dc->to_surface(*region), width, height),
               Ink{R2_COPYPEN, dc->resolve(brush->colour())});
    return TRUE;
}

BOOL InvertRgn(HDC hDC, HRGN hRgn) {
    DeviceContext* dc = lookup_dc(hDC);
    const Region* region = find_region(hRgn);
    if (dc == nullptr || region == nullptr) return FALSE;
    paint_area(*dc, dc->to_surface(*region), Ink{R2_NOT, 0});
    return TRUE;
}

int16_t SelectClipRgn(HDC hDC, HRGN hRgn) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return ERROR;
    if (hRgn == 0) {
        dc->set_clip_region(std::nullopt);
    } else {
        const Region* region = find_region(hRgn);
        if (region == nullptr) return ERROR;
        dc->set_clip_region(*region);
    }
    return region_type(dc->clip());
}

int16_t GetClipBox(HDC hDC, LPRECT lpRect) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || lpRect == nullptr) return ERROR;
    const Region& clip = dc->clip();
    *lpRect = RECT{0, 0, 0, 0};
    if (!clip.is_empty()) {
        const Rect box = clip.bounds().translated(-dc->origin().x, -dc->origin().y);
        const Point a = dc->mapping().to_logical(box.left, box.top);
        const Point b = dc->mapping().to_logical(box.right, box.bottom);
        *lpRect = RECT{clamp16(std::min(a.x, b.x)), clamp16(std::min(a.y, b.y)), clamp16(std::max(a.x, b.x)),
                       clamp16(std::max(a.y, b.y))};
    }
    return region_type(clip);
}
