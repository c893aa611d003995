// The DC calls of the seam and the live counts.
#include "platform/gdi/dc_seam.h"

#include "platform/gdi/dc.h"

namespace gdi {

// Ties HDCs to DeviceContext objects through the kernel handle table: create_dc() hands the object
// over to the table, the setters and dc_owner() look it up again on each call, and deletion and
// the counts go by handle kind.
HDC create_dc(const DcTarget& target) {
    auto dc = std::make_unique<DeviceContext>(target.origin, target.visible, target.owner);
    // Taken before the move, which leaves dc empty. The object can learn its handle only after the
    // table has issued one, and a zero handle means there is nothing to tell.
    DeviceContext* created = dc.get();
    const HDC hdc = kernel::handle_create(kernel::HandleKind::DeviceContext, std::move(dc));
    if (hdc != 0) created->set_handle(hdc);
    return hdc;
}

bool set_dc_visible_region(HDC hdc, const Region& visible) {
    DeviceContext* dc = lookup_dc(hdc);
    if (dc == nullptr) return false;
    dc->set_visible_region(visible);
    return true;
}

bool set_dc_origin(HDC hdc, Point origin) {
    DeviceContext* dc = lookup_dc(hdc);
    if (dc == nullptr) return false;
    dc->set_origin(origin);
    return true;
}

HWND dc_owner(HDC hdc) {
    DeviceContext* dc = lookup_dc(hdc);
    return dc != nullptr ? dc->owner() : 0;
}

bool delete_dc(HDC hdc) { return kernel::handle_destroy(hdc, kernel::HandleKind::DeviceContext); }

std::size_t live_dc_count() { return kernel::handle_count(kernel::HandleKind::DeviceContext); }

std::size_t live_object_count() {
    using kernel::HandleKind;
    std::size_t count = 0;
    // DeviceContext is left out, since live_dc_count() reports it.
    for (HandleKind kind : {HandleKind::Pen, HandleKind::Brush, HandleKind::Font, HandleKind::Palette,
                            HandleKind::Region, HandleKind::Bitmap}) {
        count += kernel::handle_count(kind);
    }
    return count;
}

}  // namespace gdi
