// One round of the dialog box benchmark: DialogBox of the program's
// 77-control test dialog "DialogBenchBox", ended by its owner at the first
// idle moment of its modal loop as the benchmark ends it (creation,
// WM_INITDIALOG, showing and painting every control, EndDialog,
// destruction), against the physical limit of the same pixels: memset of
// the dialog's rectangle on the screen ("vs_memset").
//
// Run Memset first (it is registered first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "platform/win16.h"
#include "res/vistrum_res.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

LRESULT owner_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ENTERIDLE && wparam == MSGF_DIALOGBOX) {
        EndDialog(static_cast<HWND>(lparam), 1);  // the first idle moment ends it
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// As the benchmark's dialog procedure: it only takes the default focus.
BOOL bench_dialog_proc(HWND, WORD message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct World {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
    bool ready = false;
    HWND owner = 0;
    RECT dialog = {0, 0, 0, 0};  // where the dialog is on the screen

    World() {
        std::string error;
        if (!gdi::init_fonts(error)) return;
        gdi::set_screen_surface(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth);
        user::set_screen_size(kScreenWidth, kScreenHeight);
        user::set_input_waiter([] { return false; });  // the dialog never waits for input
        if (!kernel::set_module_resources(VistrumResources())) return;
        WNDCLASS wc{};
        wc.lpfnWndProc = owner_proc;
        wc.hInstance = kernel::program_instance();
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "PerfOwner";
        RegisterClass(&wc);
        owner = CreateWindow("PerfOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 800, 0, 0,
                             kernel::program_instance(), nullptr);
        UpdateWindow(owner);
        ready = owner != 0 && round() == 1;
    }

    int16_t round() {
        return DialogBox(kernel::program_instance(), "DialogBenchBox", owner,
                         reinterpret_cast<FARPROC>(bench_dialog_proc));
    }
};

World& world() {
    static World w;
    return w;
}

// The dialog's rectangle, learnt from its WM_INITDIALOG.
RECT dialog_rect() {
    static RECT rect = [] {
        RECT r = {0, 0, 0, 0};
        World& w = world();
        if (!w.ready) return r;
        static RECT* target = nullptr;
        target = &r;
        auto proc = [](HWND dialog, WORD message, WPARAM, LPARAM) -> BOOL {
            if (message == WM_INITDIALOG) GetWindowRect(dialog, target);
            return message == WM_INITDIALOG;
        };
        DialogBox(kernel::program_instance(), "DialogBenchBox", w.owner,
                  reinterpret_cast<FARPROC>(static_cast<DLGPROC>(proc)));
        return r;
    }();
    return rect;
}

using Clock = std::chrono::steady_clock;

double rate(int64_t iterations, Clock::time_point start) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds > 0 ? static_cast<double>(iterations) / seconds : 0;
}

double g_memset_rate = 0;

void BM_Memset(benchmark::State& state) {
    if (!world().ready) return state.SkipWithError("the System font or the test dialog is missing");
    const RECT r = dialog_rect();
    const int width = r.right - r.left, height = r.bottom - r.top;
    std::vector<uint32_t>& pixels = world().pixels;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int y = r.top; y < r.top + height; ++y) {
            std::memset(&pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(r.left)], 0xFF,
                        static_cast<std::size_t>(width) * sizeof(uint32_t));
        }
        benchmark::ClobberMemory();
    }
    g_memset_rate = rate(state.iterations(), start);
    state.counters["dialogs_per_s"] = g_memset_rate;
    state.counters["pixels"] = width * height;
}

void BM_DialogBenchBox(benchmark::State& state) {
    World& w = world();
    if (!w.ready) return state.SkipWithError("the System font or the test dialog is missing");
    int failures = 0;
    const auto start = Clock::now();
    for (auto _ : state) failures += w.round() != 1;
    const double r = rate(state.iterations(), start);
    if (failures > 0) state.SkipWithError("a DialogBox round did not end at its idle moment");
    state.counters["dialogs_per_s"] = r;
    if (g_memset_rate > 0) state.counters["vs_memset"] = r / g_memset_rate;
}

}  // namespace

BENCHMARK(BM_Memset);
BENCHMARK(BM_DialogBenchBox)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
