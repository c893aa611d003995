// The row loops of BitBlt, StretchBlt and ScrollDC.
#include "platform/gdi/blit.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/rop.h"

namespace gdi {

namespace {

// Any ternary operation as the union of its minterms: the fallback for
// codes without a loop of their own.
uint32_t rop3_general(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((code >> bit) & 1) {
            result |= ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
        }
    }
    return result & kColourBits;
}

}  // namespace

void combine_row(uint32_t* dst, const uint32_t* src, int n, const BlitOp& op) {
    switch (op.code) {
    case 0xCC: if (dst != src) std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t)); return;
    case 0x33: for (int i = 0; i < n; ++i) dst[i] = ~src[i] & kColourBits; return;
    case 0x88: for (int i = 0; i < n; ++i) dst[i] &= src[i]; return;
    case 0xEE: for (int i = 0; i < n; ++i) dst[i] |= src[i]; return;
    case 0x66: for (int i = 0; i < n; ++i) dst[i] ^= src[i]; return;
    default:
        for (int i = 0; i < n; ++i) dst[i] = rop3_general(op.code, op.pattern, src[i], dst[i]);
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

std::vector<int> stretch_map(int dst_len, int src_len, bool mirror, int first, int count) {
    // Destination pixel i samples the source at (i + 1/2) * src / dst, that
    // is (2i + 1) * src / (2 dst): one division for the first pixel, then
    // the remainder steps by 2 src per pixel.
    std::vector<int> map(static_cast<std::size_t>(std::max(count, 0)));
    const int64_t step = 2LL * src_len, denominator = 2LL * dst_len;
    const int64_t numerator = (2LL * first + 1) * src_len;
    int64_t index = numerator / denominator;
    int64_t remainder = numerator % denominator;
    for (int i = 0; i < count; ++i) {
        map[static_cast<std::size_t>(i)] = static_cast<int>(mirror ? src_len - 1 - index : index);
        remainder += step;
        while (remainder >= denominator) {
            remainder -= denominator;
            ++index;
        }
    }
    return map;
}

void stretch_spans(int dst_len, int src_len, bool mirror, int first, int count, int start, int limit,
                   std::vector<int>& low, std::vector<int>& high) {
    const std::vector<int> centre = stretch_map(dst_len, src_len, mirror, first, count);
    low.resize(centre.size());
    high.resize(centre.size());
    for (int i = 0; i < count; ++i) {
        int a = centre[static_cast<std::size_t>(i)], b = a;
        if (src_len > dst_len) {
            // Pixel i covers [i * src / dst, (i + 1) * src / dst) of the source.
            const int64_t j = first + i;
            a = static_cast<int>(j * src_len / dst_len);
            b = std::max(a, static_cast<int>((j + 1) * src_len / dst_len) - 1);
            if (mirror) {
                const int m = src_len - 1 - b;
                b = src_len - 1 - a;
                a = m;
            }
        }
        low[static_cast<std::size_t>(i)] = std::clamp(a + start, 0, limit - 1);
        high[static_cast<std::size_t>(i)] = std::clamp(b + start, 0, limit - 1);
    }
}

namespace {

// One destination row of a combining stretch: the source rows it covers
// folded into `folded` first (a streaming loop), then each pixel's columns.
template <bool kAnd>
void combine_row_blocks(const Surface& src, const StretchMaps& maps, std::size_t column, std::size_t row, int n,
                        std::vector<uint32_t>& folded, uint32_t* out) {
    const auto fold = [](uint32_t a, uint32_t b) { return kAnd ? (a & b) : (a | b); };
    const uint32_t start = kAnd ? kColourBits : 0;
    const std::size_t last = column + static_cast<std::size_t>(n) - 1;
    const int lo = std::min(maps.column_low[column], maps.column_low[last]);
    const int hi = std::max(maps.column_high[column], maps.column_high[last]);
    folded.assign(static_cast<std::size_t>(hi - lo + 1), start);
    for (int y = maps.row_low[row]; y <= maps.row_high[row]; ++y) {
        const uint32_t* p = src.row(y) + lo;
        for (std::size_t x = 0; x < folded.size(); ++x) folded[x] = fold(folded[x], p[x]);
    }
    for (int i = 0; i < n; ++i) {
        uint32_t v = start;
        for (int x = maps.column_low[column + i]; x <= maps.column_high[column + i]; ++x) {
            v = fold(v, folded[static_cast<std::size_t>(x - lo)]);
        }
        out[i] = v;
    }
}

}  // namespace

void stretch_region(const Surface& dst, const Region& where, const Surface& src, const StretchMaps& maps,
                    const BlitOp& op) {
    if (where.is_empty()) return;
    // The maps are monotonic, so the columns with a source pixel are one run.
    const auto& cols = maps.columns;
    std::size_t first = 0, last = cols.size();
    while (first < last && cols[first] < 0) ++first;
    while (last > first && cols[last - 1] < 0) --last;
    if (first == last) return;
    const int valid_left = maps.dest.left + static_cast<int>(first), valid_right = maps.dest.left + static_cast<int>(last);

    const Rect box = where.bounds();
    const bool combining = maps.combine != StretchMaps::Combine::None;
    const bool plain = op.conversion.kind == SourceConversion::Kind::None && op.code == 0xCC && !combining;
    std::vector<uint32_t> gathered(plain ? 0 : static_cast<std::size_t>(box.width()));
    std::vector<uint32_t> folded;
    std::vector<uint32_t> converted(op.conversion.kind == SourceConversion::Kind::None ? 0 : gathered.size());
    // On one surface the source rows are read before any is written, from a copy.
    std::vector<uint32_t> snapshot;
    Surface from = src;
    if (src.pixels == dst.pixels) {
        snapshot.resize(static_cast<std::size_t>(src.width) * src.height);
        for (int y = 0; y < src.height; ++y) {
            std::memcpy(&snapshot[static_cast<std::size_t>(y) * src.width], src.row(y),
                        static_cast<std::size_t>(src.width) * sizeof(uint32_t));
        }
        from = Surface{snapshot.data(), src.width, src.height, src.width, src.format};
    }
    for (const Rect& r : where.rects()) {
        const int x0 = std::max(r.left, valid_left), x1 = std::min(r.right, valid_right);
        if (x0 >= x1) continue;
        const int n = x1 - x0;
        const int* map = cols.data() + (x0 - maps.dest.left);
        int previous_sy = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            const int sy = maps.rows[static_cast<std::size_t>(y - maps.dest.top)];
            if (sy < 0) continue;
            uint32_t* out = dst.row(y) + x0;
            if (plain) {
                // A row that repeats the one above (growing) is a memcpy of it.
                if (sy == previous_sy) {
                    std::memcpy(out, dst.row(y - 1) + x0, static_cast<std::size_t>(n) * sizeof(uint32_t));
                } else {
                    const uint32_t* srow = from.row(sy);
                    for (int i = 0; i < n; ++i) out[i] = srow[map[i]];
                }
                previous_sy = sy;
                continue;
            }
            if (combining) {
                const std::size_t row = static_cast<std::size_t>(y - maps.dest.top);
                const std::size_t column = static_cast<std::size_t>(x0 - maps.dest.left);
                if (maps.combine == StretchMaps::Combine::And) {
                    combine_row_blocks<true>(from, maps, column, row, n, folded, gathered.data());
                } else {
                    combine_row_blocks<false>(from, maps, column, row, n, folded, gathered.data());
                }
            } else {
                const uint32_t* srow = from.row(sy);
                for (int i = 0; i < n; ++i) gathered[static_cast<std::size_t>(i)] = srow[map[i]];
            }
            const uint32_t* s = gathered.data();
            if (!converted.empty()) {
                convert_row(s, n, op.conversion, converted.data());
                s = converted.data();
            }
            combine_row(out, s, n, op);
        }
    }
}

}  // namespace gdi
