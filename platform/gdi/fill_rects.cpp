// Several rectangles filled with one brush (fill_rects.h).
#include "platform/gdi/fill_rects.h"

#include "platform/gdi/dc.h"

namespace gdi {

BOOL fill_rects(HDC hdc, const RECT* rects, int count, HBRUSH brush) {
    DeviceContext* dc = lookup_dc(hdc);
    const Brush* object = kernel::handle_get<Brush>(brush);
    if (dc == nullptr || object == nullptr || (rects == nullptr && count > 0)) return FALSE;
    if (object->is_null()) return TRUE;
    const Ink ink = dc->fill_ink(object->colour());
    // Nothing a fill does moves the DC's clip: one target serves them all.
    const DrawTarget target = dc->draw_target();
    const Point* shift = dc->shift_of_short_points();
    const DisplayDriver& driver = display_driver();
    for (int i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        if (r.right <= r.left || r.bottom <= r.top) continue;
        const Rect rect = shift != nullptr
                              ? Rect{r.left + shift->x, r.top + shift->y, r.right + shift->x, r.bottom + shift->y}
                              : dc->to_surface(r.left, r.top, r.right, r.bottom);
        driver.fill_rect(target, rect, ink);
        dc->note_drawn(rect, target.clip);
    }
    return TRUE;
}

}  // namespace gdi
