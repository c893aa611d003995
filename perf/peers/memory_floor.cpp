// The physical floor of the three benchmarks that only move memory: memset,
// memcpy and memmove of exactly the rows that the fill, BitBlt and scroll
// benchmarks write, in a 1280 x 1024 XRGB screen whose client area lies
// where the main window's does at the 640 x 480 preset.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "perf/peers/peer_clock.h"
#include "perf/peers/peer_work.h"

namespace {

using namespace peers;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The client area's top-left corner on the screen: inside the frame, below
// the caption and the menu bar.
constexpr int kClientLeft = 4;
constexpr int kClientTop = 43;

struct Screen {
    uint32_t* pixels = nullptr;
    uint32_t* row(int x, int y) const {
        return pixels + static_cast<size_t>(kClientTop + y) * kScreenWidth + kClientLeft + x;
    }
};

// Tells the compiler the screen is read afterwards, so no store is dropped.
void keep(const Screen& screen) { asm volatile("" : : "r"(screen.pixels) : "memory"); }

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
    screen.pixels = static_cast<uint32_t*>(std::aligned_alloc(64, size_t{kScreenWidth} * kScreenHeight * 4));
    if (screen.pixels == nullptr) return 1;
    std::memset(screen.pixels, 0xFF, size_t{kScreenWidth} * kScreenHeight * 4);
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
    std::free(screen.pixels);
    return 0;
}
