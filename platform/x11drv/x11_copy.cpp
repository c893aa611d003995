// BitBlt and ScrollDC through the X server: one XCopyArea of the region's
// bounds with the region as the GC's clip, so that the server orders an
// overlapping copy itself and writes only inside the region. A ternary ROP
// with the brush's colour is a function of source and destination on each
// plane: one copy on the planes where the colour's bit is set, one where it
// is clear. A source converted between monochrome and colour (white where a
// pixel equals a colour, a comparison the server cannot make) is done by
// the software driver on the pixels read back, and put back: the same
// pixels, in our memory.
#include <vector>

#include "platform/x11drv/x11_output.h"
#include "platform/x11drv/x11_rop.h"

namespace x11drv {
namespace {

void blit_in_memory(const gdi::Surface& dst, const gdi::Region& where, const gdi::Surface& src, int dx, int dy,
                    const gdi::BlitOp& op) {
    const gdi::Rect box = where.bounds();
    const int w = box.width(), h = box.height();
    std::vector<uint32_t> to(static_cast<std::size_t>(w) * h), from(to.size());
    read_pixels(dst, box, to.data(), w);
    read_pixels(src, box.translated(dx, dy), from.data(), w);
    const gdi::Surface to_surface{to.data(), w, h, w}, from_surface{from.data(), w, h, w};
    gdi::Region local = where;
    local.offset(-box.left, -box.top);
    gdi::soft_driver().blit(to_surface, local, from_surface, 0, 0, op);
    put_rows(dst, where, [&](int y, int x, int n, uint32_t* out) {
        std::copy_n(to.data() + static_cast<std::size_t>(y - box.top) * w + (x - box.left), n, out);
    });
}

}  // namespace

void blit(const gdi::Surface& dst, const gdi::Region& where, const gdi::Surface& src, int dx, int dy,
          const gdi::BlitOp& op) {
    if (where.is_empty()) return;
    if (op.conversion.converts()) {
        blit_in_memory(dst, where, src, dx, dy, op);
        return;
    }
    Device& d = device();
    const gdi::Rect box = where.bounds();
    d.use_clip(where);
    const auto copy = [&](int function, unsigned long planes) {
        d.use_function(function, 0, planes);
        XCopyArea(d.sending(), Device::drawable(src), Device::drawable(dst), d.gc(), box.left + dx, box.top + dy,
                  static_cast<unsigned>(box.width()), static_cast<unsigned>(box.height()), box.left, box.top);
    };
    const Rop3Functions functions = x_functions_of_rop3(op.code);
    const unsigned long pattern = op.pattern & kAllPlanes;
    if (functions.pattern_set == functions.pattern_clear || pattern == kAllPlanes) {
        copy(functions.pattern_set, kAllPlanes);
    } else if (pattern == 0) {
        copy(functions.pattern_clear, kAllPlanes);
    } else {
        // Each output bit depends only on its own plane's source and
        // destination bits, so the second copy reads the source planes the
        // first left alone, even where the two overlap.
        copy(functions.pattern_set, pattern);
        copy(functions.pattern_clear, ~pattern & kAllPlanes);
    }
}

}  // namespace x11drv
