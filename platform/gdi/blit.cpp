// The row loops of BitBlt and ScrollDC, and the row operations they share with StretchBlt.
#include "platform/gdi/blit.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/kernels.h"
#include "platform/gdi/rop.h"

namespace gdi {

void combine_row(uint32_t* dst, const uint32_t* src, int n, const BlitOp& op) {
    switch (op.code) {
    case 0xCC: if (dst != src) std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t)); return;
    case 0x33: for (int i = 0; i < n; ++i) dst[i] = ~src[i] & kColourBits; return;
    case 0x88: for (int i = 0; i < n; ++i) dst[i] &= src[i]; return;
    case 0xEE: for (int i = 0; i < n; ++i) dst[i] |= src[i]; return;
    case 0x66: for (int i = 0; i < n; ++i) dst[i] ^= src[i]; return;
    // DSPDxax, the brush where the source is set (the dialogs' dotted focus rectangles).
    case 0xE2:
        for (int i = 0; i < n; ++i) dst[i] = ((dst[i] & ~src[i]) | (op.pattern & src[i])) & kColourBits;
        return;
    default:
        for (int i = 0; i < n; ++i) dst[i] = rop3_reference(op.code, op.pattern, src[i], dst[i]);
        return;
    }
}

void convert_row(const uint32_t* src, int n, const SourceConversion& c, uint32_t* out) {
    using Kind = SourceConversion::Kind;
    switch (c.kind) {
    case Kind::None: std::memmove(out, src, static_cast<std::size_t>(n) * sizeof(uint32_t)); return;
    case Kind::MonoToColour:
        for (int i = 0; i < n; ++i) out[i] = is_white_in_mono(src[i]) ? c.background : c.foreground;
        return;
    case Kind::ColourToMono:
        for (int i = 0; i < n; ++i) out[i] = (src[i] & kColourBits) == c.background ? kColourBits : 0;
        return;
    }
}

void blit_region(const Surface& dst, const Region& where, const Surface& src, int dx, int dy, const BlitOp& op) {
    if (where.is_empty()) return;
    // A plain copy goes to the kernel whole, unless rectangles of one surface
    // could read what others wrote.
    if (op.code == 0xCC && op.conversion.kind == SourceConversion::Kind::None &&
        (src.pixels != dst.pixels || where.is_rectangle())) {
        const KernelTable& k = kernels(dst.format);
        for (const Rect& r : where.rects()) k.copy_rect(dst, r, src, dx, dy);
        return;
    }
    const Rect box = where.bounds();
    const bool direct = op.conversion.kind == SourceConversion::Kind::None;
    std::vector<uint32_t> row(direct ? 0 : static_cast<std::size_t>(box.width()));
    const auto copy_row = [&](const uint32_t* s, uint32_t* d, int n) {
        if (!direct) {
            convert_row(s, n, op.conversion, row.data());
            s = row.data();
        }
        combine_row(d, s, n, op);
    };
    if (src.pixels == dst.pixels && where.is_rectangle()) {
        // One rectangle on one surface: rows in the order that reads each
        // source row before it is overwritten; within a row memmove (or the
        // converted copy) reads before it writes.
        const bool upward = dy < 0;
        const int n = box.width();
        if (!direct || op.code != 0xCC) row.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < box.height(); ++i) {
            const int y = upward ? box.bottom - 1 - i : box.top + i;
            const uint32_t* s = src.row(y + dy) + box.left + dx;
            if (op.code != 0xCC || !direct) {
                std::memcpy(row.data(), s, static_cast<std::size_t>(n) * sizeof(uint32_t));
                s = row.data();
                if (!direct) convert_row(s, n, op.conversion, row.data());
                combine_row(dst.row(y) + box.left, row.data(), n, op);
            } else {
                combine_row(dst.row(y) + box.left, s, n, op);
            }
        }
        return;
    }
    // Several rectangles on one surface could read pixels already written:
    // take the source first.
    std::vector<uint32_t> snapshot;
    Surface from = src;
    int fdx = dx, fdy = dy;
    if (src.pixels == dst.pixels) {
        snapshot.resize(static_cast<std::size_t>(box.width()) * box.height());
        for (int y = box.top; y < box.bottom; ++y) {
            std::memcpy(&snapshot[static_cast<std::size_t>(y - box.top) * box.width()],
                        src.row(y + dy) + box.left + dx, static_cast<std::size_t>(box.width()) * sizeof(uint32_t));
        }
        from = Surface{snapshot.data(), box.width(), box.height(), box.width(), src.format};
        fdx = -box.left;
        fdy = -box.top;
    }
    for (const Rect& r : where.rects()) {
        for (int y = r.top; y < r.bottom; ++y) copy_row(from.row(y + fdy) + r.left + fdx, dst.row(y) + r.left, r.width());
    }
}

}  // namespace gdi
