// The kernels against the memory functions on the same bytes, in the shapes
// the benchmarks give them, on a 1280 x 1024 screen with the client area at
// (4, 43) as the program's window has it:
//   - fills of the fill benchmark's region (631 x 432 from client (1, 1))
//     by every set of row stores and by the fill_rect kernel, and the
//     two-colour mask expansion and stretched-row gathers over the same
//     rows, against memset;
//   - the copy kernel on a 100 x 80 block (the BitBlt benchmark's) against
//     memcpy of its rows;
//   - the copy kernel scrolling the client by 2 pixels against memmove of
//     the same rows;
//   - the line kernel on the line benchmark's 1000 lines against stores to
//     the same pixels from a list, all of them, the x-major ones and the
//     steep ones.
// Each result reports pixels per second and its ratio to the floor measured
// just before it in the same run ("vs_floor"), so run the whole file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "perf/gdi/pixel_rate.h"
#include "platform/display/framebuffer_stride.h"
#include "platform/gdi/kernels.h"
#include "platform/gdi/line_geometry.h"
#include "platform/gdi/row_stores.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kScreenStride = display::framebuffer_stride(kScreenWidth);  // as the program's screen
constexpr int kClientX = 4, kClientY = 43, kClientWidth = 632, kClientHeight = 433;
constexpr gdi::Rect kFillRegion{kClientX + 1, kClientY + 1, kClientX + kClientWidth, kClientY + kClientHeight};

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenStride * kScreenHeight, 0xFFFFFF);
    gdi::Surface surface{pixels.data(), kScreenWidth, kScreenHeight, kScreenStride, gdi::PixelFormat::Xrgb32};
    uint32_t* at(int x, int y) { return pixels.data() + y * kScreenStride + x; }
};

Screen& screen() {
    static Screen s;
    return s;
}

double g_floor_rate = 0;  // pixels per second of the last floor

// Runs `body` and reports pixels per second; a floor sets the rate the
// following results compare with.
template <class Body>
void measure(benchmark::State& state, double pixels, bool is_floor, Body&& body) {
    const double rate = gdi_perf::pixel_rate(state, pixels, body);
    if (is_floor) {
        g_floor_rate = rate;
    } else if (g_floor_rate > 0) {
        state.counters["vs_floor"] = rate / g_floor_rate;
    }
}

constexpr double kFillPixels = double(kFillRegion.right - kFillRegion.left) * (kFillRegion.bottom - kFillRegion.top);

void MemsetFillRegion(benchmark::State& state) {
    Screen& s = screen();
    const std::size_t bytes = static_cast<std::size_t>(kFillRegion.width()) * 4;
    int value = 0;
    measure(state, kFillPixels, true, [&] {
        ++value;
        for (int y = kFillRegion.top; y < kFillRegion.bottom; ++y) std::memset(s.at(kFillRegion.left, y), value, bytes);
    });
}

void RowStoresFill(benchmark::State& state, const gdi::RowStores* stores) {
    Screen& s = screen();
    uint32_t colour = 0;
    measure(state, kFillPixels, false, [&] {
        colour += 0x010203;
        for (int y = kFillRegion.top; y < kFillRegion.bottom; ++y) {
            stores->fill(s.at(kFillRegion.left, y), kFillRegion.width(), colour & 0xFFFFFF);
        }
    });
}

void FillRectKernel(benchmark::State& state) {
    Screen& s = screen();
    const gdi::KernelTable& k = gdi::kernels(gdi::PixelFormat::Xrgb32);
    uint32_t colour = 0;
    measure(state, kFillPixels, false, [&] {
        colour += 0x010203;
        k.fill_rect(s.surface, kFillRegion, gdi::store_paint(colour));
    });
}

void RowStoresExpand(benchmark::State& state, const gdi::RowStores* stores) {
    Screen& s = screen();
    std::vector<uint8_t> mask(static_cast<std::size_t>(kFillRegion.width()) / 8 + 16);
    std::mt19937 rng(1);
    for (uint8_t& b : mask) b = static_cast<uint8_t>(rng());
    measure(state, kFillPixels, false, [&] {
        for (int y = kFillRegion.top; y < kFillRegion.bottom; ++y) {
            stores->expand(s.at(kFillRegion.left, y), kFillRegion.width(), mask.data(), y & 7, 0x102030, 0xF0E0D0);
        }
    });
}

// The fill region's rows as stretched copies of one source row of
// `source_length` pixels: fewer than the row's (enlarged) or more (shrunk).
void RowStoresGather(benchmark::State& state, const gdi::RowStores* stores, int source_length) {
    Screen& s = screen();
    const int n = kFillRegion.width();
    std::vector<uint32_t> source(static_cast<std::size_t>(source_length));
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    std::vector<int> map(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) map[static_cast<std::size_t>(i)] = static_cast<int>(int64_t{i} * source_length / n);
    measure(state, kFillPixels, false, [&] {
        for (int y = kFillRegion.top; y < kFillRegion.bottom; ++y) {
            stores->gather(s.at(kFillRegion.left, y), n, source.data(), source_length, map.data(), 0);
        }
    });
}

// The BitBlt benchmark's block: 100 x 80 from a bitmap to the client.
constexpr int kBlockWidth = 100, kBlockHeight = 80;
const gdi::Rect kBlock{kClientX + 37, kClientY + 21, kClientX + 37 + kBlockWidth, kClientY + 21 + kBlockHeight};

struct Bitmap {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kBlockWidth * kBlockHeight, 0x123456);
    gdi::Surface surface{pixels.data(), kBlockWidth, kBlockHeight, kBlockWidth, gdi::PixelFormat::Xrgb32};
};

void MemcpyBlock(benchmark::State& state) {
    Screen& s = screen();
    static Bitmap bitmap;
    static volatile std::size_t row_bytes = kBlockWidth * 4;  // a call, as the kernel makes it
    const std::size_t bytes = row_bytes;
    measure(state, double(kBlockWidth) * kBlockHeight, true, [&] {
        for (int y = 0; y < kBlockHeight; ++y) {
            std::memcpy(s.at(kBlock.left, kBlock.top + y), bitmap.surface.row(y), bytes);
        }
    });
}

void CopyRectBlock(benchmark::State& state) {
    Screen& s = screen();
    static Bitmap bitmap;
    const gdi::KernelTable& k = gdi::kernels(gdi::PixelFormat::Xrgb32);
    measure(state, double(kBlockWidth) * kBlockHeight, false,
            [&] { k.copy_rect(s.surface, kBlock, bitmap.surface, -kBlock.left, -kBlock.top); });
}

// The scroll benchmark's step: (1, 1)-(W, H) of the client down and right by 2.
const gdi::Rect kScrolled{kClientX + 3, kClientY + 3, kClientX + kClientWidth, kClientY + kClientHeight};

void MemmoveScroll(benchmark::State& state) {
    Screen& s = screen();
    const std::size_t bytes = static_cast<std::size_t>(kScrolled.width()) * 4;
    measure(state, double(kScrolled.width()) * kScrolled.height(), true, [&] {
        for (int y = kScrolled.bottom - 1; y >= kScrolled.top; --y) std::memmove(s.at(kScrolled.left, y), s.at(kScrolled.left - 2, y - 2), bytes);
    });
}

void CopyRectScroll(benchmark::State& state) {
    Screen& s = screen();
    const gdi::KernelTable& k = gdi::kernels(gdi::PixelFormat::Xrgb32);
    measure(state, double(kScrolled.width()) * kScrolled.height(), false,
            [&] { k.copy_rect(s.surface, kScrolled, s.surface, -2, -2); });
}

// The line benchmark's lines, as the program's generator places them: all
// of them, the x-major ones (the shallow-line rounds) or the steep ones.
enum class LineSet { All, XMajor, Steep };

struct Lines {
    std::vector<gdi::LineSteps> steps;
    std::vector<uint32_t*> pixels;
    explicit Lines(LineSet set) {
        uint32_t state = 1;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return static_cast<int32_t>((state >> 16) & 0x7FFF);
        };
        auto scale = [](int32_t r, int32_t extent) { return static_cast<int>((r * (extent - 1)) / 32767); };
        for (int i = 0; i < 1000; ++i) {
            const int x1 = scale(next(), kClientWidth), x2 = scale(next(), kClientWidth);
            const int y1 = scale(next(), kClientHeight), y2 = scale(next(), kClientHeight);
            const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
            if ((set == LineSet::XMajor && !x_major) || (set == LineSet::Steep && x_major)) continue;
            steps.emplace_back(gdi::Point{kClientX + x1, kClientY + y1}, gdi::Point{kClientX + x2, kClientY + y2});
            for (int64_t k = 0; k < steps.back().count(); ++k) {
                const gdi::Point p = steps.back().pixel(k);
                pixels.push_back(screen().at(p.x, p.y));
            }
        }
    }
};

Lines& lines(LineSet set) {
    static Lines sets[] = {Lines(LineSet::All), Lines(LineSet::XMajor), Lines(LineSet::Steep)};
    return sets[static_cast<int>(set)];
}

void StoresOfLinePixels(benchmark::State& state, LineSet set) {
    Lines& l = lines(set);
    uint32_t colour = 0;
    measure(state, static_cast<double>(l.pixels.size()), true, [&] {
        ++colour;
        for (uint32_t* p : l.pixels) *p = colour;
    });
}

void LineKernel(benchmark::State& state, LineSet set) {
    Lines& l = lines(set);
    Screen& s = screen();
    const gdi::KernelTable& k = gdi::kernels(gdi::PixelFormat::Xrgb32);
    uint32_t colour = 0;
    measure(state, static_cast<double>(l.pixels.size()), false, [&] {
        const gdi::Paint paint = gdi::store_paint(++colour);
        for (const gdi::LineSteps& steps : l.steps) {
            if (steps.count() > 0) k.line(s.surface, steps.run(0, steps.count()), paint);
        }
    });
}

void register_all() {
    benchmark::RegisterBenchmark("MemsetFillRegion", MemsetFillRegion);
    const gdi::RowStores* sets[gdi::kRowStoreSets];
    const int count = gdi::usable_row_stores(sets, gdi::kRowStoreSets);
    for (int i = 0; i < count; ++i) {
        benchmark::RegisterBenchmark((std::string("RowStoresFill/") + sets[i]->name).c_str(), RowStoresFill, sets[i]);
    }
    benchmark::RegisterBenchmark("FillRectKernel", FillRectKernel);
    for (int i = 0; i < count; ++i) {
        benchmark::RegisterBenchmark((std::string("RowStoresExpand/") + sets[i]->name).c_str(), RowStoresExpand,
                                     sets[i]);
    }
    for (int i = 0; i < count; ++i) {
        for (int source_length : {100, 1000}) {
            const std::string name = std::string("RowStoresGather/") + sets[i]->name + "/from_" + std::to_string(source_length);
            benchmark::RegisterBenchmark(name.c_str(), RowStoresGather, sets[i], source_length);
        }
    }
    benchmark::RegisterBenchmark("MemcpyBlock", MemcpyBlock);
    benchmark::RegisterBenchmark("CopyRectBlock", CopyRectBlock);
    benchmark::RegisterBenchmark("MemmoveScroll", MemmoveScroll);
    benchmark::RegisterBenchmark("CopyRectScroll", CopyRectScroll);
    // Each kernel run after its floor, on the same lines.
    const std::pair<const char*, LineSet> line_sets[] = {
        {"", LineSet::All}, {"/x_major", LineSet::XMajor}, {"/steep", LineSet::Steep}};
    for (const auto& [suffix, set] : line_sets) {
        benchmark::RegisterBenchmark((std::string("StoresOfLinePixels") + suffix).c_str(), StoresOfLinePixels, set);
        benchmark::RegisterBenchmark((std::string("LineKernel") + suffix).c_str(), LineKernel, set);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
