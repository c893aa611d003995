// The kernels of each pixel format, and their table.
#include "platform/gdi/kernels.h"

#include <cstring>

#include "platform/gdi/line_geometry.h"
#include "platform/gdi/row_stores.h"

namespace gdi {
namespace {

struct Xrgb32Format {
    using Pixel = uint32_t;
};

template <class Format>
struct Kernels {
    using Pixel = typename Format::Pixel;

    static Pixel* at(const Surface& s, int x, int y) { return reinterpret_cast<Pixel*>(s.row(y)) + x; }

    // Short rows are stored in place; from eight pixels on the row stores
    // pay for their call.
    static constexpr int kShortRow = 8;

    static void paint_row(Pixel* p, int n, const Paint& paint, const RowStores& stores) {
        if (paint.is_store()) {
            if (n >= kShortRow) {
                stores.fill(p, n, static_cast<Pixel>(paint.xor_mask));
            } else {
                for (int i = 0; i < n; ++i) p[i] = static_cast<Pixel>(paint.xor_mask);
            }
        } else if (!paint.is_nop()) {
            const Pixel a = static_cast<Pixel>(paint.and_mask), x = static_cast<Pixel>(paint.xor_mask);
            for (int i = 0; i < n; ++i) p[i] = static_cast<Pixel>((p[i] & a) ^ x);
        }
    }

    static void fill_span(const Surface& s, int y, int x0, int x1, const Paint& paint) {
        paint_row(at(s, x0, y), x1 - x0, paint, row_stores());
    }

    // The N columns of each of `rows` rows from p: a fill under eight pixels
    // wide (a frame's or a pen's edge), in a loop of N stores a row.
    template <int N>
    static void store_columns(Pixel* p, int rows, std::ptrdiff_t stride, Pixel pixel) {
        for (int y = 0; y < rows; ++y, p += stride) {
            for (int i = 0; i < N; ++i) p[i] = pixel;
        }
    }
    using StoreColumns = void (*)(Pixel*, int, std::ptrdiff_t, Pixel);
    static constexpr StoreColumns kStoreColumns[kShortRow] = {
        nullptr,          store_columns<1>, store_columns<2>, store_columns<3>,
        store_columns<4>, store_columns<5>, store_columns<6>, store_columns<7>,
    };

    static void fill_rect(const Surface& s, const Rect& r, const Paint& paint) {
        Pixel* p = at(s, r.left, r.top);
        const int n = r.width();
        if (paint.is_store()) {
            const Pixel pixel = static_cast<Pixel>(paint.xor_mask);
            if (n >= kShortRow) {
                row_stores().fill_rows(p, n, r.height(), s.stride, pixel);
            } else if (n > 0) {
                kStoreColumns[n](p, r.height(), s.stride, pixel);
            }
            return;
        }
        const RowStores& stores = row_stores();
        for (int y = r.top; y < r.bottom; ++y, p += s.stride) paint_row(p, n, paint, stores);
    }

    static void fill_frame_rows(const Surface& s, int top, const RowSpan* outer, const RowSpan* inner, int count,
                                const Paint* edge, const Paint* inside) {
        const RowStores& stores = row_stores();
        Pixel* line = at(s, 0, top);
        // Two plain colours (the usual pen and brush): the whole batch in
        // one call, each row's pieces stored without a call of their own.
        if (edge != nullptr && inside != nullptr && edge->is_store() && inside->is_store()) {
            stores.fill_frame_rows(line, s.stride, outer, inner, count, static_cast<Pixel>(edge->xor_mask),
                                   static_cast<Pixel>(inside->xor_mask));
            return;
        }
        const auto put = [&](int left, int right, const Paint* paint) {
            if (paint != nullptr && left < right) paint_row(line + left, right - left, *paint, stores);
        };
        for (int i = 0; i < count; ++i, line += s.stride) {
            const RowSpan& o = outer[i];
            const RowSpan& in = inner[i];
            if (in.is_empty()) {
                put(o.left, o.right, edge);
            } else {
                put(o.left, in.left, edge);
                put(in.left, in.right, inside);
                put(in.right, o.right, edge);
            }
        }
    }

    static void plot(const Surface& s, int x, int y, const Paint& paint) {
        Pixel* p = at(s, x, y);
        *p = static_cast<Pixel>(paint.apply(*p));
    }

    static uint32_t read(const Surface& s, int x, int y) { return *at(s, x, y) & kColourBits; }

    // Pixel j is p0 + j * major + (fraction_j >> shift) * minor: no branch
    // per pixel and no chain longer than an add from one to the next. The
    // four quarters of the run are walked side by side, a pixel of each a
    // round: a line's pixels are all different, so the order leaves the
    // same pixels, and four independent streams keep more of the stores
    // that miss the cache in flight (a y-major line's pixels each lie on a
    // cache line of their own).
    template <bool kStore>
    static void walk_steps(Pixel* p0, int count, std::ptrdiff_t major, std::ptrdiff_t minor, uint64_t fraction,
                           uint64_t step, int shift, Pixel a, Pixel x) {
        const auto put = [&](Pixel* base, uint64_t f) {
            Pixel* q = base + static_cast<std::ptrdiff_t>(f >> shift) * minor;
            if constexpr (kStore) {
                *q = x;
            } else {
                *q = static_cast<Pixel>((*q & a) ^ x);
            }
        };
        // Each quarter has `quarter` pixels; the last one goes on with the
        // 0 to 3 pixels left over.
        const int quarter = count / 4;
        const std::ptrdiff_t jump = quarter * major;
        const uint64_t ahead = static_cast<uint64_t>(quarter) * step;
        Pixel *p1 = p0 + jump, *p2 = p1 + jump, *p3 = p2 + jump;
        uint64_t f0 = fraction, f1 = f0 + ahead, f2 = f1 + ahead, f3 = f2 + ahead;
        for (int left = quarter; left > 0; --left) {
            put(p0, f0);
            put(p1, f1);
            put(p2, f2);
            put(p3, f3);
            p0 += major, p1 += major, p2 += major, p3 += major;
            f0 += step, f1 += step, f2 += step, f3 += step;
        }
        for (int left = count - 4 * quarter; left > 0; --left, p3 += major, f3 += step) put(p3, f3);
    }

    template <bool kStore>
    static void step_line(const Surface& s, const LineRun& run, const Paint& paint) {
        walk_steps<kStore>(at(s, run.x, run.y), run.count, run.major.y * std::ptrdiff_t{s.stride} + run.major.x,
                           run.minor.y * std::ptrdiff_t{s.stride} + run.minor.x, run.fraction, run.increment,
                           run.shift, static_cast<Pixel>(paint.and_mask), static_cast<Pixel>(paint.xor_mask));
    }

    // An x-major run of a store under 45 degrees (an increment below 2^32)
    // goes to the row stores' shallow line when the set has one: one store
    // for each row's pixels in a 64-byte chunk instead of one a pixel, which
    // gains down to rows of one or two pixels.
    static constexpr uint64_t kShallowIncrement = (uint64_t{1} << 32) - 1;
    static constexpr int kShallowRun = 16;

    static bool is_shallow_slope(uint64_t increment, int64_t count) {
        return increment <= kShallowIncrement && count >= kShallowRun;
    }
    static bool is_shallow(const LineRun& run) {
        return run.major.y == 0 && run.shift == 32 && is_shallow_slope(run.increment, run.count);
    }

    static void shallow_line(const Surface& s, const LineRun& run, const Paint& paint, const RowStores& stores) {
        stores.shallow_line(at(s, run.x, run.y), run.count, run.major.x, run.minor.y * std::ptrdiff_t{s.stride},
                            shallow_slope(static_cast<uint32_t>(run.fraction), static_cast<uint32_t>(run.increment)),
                            static_cast<Pixel>(paint.xor_mask));
    }

    static void store_line(const Surface& s, const LineRun& run, const Paint& paint) {
        // The run's own tests first: a steep line does not ask for the set.
        if (is_shallow(run)) {
            const RowStores& stores = row_stores();
            if (stores.shallow_line != nullptr) {
                shallow_line(s, run, paint, stores);
                return;
            }
        }
        step_line<true>(s, run, paint);
    }

    static void line(const Surface& s, const LineRun& run, const Paint& paint) {
        if (paint.is_store()) {
            store_line(s, run, paint);
        } else if (!paint.is_nop()) {
            step_line<false>(s, run, paint);
        }
    }

    // The stores of a short line's run from its first pixel (fraction one
    // half, 32 fraction bits), on six arguments that all come in registers:
    // line_in_rect() jumps to one of these, so that it saves no registers
    // and spills nothing, stores that would each wait behind the last
    // line's pixels that missed the cache. The shallow one is for runs that
    // pass is_shallow().
    [[gnu::noinline]] static void store_short_steps(Pixel* p, int count, std::ptrdiff_t major, std::ptrdiff_t minor,
                                                    uint64_t increment, Pixel colour) {
        walk_steps<true>(p, count, major, minor, uint64_t{1} << 31, increment, 32, 0, colour);
    }
    // The set's shallow line, read once as the program starts, so that the
    // usual line reaches it by a load and a jump, with no call before it to
    // save registers around. Null in a set without one (or before it is
    // read): the steps, which put the same pixels.
    using ShallowLine = decltype(RowStores::shallow_line);
    static inline const ShallowLine s_shallow_line = row_stores().shallow_line;
    [[gnu::noinline]] static void store_short_shallow(Pixel* p, int count, int step, std::ptrdiff_t row_step,
                                                      uint64_t increment, Pixel colour) {
        if (s_shallow_line == nullptr) {
            store_short_steps(p, count, step, row_step, increment, colour);
            return;
        }
        s_shallow_line(p, count, step, row_step, shallow_slope(uint32_t{1} << 31, static_cast<uint32_t>(increment)),
                       colour);
    }

    // The usual line (a store, inside the clip) is built here, in
    // registers, on 32-bit figures (its ends lie in the surface); the
    // others go by the steps.
    static void line_in_rect(const Surface& s, const Rect& clip, Point a, Point b, const Paint& paint) {
        if (paint.is_nop()) return;
        if (!paint.is_store() || !clip.contains(a.x, a.y) || !clip.contains(b.x, b.y)) {
            line_in_rect_by_steps(s, clip, a, b, paint);
            return;
        }
        // line_axes() and short_line_run()'s run, without the structs.
        const int dx = b.x - a.x, dy = b.y - a.y;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool x_major = adx >= ady;
        const int major = x_major ? adx : ady, minor = x_major ? ady : adx;
        if (major == 0) return;  // a line to its own start has no pixel
        if (major > kShortLineSteps) {
            line_in_rect_by_steps(s, clip, a, b, paint);
            return;
        }
        Pixel* const p = at(s, a.x, a.y);
        const uint64_t increment = short_line_increment(minor, major);
        const auto colour = static_cast<Pixel>(paint.xor_mask);
        const std::ptrdiff_t step_x = dx < 0 ? -1 : 1, step_y = dy < 0 ? -std::ptrdiff_t{s.stride} : s.stride;
        if (!x_major) {
            store_short_steps(p, major, step_y, step_x, increment, colour);
        } else if (is_shallow_slope(increment, major)) {
            store_short_shallow(p, major, static_cast<int>(step_x), step_y, increment, colour);
        } else {
            store_short_steps(p, major, step_x, step_y, increment, colour);
        }
    }

    [[gnu::noinline]] static void line_in_rect_by_steps(const Surface& s, const Rect& clip, Point a, Point b,
                                                        const Paint& paint) {
        const LineSteps steps(a, b);
        const StepRange inside = steps.inside(clip);
        for (int64_t i = inside.first; i < inside.last; i += steps.max_run()) {
            line(s, steps.run(i, std::min(inside.last, i + steps.max_run())), paint);
        }
    }

    static void expand_mask(const Surface& s, const Rect& area, const MaskView& mask, uint32_t fg, uint32_t bg,
                            bool opaque) {
        const RowStores& stores = row_stores();
        const int n = area.width(), bit0 = area.left - mask.left;
        Pixel* p = at(s, area.left, area.top);
        const uint8_t* bits = mask.bits + (area.top - mask.top) * mask.stride;
        for (int y = area.top; y < area.bottom; ++y, p += s.stride, bits += mask.stride) {
            if (opaque) {
                stores.expand(p, n, bits, bit0, fg, bg);
            } else {
                stores.expand_set(p, n, bits, bit0, fg);
            }
        }
    }

    static void copy_rect(const Surface& dst, const Rect& r, const Surface& src, int dx, int dy) {
        // Locals, so that the copies cannot be taken to change them.
        const std::size_t bytes = static_cast<std::size_t>(r.width()) * sizeof(Pixel);
        const int rows = r.height();
        std::ptrdiff_t to_step = dst.stride, from_step = src.stride;
        Pixel* to = at(dst, r.left, r.top);
        const Pixel* from = at(src, r.left + dx, r.top + dy);
        if (src.pixels != dst.pixels) {
            for (int i = 0; i < rows; ++i, to += to_step, from += from_step) std::memcpy(to, from, bytes);
            return;
        }
        // On one surface: from the bottom up when the source lies above, so
        // that no row is overwritten before it is read; memmove within a row.
        if (dy < 0) {
            to += (rows - 1) * to_step;
            from += (rows - 1) * from_step;
            to_step = -to_step;
            from_step = -from_step;
        }
        for (int i = 0; i < rows; ++i, to += to_step, from += from_step) std::memmove(to, from, bytes);
    }
};

template <class Format>
constexpr KernelTable kernel_table_for() {
    using K = Kernels<Format>;
    return {&K::fill_span, &K::fill_rect,    &K::fill_frame_rows, &K::plot,     &K::read,
            &K::line,      &K::line_in_rect, &K::expand_mask,     &K::copy_rect};
}

}  // namespace

namespace detail {
constexpr KernelTable kKernelTables[] = {kernel_table_for<Xrgb32Format>()};
}  // namespace detail

}  // namespace gdi
