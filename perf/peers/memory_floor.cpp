// The physical floor of the three benchmarks that only move memory: memset,
// memcpy and memmove of exactly the rows that the fill, BitBlt and scroll
// benchmarks write, in a 1280 x 1024 XRGB screen laid out as the program's
// (rows framebuffer_stride(1280) pixels apart) whose client area lies where
// the main window's does at the 640 x 480 preset. Beside them, for three
// drawing benchmarks, the memory's part of their work: memset of the
// rectangles' boxes and of the ellipses' rows, and for the lines one store
// in each cache line a line's pixels lie in, line after line (the fewest
// stores that draw them one line at a time).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "perf/peers/peer_clock.h"
#include "perf/peers/peer_work.h"
#include "platform/display/framebuffer_stride.h"
#include "platform/gdi/shape_geometry.h"

namespace {

using namespace peers;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kScreenStride = display::framebuffer_stride(kScreenWidth);
constexpr size_t kScreenPixels = size_t{kScreenStride} * kScreenHeight;
// The client area's top-left corner on the screen: inside the frame, below
// the caption and the menu bar.
constexpr int kClientLeft = 4;
constexpr int kClientTop = 43;

struct Screen {
    uint32_t* pixels = nullptr;
    uint32_t* row(int x, int y) const {
        return pixels + static_cast<size_t>(kClientTop + y) * kScreenStride + kClientLeft + x;
    }
};

// A row of a shape: columns left .. right - 1 of row y.
struct Row {
    int y, left, right;
};

// Tells the compiler the screen is read afterwards, so no store is dropped.
void keep(const Screen& screen) { asm volatile("" : : "r"(screen.pixels) : "memory"); }

// Appends to `out`, for the line from a to b (b left out), the screen offset
// of its first pixel in each cache line its pixels lie in. Pixel i is one
// step along the major axis, the minor offset floor((2*i*minor + major) /
// (2*major)), kept as a remainder; rows and columns only advance, so a cache
// line the walk leaves is not met again.
void add_line_cache_lines(const Screen& screen, int x1, int y1, int x2, int y2, std::vector<uint32_t>& out) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool x_major = dx >= dy;
    const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const long step_x = x2 >= x1 ? 1 : -1, step_y = y2 >= y1 ? kScreenStride : -kScreenStride;
    const long along = x_major ? step_x : step_y, across = x_major ? step_y : step_x;
    long p = screen.row(x1, y1) - screen.pixels;
    long line = -1;
    long remainder = major;  // 2*i*minor + major, less the multiples of 2*major taken
    for (int i = 0; i < major; ++i, p += along) {
        if (p / display::kPixelsPerCacheLine != line) {
            line = p / display::kPixelsPerCacheLine;
            out.push_back(static_cast<uint32_t>(p));
        }
        remainder += 2L * minor;
        if (remainder >= 2L * major) {
            remainder -= 2L * major;
            p += across;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    PeerArgs args;
    if (!parse_peer_args(argc, argv, args)) return 2;
    const int w = args.client_width, h = args.client_height;
    if (w < kBitmapWidth || h < kBitmapHeight || w > kScreenWidth - kClientLeft || h > kScreenHeight - kClientTop) {
        std::fprintf(stderr, "memory_floor: a client of %dx%d does not fit the screen or the bitmap\n", w, h);
        return 2;
    }
    const BENCHPARAMS& n = counts();
    Screen screen;
    screen.pixels = static_cast<uint32_t*>(std::aligned_alloc(64, kScreenPixels * 4));
    if (screen.pixels == nullptr) return 1;
    std::memset(screen.pixels, 0xFF, kScreenPixels * 4);
    std::vector<uint32_t> bitmap(size_t{kBitmapWidth} * kBitmapHeight);
    for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = static_cast<uint32_t>(i * 2654435761u);
    const Places places = make_blit_places(n.bitBltsPerPass, w, h);
    const auto nothing = [] {};

    // Fill: (1, 1)-(w, h), each of the 256 colours, every pass.
    const double fill = median_ms(args.repeats, nothing, [&] {
        for (int pass = 0; pass < n.fillPasses; ++pass)
            for (int i = 0; i < kFillColours; ++i)
                for (int y = 1; y < h; ++y) std::memset(screen.row(1, y), i, size_t(w - 1) * 4);
        keep(screen);
    });
    print_result(kFill, long{n.fillPasses} * kFillColours, fill);

    // BitBlt: the whole bitmap at each place, every pass.
    const double blit = median_ms(args.repeats, nothing, [&] {
        for (int pass = 0; pass < n.bitBltPasses; ++pass)
            for (int i = 0; i < n.bitBltsPerPass; ++i)
                for (int y = 0; y < kBitmapHeight; ++y)
                    std::memcpy(screen.row(places.x[i], places.y[i] + y), &bitmap[size_t(y) * kBitmapWidth],
                                kBitmapWidth * 4);
        keep(screen);
    });
    print_result(kBitBlt, long{n.bitBltPasses} * n.bitBltsPerPass, blit);

    // Scroll: (1, 1)-(w, h) moved by (2, 2) then back by (-2, -2): the rows
    // whose pixels stay inside, bottom-up on the way down.
    const int s = kScrollStep;
    const size_t bytes = size_t(w - 1 - s) * 4;
    const double scroll = median_ms(args.repeats, nothing, [&] {
        for (int pass = 0; pass < n.scrollPasses; ++pass) {
            for (int i = 0; i < n.scrollsPerPass; ++i)
                for (int y = h - 1 - s; y >= 1; --y) std::memmove(screen.row(1 + s, y + s), screen.row(1, y), bytes);
            for (int i = 0; i < n.scrollsPerPass; ++i)
                for (int y = 1 + s; y < h; ++y) std::memmove(screen.row(1, y - s), screen.row(1 + s, y), bytes);
        }
        keep(screen);
    });
    print_result(kScroll, 2L * n.scrollPasses * n.scrollsPerPass, scroll);

    // Lines: a store in each cache line of each line, every pass.
    const Shapes lines = make_shapes(n.linesPerPass, w, h);
    std::vector<uint32_t> line_stores;
    for (int i = 0; i < n.linesPerPass; ++i)
        add_line_cache_lines(screen, lines.x1[i], lines.y1[i], lines.x2[i], lines.y2[i], line_stores);
    const double line = median_ms(args.repeats, nothing, [&] {
        for (int pass = 1; pass <= n.linePasses; ++pass)
            for (const uint32_t offset : line_stores) screen.pixels[offset] = static_cast<uint32_t>(pass);
        keep(screen);
    });
    print_result(kLines, long{n.linePasses} * n.linesPerPass, line);

    // Rectangles: each one's box, every pass.
    const Shapes boxes = make_shapes(n.rectanglesPerPass, w, h);
    const double rectangles = median_ms(args.repeats, nothing, [&] {
        for (int pass = 0; pass < n.rectanglePasses; ++pass)
            for (int i = 0; i < n.rectanglesPerPass; ++i) {
                const Box b = box_of(boxes, i);
                for (int y = b.top; y < b.bottom; ++y)
                    std::memset(screen.row(b.left, y), i & 1 ? 0xC0 : 0x40, size_t(b.right - b.left) * 4);
            }
        keep(screen);
    });
    print_result(kRectangles, long{n.rectanglePasses} * n.rectanglesPerPass, rectangles);

    // Ellipses: each one's rows, every pass (the spans from GDI's definition).
    const Shapes ovals = make_shapes(n.curvesPerPass, w, h);
    std::vector<std::vector<Row>> rows(static_cast<size_t>(n.curvesPerPass));
    for (int i = 0; i < n.curvesPerPass; ++i) {
        const Box b = box_of(ovals, i);
        const gdi::EllipseGeometry shape(gdi::Rect{b.left, b.top, b.right, b.bottom});
        gdi::EllipseRows spans(shape);
        for (int y = b.top; y < b.bottom; ++y) {
            const gdi::RowSpan span = spans.row(y);
            rows[static_cast<size_t>(i)].push_back({y, span.left, span.right});
        }
    }
    const double curves = median_ms(args.repeats, nothing, [&] {
        for (int pass = 0; pass < n.curvePasses; ++pass)
            for (int i = 0; i < n.curvesPerPass; ++i)
                for (const Row& r : rows[static_cast<size_t>(i)])
                    std::memset(screen.row(r.left, r.y), i & 1 ? 0xC0 : 0x40, size_t(r.right - r.left) * 4);
        keep(screen);
    });
    print_result(kCurves, long{n.curvePasses} * n.curvesPerPass, curves);
    std::free(screen.pixels);
    return 0;
}
