// StretchBlt's rows. The samples are worked out once per call as maps from
// destination to source columns and rows; then each destination row is
// prepared from its source row (or the block of rows it stands for) once,
// its columns gathered by the row stores, and the rows below that repeat
// it, as an enlarged picture's do, are copies of it: the copy steps whole
// rows.
#include <algorithm>
#include <cstring>


#include "platform/gdi/blit.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/row_stores.h"

namespace gdi {
namespace {

using Combine = StretchGeometry::Combine;

// The centre sample (0 .. src_len - 1) of destination pixels first ..
// first + count - 1 out of dst_len: (2i + 1) * src / (2 dst) by one
// division for the first pixel, then remainder steps; reflected when `mirror`.
void centre_samples(int dst_len, int src_len, bool mirror, int first, int count, std::vector<int>& map) {
    map.resize(static_cast<std::size_t>(std::max(count, 0)));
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
}

// The source pixels (low .. high) each destination pixel covers when
// shrinking, else its centre sample; shifted by `start`, cut to 0 .. limit - 1.
void covered_spans(int dst_len, int src_len, bool mirror, int first, int count, int start, int limit,
                   const std::vector<int>& centre, std::vector<int>& low, std::vector<int>& high) {
    low.resize(centre.size());
    high.resize(centre.size());
    for (int i = 0; i < count; ++i) {
        int a = centre[static_cast<std::size_t>(i)], b = a;
        if (src_len > dst_len) {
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

// The maps of the destination box: source column and row of each pixel
// (-1 off the source surface) and, combining, the blocks they stand for.
struct StretchMaps {
    Rect box;
    std::vector<int> columns, rows;
    std::vector<int> column_low, column_high, row_low, row_high;
    bool single_columns = true;  // every pixel stands for one source column
};

void offset_to_surface(std::vector<int>& map, int start, int limit) {
    for (int& v : map) {
        v += start;
        if (v < 0 || v >= limit) v = -1;
    }
}

StretchMaps make_maps(const StretchGeometry& g, const Rect& box, const Surface& src) {
    StretchMaps maps;
    maps.box = box;
    const Rect& d = g.dest;
    const Rect& s = g.source;
    const int first_x = box.left - d.left, first_y = box.top - d.top;
    centre_samples(d.width(), s.width(), g.mirror_x, first_x, box.width(), maps.columns);
    centre_samples(d.height(), s.height(), g.mirror_y, first_y, box.height(), maps.rows);
    if (g.combine != Combine::None) {
        covered_spans(d.width(), s.width(), g.mirror_x, first_x, box.width(), s.left, src.width, maps.columns,
                      maps.column_low, maps.column_high);
        covered_spans(d.height(), s.height(), g.mirror_y, first_y, box.height(), s.top, src.height, maps.rows,
                      maps.row_low, maps.row_high);
        maps.single_columns = s.width() <= d.width();
    }
    offset_to_surface(maps.columns, s.left, src.width);
    offset_to_surface(maps.rows, s.top, src.height);
    return maps;
}

// One destination row, n pixels from column index `column` of the maps:
// plain samples, or (combining) the source rows of its block folded first,
// then each pixel's columns.
template <bool kAnd>
void fold_row(const Surface& src, const StretchMaps& maps, std::size_t column, std::size_t row, int n,
              std::vector<uint32_t>& folded, std::vector<uint32_t>& pair, uint32_t* out) {
    const auto fold = [](uint32_t a, uint32_t b) { return kAnd ? (a & b) : (a | b); };
    const uint32_t start = kAnd ? kColourBits : 0;
    const std::size_t last = column + static_cast<std::size_t>(n) - 1;
    const int lo = std::min(maps.column_low[column], maps.column_low[last]);
    const int hi = std::max(maps.column_high[column], maps.column_high[last]);
    const uint32_t* base;
    if (maps.row_low[row] == maps.row_high[row]) {
        base = src.row(maps.row_low[row]) + lo;  // one source row: nothing to fold
    } else {
        folded.assign(static_cast<std::size_t>(hi - lo + 1), start);
        for (int y = maps.row_low[row]; y <= maps.row_high[row]; ++y) {
            const uint32_t* p = src.row(y) + lo;
            for (std::size_t x = 0; x < folded.size(); ++x) folded[x] = fold(folded[x], p[x]);
        }
        base = folded.data();
    }
    const int* low = maps.column_low.data() + column;
    const int* high = maps.column_high.data() + column;
    if (maps.single_columns) {
        row_stores().gather(out, n, base, hi - lo + 1, low, lo);
        for (int i = 0; i < n; ++i) out[i] = fold(start, out[i]);
        return;
    }
    int widest = 1;
    for (int i = 0; i < n; ++i) widest = std::max(widest, high[i] - low[i] + 1);
    if (widest <= 2) {
        // Shrunk at most twice, every block is its first and its last
        // column (the same one for a block of one): both gathered by the
        // row stores, then folded.
        pair.resize(static_cast<std::size_t>(n));
        row_stores().gather(out, n, base, hi - lo + 1, low, lo);
        row_stores().gather(pair.data(), n, base, hi - lo + 1, high, lo);
        for (int i = 0; i < n; ++i) out[i] = fold(fold(start, out[i]), pair[static_cast<std::size_t>(i)]);
        return;
    }
    // Shrunk a little more, every block is a few columns wide: folded with
    // a count known at compile time (a narrower block's last column
    // repeats, which folding leaves unchanged), without a loop per pixel.
    const auto fixed = [&](auto width) {
        for (int i = 0; i < n; ++i) {
            const uint32_t* block = base + (low[i] - lo);
            const int last_column = high[i] - low[i];
            uint32_t v = start;
            for (int j = 0; j < decltype(width)::value; ++j) v = fold(v, block[std::min(j, last_column)]);
            out[i] = v;
        }
    };
    switch (widest) {
    case 3: fixed(std::integral_constant<int, 3>{}); return;
    case 4: fixed(std::integral_constant<int, 4>{}); return;
    default: break;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t v = start;
        for (int x = low[i]; x <= high[i]; ++x) v = fold(v, base[x - lo]);
        out[i] = v;
    }
}

// `folded` and `pair` are scratch rows the caller keeps for all its rows.
void prepare_row(const Surface& src, const StretchMaps& maps, Combine combine, int x0, int y, int n,
                 std::vector<uint32_t>& folded, std::vector<uint32_t>& pair, uint32_t* out) {
    const std::size_t column = static_cast<std::size_t>(x0 - maps.box.left);
    const std::size_t row = static_cast<std::size_t>(y - maps.box.top);
    if (combine == Combine::And) {
        fold_row<true>(src, maps, column, row, n, folded, pair, out);
    } else if (combine == Combine::Or) {
        fold_row<false>(src, maps, column, row, n, folded, pair, out);
    } else {
        row_stores().gather(out, n, src.row(maps.rows[row]), src.width, maps.columns.data() + column, 0);
    }
}

}  // namespace

void stretch_region(const Surface& dst, const Region& where, const Surface& src, const StretchGeometry& geometry,
                    const BlitOp& op) {
    if (where.is_empty()) return;
    const Rect box = where.bounds();
    const StretchMaps maps = make_maps(geometry, box, src);
    // The maps are monotonic, so the columns with a source pixel are one run.
    const auto& cols = maps.columns;
    std::size_t first = 0, last = cols.size();
    while (first < last && cols[first] < 0) ++first;
    while (last > first && cols[last - 1] < 0) --last;
    if (first == last) return;
    const int valid_left = box.left + static_cast<int>(first), valid_right = box.left + static_cast<int>(last);

    const bool combining = geometry.combine != Combine::None;
    const bool direct = op.conversion.kind == SourceConversion::Kind::None && op.code == 0xCC;
    std::vector<uint32_t> line(direct ? 0 : static_cast<std::size_t>(box.width()));
    std::vector<uint32_t> folded, pair;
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
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(uint32_t);
        // What the prepared row samples: its source row, or its block of rows.
        // A plain copy prepares it in the destination row itself, and the
        // rows that repeat it copy it from there (still in the nearest
        // cache); other operations prepare it aside and combine it.
        int64_t prepared_key = -1;
        const uint32_t* prepared = nullptr;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y - box.top);
            const int sy = maps.rows[row];
            if (sy < 0) continue;
            const int64_t key = combining ? (int64_t{maps.row_low[row]} << 32) | static_cast<uint32_t>(maps.row_high[row])
                                          : sy;
            uint32_t* out = dst.row(y) + x0;
            if (direct) {
                if (key != prepared_key) {
                    prepare_row(from, maps, geometry.combine, x0, y, n, folded, pair, out);
                    prepared = out;
                    prepared_key = key;
                } else {
                    std::memcpy(out, prepared, bytes);
                }
                continue;
            }
            if (key != prepared_key) {
                prepare_row(from, maps, geometry.combine, x0, y, n, folded, pair, line.data());
                if (op.conversion.kind != SourceConversion::Kind::None) {
                    convert_row(line.data(), n, op.conversion, line.data());
                }
                prepared_key = key;
            }
            combine_row(out, line.data(), n, op);
        }
    }
}

}  // namespace gdi
