// The screen's pixels looked at in place, where the software driver keeps
// them in memory: a caller that scans a large part of the screen (USER's
// saved bits) reads it without copying it out first.
#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"

namespace gdi {

const uint32_t* screen_pixels_in_memory(const Rect& rect, std::ptrdiff_t& stride) {
    const Surface& screen = screen_surface();
    if (screen.pixels == nullptr || rect.is_empty() || !screen.bounds().contains(rect)) return nullptr;
    stride = screen.stride;
    return screen.row(rect.top) + rect.left;
}

}  // namespace gdi
