// The bits saved under a dialog, against the memory moves of the same rows
// measured in the same run: the rectangle the test dialog covers on the
// default screen (710 x 405 pixels, rows 1280 pixels apart), flat as the
// main window's background under it, or noise.
//
//   Memcpy, Memset          the floors: the C library's row copy and fill
//   CopyRows                copy_pixel_row over the same rows ("vs_memcpy")
//   Save/PutBack (flat)     kept as runs and put back by fills ("vs_memcpy", "vs_memset")
//   Save/PutBack (noise)    kept pixel by pixel ("vs_memcpy")
//
// Run the floors first (they are registered first).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "perf/gdi/pixel_rate.h"
#include "platform/gdi/dc_seam.h"
#include "platform/user/pixel_rows.h"
#include "platform/user/saved_pixels.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr gdi::Rect kDialog{9, 48, 719, 453};
constexpr double kPixels = double{kDialog.right - kDialog.left} * (kDialog.bottom - kDialog.top);

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0xFFFFFF);
    std::vector<uint32_t> copy = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    // Makes this the screen the saved pixels read and write.
    void show() { gdi::set_screen_surface(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth); }
    uint32_t* at(int y) { return pixels.data() + static_cast<std::size_t>(y) * kScreenWidth + kDialog.left; }
};

Screen& flat_screen() {
    static Screen screen;
    return screen;
}

Screen& noise_screen() {
    static Screen* screen = [] {
        auto* s = new Screen();
        std::mt19937 random(5);
        for (uint32_t& p : s->pixels) p = random() & 0xFFFFFF;
        return s;
    }();
    return *screen;
}

double g_memcpy = 0, g_memset = 0;

void BM_Memcpy(benchmark::State& state) {
    Screen& s = flat_screen();
    g_memcpy = gdi_perf::pixel_rate(state, kPixels, [&] {
        uint32_t* to = s.copy.data();
        for (int y = kDialog.top; y < kDialog.bottom; ++y, to += kDialog.right - kDialog.left) {
            std::memcpy(to, s.at(y), (kDialog.right - kDialog.left) * sizeof(uint32_t));
        }
    });
}

void BM_Memset(benchmark::State& state) {
    Screen& s = flat_screen();
    g_memset = gdi_perf::pixel_rate(state, kPixels, [&] {
        for (int y = kDialog.top; y < kDialog.bottom; ++y) {
            std::memset(s.at(y), 0xFF, (kDialog.right - kDialog.left) * sizeof(uint32_t));
        }
    });
}

void BM_CopyRows(benchmark::State& state) {
    Screen& s = flat_screen();
    const double r = gdi_perf::pixel_rate(state, kPixels, [&] {
        uint32_t* to = s.copy.data();
        for (int y = kDialog.top; y < kDialog.bottom; ++y, to += kDialog.right - kDialog.left) {
            user::copy_pixel_row(to, s.at(y), kDialog.right - kDialog.left);
        }
    });
    if (g_memcpy > 0) state.counters["vs_memcpy"] = r / g_memcpy;
}

template <bool Noise>
void BM_Save(benchmark::State& state) {
    Screen& s = Noise ? noise_screen() : flat_screen();
    s.show();
    user::SavedPixels saved;
    const double r = gdi_perf::pixel_rate(state, kPixels, [&] { saved.save(kDialog); });
    if (g_memcpy > 0) state.counters["vs_memcpy"] = r / g_memcpy;
}

template <bool Noise>
void BM_PutBack(benchmark::State& state) {
    Screen& s = Noise ? noise_screen() : flat_screen();
    s.show();
    user::SavedPixels saved;
    saved.save(kDialog);
    const double r = gdi_perf::pixel_rate(state, kPixels, [&] { saved.put_back(kDialog); });
    if (g_memcpy > 0) state.counters["vs_memcpy"] = r / g_memcpy;
    if (!Noise && g_memset > 0) state.counters["vs_memset"] = r / g_memset;
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Memset);
BENCHMARK(BM_CopyRows);
BENCHMARK(BM_Save<false>)->Name("BM_Save/flat");
BENCHMARK(BM_PutBack<false>)->Name("BM_PutBack/flat");
BENCHMARK(BM_Save<true>)->Name("BM_Save/noise");
BENCHMARK(BM_PutBack<true>)->Name("BM_PutBack/noise");
BENCHMARK_MAIN();
