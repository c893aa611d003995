// The screen-to-screen copy: the source of every destination rectangle is
// read into one scratch buffer first, so overlapping moves copy correctly.
#include "platform/user/screen_copy.h"

#include <cstring>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/user/saved_bits.h"

namespace user {

// Works in two passes over the clipped rectangles, one gathering rows and one writing them, then
// reports a single bounding rectangle. Destination pixels whose source lies off the screen keep
// their old value.
void copy_screen_pixels(const gdi::Region& destination, gdi::Point delta) {
    const gdi::Surface& surface = gdi::screen_surface();
    if (!surface.is_valid() || destination.is_empty()) return;
    gdi::Rect screen = surface.bounds();
    std::vector<gdi::Rect> rects;
    std::vector<std::size_t> offsets;
    std::vector<uint32_t> scratch;
    for (const gdi::Rect& rect : destination.rects()) {
        // Both ends must lie on the surface: with a screen 100 wide and delta.x 10, columns 10 to
        // 99 remain, read from 0 to 89.
        gdi::Rect dst = rect.intersected(screen).intersected(screen.translated(delta.x, delta.y));
        if (dst.is_empty()) continue;
        rects.push_back(dst);
        // An index, since scratch may move as it grows.
        offsets.push_back(scratch.size());
        for (int y = dst.top; y < dst.bottom; ++y) {
            const uint32_t* src = surface.row(y - delta.y) + (dst.left - delta.x);
            scratch.insert(scratch.end(), src, src + dst.width());
        }
    }
    gdi::Rect changed;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const gdi::Rect& dst = rects[i];
        const uint32_t* src = scratch.data() + offsets[i];
        for (int y = dst.top; y < dst.bottom; ++y, src += dst.width()) {
            std::memcpy(surface.row(y) + dst.left, src, static_cast<std::size_t>(dst.width()) * sizeof(uint32_t));
        }
        changed = changed.bounding_union(dst);
    }
    if (changed.is_empty()) return;
    gdi::note_screen_changed(changed);
    // These writes bypass the drawing calls that are watched; unreported, bits put back earlier
    // could pass for what the screen shows.
    note_screen_written(changed);
}

}  // namespace user
