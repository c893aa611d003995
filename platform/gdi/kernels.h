// Kernels: the innermost loops over pixels of one surface format. They get
// spans that are already clipped; all clipping happens in the layer above.
// Each kernel is a template over a pixel-format trait; the table below picks
// the instance for a surface's format.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gdi/rop.h"
#include "platform/gdi/surface.h"

namespace gdi {

struct Xrgb32Format {
    using Pixel = uint32_t;
    static Pixel from_xrgb(uint32_t xrgb) { return xrgb & kColourBits; }
};

template <class Format>
struct SpanKernels {
    using Pixel = typename Format::Pixel;

    static void fill_span(const Surface& s, int y, int x0, int x1, const Paint& paint) {
        Pixel* p = reinterpret_cast<Pixel*>(s.row(y)) + x0;
        const int n = x1 - x0;
        if (paint.is_store()) {
            std::fill_n(p, n, static_cast<Pixel>(paint.xor_mask));
        } else if (!paint.is_nop()) {
            const Pixel a = static_cast<Pixel>(paint.and_mask), x = static_cast<Pixel>(paint.xor_mask);
            for (int i = 0; i < n; ++i) p[i] = static_cast<Pixel>((p[i] & a) ^ x);
        }
    }

    static void fill_rect(const Surface& s, const Rect& r, const Paint& paint) {
        for (int y = r.top; y < r.bottom; ++y) fill_span(s, y, r.left, r.right, paint);
    }

    static void plot(const Surface& s, int x, int y, const Paint& paint) {
        Pixel* p = reinterpret_cast<Pixel*>(s.row(y)) + x;
        *p = static_cast<Pixel>(paint.apply(*p));
    }

    static uint32_t read(const Surface& s, int x, int y) {
        return reinterpret_cast<const Pixel*>(s.row(y))[x] & kColourBits;
    }
};

struct KernelTable {
    void (*fill_span)(const Surface&, int y, int x0, int x1, const Paint&);
    void (*fill_rect)(const Surface&, const Rect&, const Paint&);
    void (*plot)(const Surface&, int x, int y, const Paint&);
    uint32_t (*read)(const Surface&, int x, int y);
};

template <class Format>
constexpr KernelTable kernel_table_for() {
    using K = SpanKernels<Format>;
    return {&K::fill_span, &K::fill_rect, &K::plot, &K::read};
}

inline const KernelTable& kernels(PixelFormat format) {
    static constexpr KernelTable kTables[] = {kernel_table_for<Xrgb32Format>()};
    return kTables[static_cast<int>(format)];
}

}  // namespace gdi
