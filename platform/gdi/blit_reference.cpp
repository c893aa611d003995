// The reference forms of BitBlt, ScrollDC and StretchBlt: every destination
// pixel on its own, straight from the definitions in blit.h, with the
// source read whole before anything is written.
#include <algorithm>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/rop.h"

namespace gdi {
namespace {

// The source surface as it is before the copy writes anything.
struct SourceCopy {
    std::vector<uint32_t> pixels;
    int width, height;
    // Rows are fetched one at a time through s.row(), so a source whose rows lie further apart
    // than its width still ends up packed, as at() expects.
    explicit SourceCopy(const Surface& s) : pixels(static_cast<std::size_t>(s.width) * s.height), width(s.width), height(s.height) {
        for (int y = 0; y < s.height; ++y) std::copy_n(s.row(y), s.width, &pixels[static_cast<std::size_t>(y) * s.width]);
    }
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

uint32_t convert_pixel(uint32_t s, const SourceConversion& c) {
    switch (c.kind) {
    case SourceConversion::Kind::None: return s;
    case SourceConversion::Kind::MonoToColour: return is_white_in_mono(s) ? c.background : c.foreground;
    // Only the source is masked, so a background with bits outside kColourBits would match no
    // pixel.
    case SourceConversion::Kind::ColourToMono: return (s & kColourBits) == c.background ? kColourBits : 0;
    }
    return s;
}

// The old destination pixel is an operand too, so each pixel may be put only once per call: a
// second XOR would undo the first.
void put(const Surface& dst, int x, int y, uint32_t source, const BlitOp& op) {
    uint32_t& d = dst.row(y)[x];
    d = rop3_reference(op.code, op.pattern, convert_pixel(source, op.conversion), d);
}

// Destination pixel i of dst_len samples this source pixel (of src_len).
int centre_sample(int64_t i, int dst_len, int src_len, bool mirror) {
    // Shrinking 5 pixels to 2, i = 0 gives 5 / 4 = 1 and i = 1 gives 15 / 4 = 3; mirrored, they
    // swap to 3 and 1. The 64-bit i keeps the product from overflowing.
    const int k = static_cast<int>((2 * i + 1) * src_len / (2 * int64_t{dst_len}));
    return mirror ? src_len - 1 - k : k;
}

// The source pixels destination pixel i stands for, first and last.
std::pair<int, int> covered(int64_t i, int dst_len, int src_len, bool mirror) {
    if (src_len <= dst_len) {
        const int k = centre_sample(i, dst_len, src_len, mirror);
        return {k, k};
    }
    // Shrinking 5 to 2 gives the spans 0..1 and 2..4, which meet without gap or overlap. Mirrored
    // they become 3..4 and 0..1 + 1, that is 0..2; the ends trade places so that the first stays
    // the smaller.
    const int a = static_cast<int>(i * src_len / dst_len);
    const int b = std::max(a, static_cast<int>((i + 1) * src_len / dst_len) - 1);
    return mirror ? std::pair{src_len - 1 - b, src_len - 1 - a} : std::pair{a, b};
}

}  // namespace

void blit_region_reference(const Surface& dst, const Region& where, const Surface& src, int dx, int dy,
                           const BlitOp& op) {
    const SourceCopy from(src);
    for (const Rect& r : where.rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            // at() checks no bounds, so every pixel of the region shifted by (dx, dy) must lie
            // inside the source.
            for (int x = r.left; x < r.right; ++x) put(dst, x, y, from.at(x + dx, y + dy), op);
        }
    }
}

void stretch_region_reference(const Surface& dst, const Region& where, const Surface& src,
                              const StretchGeometry& g, const BlitOp& op) {
    const SourceCopy from(src);
    const int dw = g.dest.width(), dh = g.dest.height(), sw = g.source.width(), sh = g.source.height();
    const bool is_and = g.combine == StretchGeometry::Combine::And;
    for (const Rect& r : where.rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            const int j = y - g.dest.top;
            const int cy = g.source.top + centre_sample(j, dh, sh, g.mirror_y);
            // The centre sample alone decides whether a row is drawn, even when And or Or would
            // combine other rows that are on the surface.
            if (cy < 0 || cy >= src.height) continue;
            for (int x = r.left; x < r.right; ++x) {
                const int i = x - g.dest.left;
                const int cx = g.source.left + centre_sample(i, dw, sw, g.mirror_x);
                if (cx < 0 || cx >= src.width) continue;
                uint32_t value = from.at(cx, cy);
                if (g.combine != StretchGeometry::Combine::None) {
                    const auto [x0, x1] = covered(i, dw, sw, g.mirror_x);
                    const auto [y0, y1] = covered(j, dh, sh, g.mirror_y);
                    // Each start value leaves the first pixel's colour unchanged: all ones for
                    // And, zero for Or.
                    value = is_and ? kColourBits : 0;
                    // Clamping cuts a span of -2..1 to 0..1. A span can miss the surface though
                    // its centre is on it (4 to 3, pixel 1 covers 1..1 but samples 2); it then
                    // shrinks to the edge pixel, never to nothing.
                    for (int v = std::clamp(g.source.top + y0, 0, src.height - 1);
                         v <= std::clamp(g.source.top + y1, 0, src.height - 1); ++v) {
                        for (int u = std::clamp(g.source.left + x0, 0, src.width - 1);
                             u <= std::clamp(g.source.left + x1, 0, src.width - 1); ++u) {
                            value = is_and ? (value & from.at(u, v)) : (value | from.at(u, v));
                        }
                    }
                }
                // Conversion happens in here, after the combining, so And and Or work on raw
                // source pixels.
                put(dst, x, y, value, op);
            }
        }
    }
}

}  // namespace gdi
