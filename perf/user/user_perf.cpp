// USER primitives the dialog benchmark leans on: SendMessage against a
// direct call of the same window procedure ("vs_direct_call"), and a
// dialog-like window with 77 child windows created, shown, painted and
// destroyed, against filling its pixels with memset ("vs_memset").
//
// Run DirectCall and Memset first (they are registered first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "platform/win16.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kDialogWidth = 640, kDialogHeight = 480;
constexpr int kControls = 77;

// One counter for all windows of the class; incrementing it gives the WM_USER path a small, real
// piece of work.
LONG g_count = 0;

// WM_USER returns before DefWindowProc is reached, so a direct call and a SendMessage do the same
// work here and their rates differ by the cost of delivery.
LRESULT counting_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER) return ++g_count;
    return DefWindowProc(hwnd, message, wparam, lparam);
}

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
    bool fonts = false;
    Screen() {
        std::string error;
        fonts = gdi::init_fonts(error);
        // USER and GDI draw through this raw pointer, so the vector must keep its size while the
        // screen is in use. The last argument is the row pitch, in pixels.
        gdi::set_screen_surface(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth);
        user::set_screen_size(kScreenWidth, kScreenHeight);
    }
};

// The screen, and the class (which the end of a program forgets).
bool ready() {
    // Built on the first call only, whereas the class below is registered on each call, since
    // user::end_program() drops it between runs.
    static Screen screen;
    WNDCLASS wc{};
    wc.lpfnWndProc = counting_proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "PerfWindow";
    RegisterClass(&wc);
    return screen.fonts;
}

std::vector<uint32_t>& pixels() {
    static std::vector<uint32_t> buffer(kScreenWidth * kScreenHeight, 0);
    return buffer;
}

void pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

using Clock = std::chrono::steady_clock;

// Returns 0 when no time has elapsed, which avoids a division by zero and reads as "not measured"
// to the callers that divide by a stored rate.
double rate(int64_t iterations, Clock::time_point start) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds > 0 ? static_cast<double>(iterations) / seconds : 0;
}

// Baselines left behind by BM_DirectCall and BM_Memset. While one is 0, as when a filter skips its
// benchmark, the matching ratio counter is left out.
double g_direct_rate = 0;
double g_memset_rate = 0;

void BM_DirectCall(benchmark::State& state) {
    auto start = Clock::now();
    // The window handle 1 is a dummy: the WM_USER branch doesn't look at it.
    for (auto _ : state) benchmark::DoNotOptimize(counting_proc(1, WM_USER, 0, 0));
    g_direct_rate = rate(state.iterations(), start);
    state.counters["calls_per_s"] = g_direct_rate;
}

void BM_SendMessage(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("the System font is missing");
    HWND hwnd = CreateWindow("PerfWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
    auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, 0, 0));
    double r = rate(state.iterations(), start);
    DestroyWindow(hwnd);
    state.counters["calls_per_s"] = r;
    if (g_direct_rate > 0) state.counters["vs_direct_call"] = r / g_direct_rate;
}

void BM_Memset(benchmark::State& state) {
    std::vector<uint32_t>& buffer = pixels();
    auto start = Clock::now();
    for (auto _ : state) {
        for (int y = 0; y < kDialogHeight; ++y) {
            // Clears 640 pixels (2560 bytes) of each 1280-pixel row, so the fill strides through
            // memory as a dialog on the screen would.
            std::memset(&buffer[static_cast<std::size_t>(y) * kScreenWidth], 0xFF, kDialogWidth * sizeof(uint32_t));
        }
        benchmark::ClobberMemory();
    }
    g_memset_rate = rate(state.iterations(), start);
    state.counters["dialogs_per_s"] = g_memset_rate;
}

void BM_DialogLikeWindow(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("the System font is missing");
    auto start = Clock::now();
    for (auto _ : state) {
        HWND dialog = CreateWindow("PerfWindow", "Dialog", WS_POPUP | WS_CAPTION, 100, 100, kDialogWidth, kDialogHeight,
                                   0, 0, 0, nullptr);
        for (int i = 0; i < kControls; ++i) {
            // Seven columns by eleven rows. The last control, i = 76, is in column 6, row 10, at
            // (538, 390), and ends at (618, 420), inside the 640 by 480 dialog.
            int16_t x = static_cast<int16_t>(10 + (i % 7) * 88), y = static_cast<int16_t>(10 + (i / 7) * 38);
            CreateWindow("PerfWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, 80, 30, dialog,
                         static_cast<HMENU>(100 + i), 0, nullptr);
        }
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        pump();
        DestroyWindow(dialog);
        pump();
    }
    double r = rate(state.iterations(), start);
    // Comes after the rate is taken, so this cleanup isn't timed; the next run's ready() registers
    // the class again.
    user::end_program();
    state.counters["dialogs_per_s"] = r;
    if (g_memset_rate > 0) state.counters["vs_memset"] = r / g_memset_rate;
}

}  // namespace

BENCHMARK(BM_DirectCall);
BENCHMARK(BM_SendMessage);
BENCHMARK(BM_Memset);
BENCHMARK(BM_DialogLikeWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
