// The benchmarks' work from the program's own generator and counts.
#include "perf/peers/peer_work.h"

#include <algorithm>
#include <cstdlib>

#include "timing/random.h"

namespace peers {

// Produces the benchmarks' inputs as plain numbers and draws nothing itself. The shapes and the
// blit places both come from one shared generator, which each maker seeds afresh, so the order in
// which they are called does not change their results. The zoom total combines those shapes with
// the counts.
const Colour kPaletteColours[10] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
};

const char kTestText[] = "qwertzuiopasdfghjklyxcvbnmQWERTZUIOPASDFGHJKLYXCVBNM1234567890#?";

const BENCHPARAMS& counts() {
    // The defaults are set and copied once, on the first call; later calls return the same copy.
    static const BENCHPARAMS params = [] {
        SetDefaultBenchParams();
        return BenchParams;
    }();
    return params;
}

Shapes make_shapes(int count, int client_width, int client_height) {
    const auto width = static_cast<int16_t>(client_width);
    const auto height = static_cast<int16_t>(client_height);
    Shapes s;
    SeedRandom(1);
    for (int i = 0; i < count; ++i) {
        // The four draws are separate statements because their order decides which random number
        // each coordinate gets; swapping two of them changes every shape.
        s.x1.push_back(ScaleRandom(NextRandom(), width));
        s.x2.push_back(ScaleRandom(NextRandom(), width));
        s.y1.push_back(ScaleRandom(NextRandom(), height));
        s.y2.push_back(ScaleRandom(NextRandom(), height));
    }
    return s;
}

Box box_of(const Shapes& s, int i) {
    return {std::min(s.x1[i], s.x2[i]), std::min(s.y1[i], s.y2[i]), std::max(s.x1[i], s.x2[i]),
            std::max(s.y1[i], s.y2[i])};
}

namespace {

// The client extent widened with its sign, less the bitmap's, times r,
// divided by 32767: all unsigned 32-bit, then the low 16 bits.
int16_t blit_place(int16_t r, int client_extent, int bitmap_extent) {
    // For a client 640 wide and the bitmap's 100, the free space is 540; r = 16384 then gives 540
    // * 16384 / 32767 = 270, and r = 32767 gives 540, flush with the far edge.
    const auto free_space = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(client_extent))) -
                            static_cast<uint32_t>(bitmap_extent);
    return static_cast<int16_t>(free_space * static_cast<uint32_t>(r) / 32767u);
}

}  // namespace

Places make_blit_places(int count, int client_width, int client_height) {
    Places p;
    SeedRandom(1);
    for (int i = 0; i < count; ++i) {
        p.x.push_back(blit_place(NextRandom(), client_width, kBitmapWidth));
        p.y.push_back(blit_place(NextRandom(), client_height, kBitmapHeight));
    }
    return p;
}

Colour fill_colour(int i) {
    // The ramp runs from red through green to blue: i = 0 gives (255, 0, 0), i = 128 gives (0,
    // 255, 1) and i = 255 gives (0, 2, 255). At 128 the falling side of green would reach 256,
    // hence its cap.
    const int red = std::max(0, 255 - 2 * i);
    const int green = 2 * i <= 255 ? 2 * i : std::min(255, 2 * (256 - i));
    const int blue = std::max(0, 2 * i - 255);
    return {red, green, blue};
}

long long zoom_destination_pixels(int client_width, int client_height) {
    const BENCHPARAMS& n = counts();
    const Shapes s = make_shapes(n.stretchBltsPerPass, client_width, client_height);
    long long per_pass = 0;
    for (int i = 0; i < n.stretchBltsPerPass; ++i) {
        // The width and height the program passes: 16-bit differences.
        const auto width = static_cast<int16_t>(s.x2[i] - s.x1[i]);
        const auto height = static_cast<int16_t>(s.y2[i] - s.y1[i]);
        // Corners may come in either order, so the sizes can be negative: (10, 20) to (4, 50)
        // gives -6 and 30, which adds 180 pixels. Widening before the product keeps the sum in 64
        // bits.
        per_pass += static_cast<long long>(std::abs(width)) * std::abs(height);
    }
    return per_pass * n.stretchBltPasses;
}

}  // namespace peers
