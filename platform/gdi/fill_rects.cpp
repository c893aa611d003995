// Several rectangles filled with one brush (fill_rects.h).
#include "platform/gdi/fill_rects.h"

#include "platform/gdi/dc.h"

namespace gdi {

BOOL fill_rects(HDC hdc, const RECT* rects, int count, HBRUSH brush) {
    DeviceContext* dc = lookup_dc(hdc);
    const Brush* object = kernel::handle_get<Brush>(brush);
    if (dc == nullptr || object == nullptr || (rects == nullptr && count > 0)) return FALSE;
    if (object->is_null()) return TRUE;
    // The colour stored whatever the DC's ROP2 mode, as FillRect stores it.
    const Ink ink{R2_COPYPEN, dc->resolve(object->colour())};
    const DisplayDriver& driver = display_driver();
    for (int i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        if (r.right <= r.left || r.bottom <= r.top) continue;
        const Rect rect = dc->to_surface(r.left, r.top, r.right, r.bottom);
        driver.fill_rect(dc->draw_target(), rect, ink);
        dc->note_drawn(rect);
    }
    return TRUE;
}

}  // namespace gdi
