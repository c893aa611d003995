// Elliptic regions, region borders and region types.
#include "platform/gdi/region_shapes.h"

#include <vector>

#include "platform/gdi/shape_geometry.h"

namespace gdi {

Region elliptic_region(const Rect& box) {
    if (box.is_empty()) return {};
    const EllipseGeometry ellipse(box);
    EllipseRows rows(ellipse);
    RowRegionBuilder builder;
    for (int y = box.top; y < box.bottom; ++y) {
        const RowSpan row = rows.row(y);
        builder.add_row(y, row.left, row.right);
    }
    return builder.finish();
}

Region border_region(const Region& region, int width, int height) {
    if (region.is_empty() || (width <= 0 && height <= 0)) return {};
    // Only outside pixels next to the region matter, and those all lie in
    // the ring just around its bounds or in its holes.
    const Rect b = region.bounds();
    const Region outside = Region(Rect{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}).subtracted(region);
    std::vector<Rect> near;
    for (const Rect& r : outside.rects()) {
        if (width > 0) near.push_back({r.left - width, r.top, r.right + width, r.bottom});
        if (height > 0) near.push_back({r.left, r.top - height, r.right, r.bottom + height});
    }
    return region.intersected(Region::from_rects(near));
}

int16_t region_type(const Region& region) {
    if (region.is_empty()) return NULLREGION;
    return region.is_rectangle() ? SIMPLEREGION : COMPLEXREGION;
}

RECT to_win16(const Rect& rect) {
    return RECT{static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top), static_cast<int16_t>(rect.right),
                static_cast<int16_t>(rect.bottom)};
}

}  // namespace gdi
