// The timed stretches of the program's own benchmark procedures, to the
// microsecond, beside the memory floors measured in the same run.
//
// The program runs in this process on a 1280 x 1024 memory screen, its main
// window at the size `--run` picks first (640 x 480, client 632 x 433).
// Each benchmark procedure (RunLineBenchmark, ...) is called as the
// dispatcher calls it, on a client area painted white first. A timestamping
// PC sits in front of the emulated one: the timed stretch is the time from
// the end of the clock reading that starts it (the edge WaitForTimerEdge
// returns) to the start of the reading that ends it, so the millisecond
// clock's rounding and the wait for its edge stay out.
//
// The floors are memset, memcpy and memmove of exactly the rows the fill,
// BitBlt and scroll benchmarks write, memset of the rectangles' boxes, of
// the ellipses' rows and of the text's cells, and plain stores to exactly the pixels the line
// benchmark sets, on the same screen at the same client origin, best of
// the runs.
//
// Output: one line per benchmark,
//   NAME  median_ms  min_ms  floor_ms  min/floor  client_hash
// where client_hash is FNV-1a of the client area after the first run: the
// same for the fast paths and VISTRUM_GDI_REFERENCE=1, and unchanged by
// any optimisation.
//
//   build/perf/gdi_bench_stretches [--runs=N] [--size=WxH] [--only=NAME,...]
// --size is the window's outer size (default 640x480).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/shell.h"
#include "bench/bench.h"
#include "platform/display/framebuffer_stride.h"
#include "platform/gdi/dc_seam.h"
#include "platform/gdi/shape_geometry.h"
#include "platform/hw/pc.h"
#include "platform/kernel/config.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "res/vistrum_res.h"
#include "timing/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kScreenStride = display::framebuffer_stride(kScreenWidth);  // as the program's screen

// Forwards to the emulated PC and notes when each clock reading (interrupts
// masked .. unmasked) begins and ends.
class StopwatchPc final : public hw::Pc {
public:
    void set_interrupt_flag(bool enabled) override {
        if (enabled) {
            hw::emulated_pc().set_interrupt_flag(true);
            m_last_end = Clock::now();
        } else {
            m_previous_end = m_last_end;
            m_last_begin = Clock::now();
            hw::emulated_pc().set_interrupt_flag(false);
        }
    }
    void write_port(WORD port, BYTE value) override { hw::emulated_pc().write_port(port, value); }
    BYTE read_port(WORD port) override { return hw::emulated_pc().read_port(port); }
    WORD read_bios_data_word(WORD offset) override { return hw::emulated_pc().read_bios_data_word(offset); }

    // From the end of the reading before the last to the start of the last.
    double last_stretch_ms() const {
        return std::chrono::duration<double, std::milli>(m_last_begin - m_previous_end).count();
    }

private:
    Clock::time_point m_previous_end, m_last_begin, m_last_end;
};

struct Program {
    std::vector<uint32_t> screen = std::vector<uint32_t>(kScreenStride * kScreenHeight, 0);
    std::filesystem::path dir;
    POINT origin{0, 0};  // the client area's top-left on the screen
    int16_t width = 0, height = 0;

    bool start(int outer_width, int outer_height, std::string& error) {
        char pattern[] = "/tmp/vistrum-stretches-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return (error = "no temporary folder"), false;
        dir = pattern;
        std::filesystem::create_directories(dir / "windows");
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(VISTRUM_BIN_DIR) / "VISTRUM.DIB", dir / "VISTRUM.DIB", ec);
        if (ec) return (error = "no VISTRUM.DIB in " VISTRUM_BIN_DIR), false;
        kernel::set_program_dir(dir.string());
        kernel::set_windows_dir((dir / "windows").string());
        if (!kernel::set_module_resources(VistrumResources())) return (error = "resources"), false;
        if (!gdi::init_fonts(error)) return false;
        gdi::set_screen_surface(screen.data(), kScreenWidth, kScreenHeight, kScreenStride);
        user::set_screen_size(kScreenWidth, kScreenHeight);
        user::set_input_waiter([] { return false; });
        if (!RegisterMainClass(kernel::program_instance()) ||
            !InitApplication(kernel::program_instance(), SW_SHOWNORMAL)) {
            return (error = "the program did not start"), false;
        }
        // The preset (the window's outer size), as --run picks it.
        SetWindowPos(MainWindow, 0, 0, 0, static_cast<int16_t>(outer_width), static_cast<int16_t>(outer_height),
                     SWP_NOZORDER);
        RECT client;
        GetClientRect(MainWindow, &client);
        width = client.right;
        height = client.bottom;
        ClientToScreen(MainWindow, &origin);
        return true;
    }
    ~Program() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    void paint_white() {
        InvalidateRect(MainWindow, nullptr, TRUE);
        UpdateWindow(MainWindow);
    }
    uint32_t* client_row(int x, int y) { return screen.data() + (origin.y + y) * kScreenStride + origin.x + x; }
    uint64_t client_hash() {
        uint64_t h = 14695981039346656037ull;
        for (int y = 0; y < height; ++y) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(client_row(0, y));
            for (int i = 0; i < width * 4; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        }
        return h;
    }
};

Program g_program;

// --- The floors ---------------------------------------------------------------------------------

// Keeps the compiler from dropping stores nothing reads.
void benchmark_clobber() { asm volatile("" : : : "memory"); }

double time_ms(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 256 fills of (1, 1)-(W, H).
void fill_floor() {
    Program& p = g_program;
    for (int i = 0; i < 256; ++i) {
        for (int y = 1; y < p.height; ++y) std::memset(p.client_row(1, y), i, (p.width - 1) * 4u);
    }
}

// 1000 copies of the 100 x 80 test bitmap to the BitBlt benchmark's places.
void blit_floor() {
    Program& p = g_program;
    static std::vector<uint32_t> source(100 * 80, 0x123456);
    static std::vector<POINT> places;
    if (places.empty()) {
        SeedRandom(1);
        for (int i = 0; i < 1000; ++i) {
            const int16_t x = BitBltPlace(NextRandom(), p.width, 100);
            const int16_t y = BitBltPlace(NextRandom(), p.height, 80);
            places.push_back({x, y});
        }
    }
    // The row length from memory, so that the compiler calls memcpy as the
    // kernels do instead of inlining a copy of a known size.
    static volatile std::size_t row_bytes = 400;
    const std::size_t bytes = row_bytes;
    for (const POINT& at : places) {
        for (int y = 0; y < 80; ++y) std::memcpy(p.client_row(at.x, at.y + y), &source[y * 100], bytes);
    }
}

// 100 scrolls of (1, 1)-(W, H) by (2, 2), then 100 by (-2, -2).
void scroll_floor() {
    Program& p = g_program;
    const std::size_t bytes = (p.width - 3) * 4u;
    for (int i = 0; i < 100; ++i) {
        for (int y = p.height - 3; y >= 1; --y) std::memmove(p.client_row(3, y + 2), p.client_row(1, y), bytes);
    }
    for (int i = 0; i < 100; ++i) {
        for (int y = 3; y < p.height; ++y) std::memmove(p.client_row(1, y - 2), p.client_row(3, y), bytes);
    }
}

// The line benchmark's pixels, stored one by one from a list made before:
// the cost of reaching them in memory without finding them.
void line_floor() {
    Program& p = g_program;
    static std::vector<uint32_t*> pixels;
    if (pixels.empty()) {
        SeedRandom(1);
        for (int i = 0; i < 1000; ++i) {
            const int x1 = ScaleRandom(NextRandom(), p.width), x2 = ScaleRandom(NextRandom(), p.width);
            const int y1 = ScaleRandom(NextRandom(), p.height), y2 = ScaleRandom(NextRandom(), p.height);
            const int64_t dx = x2 - x1, dy = y2 - y1;
            const int64_t major = std::max(std::llabs(dx), std::llabs(dy)), minor = std::min(std::llabs(dx), std::llabs(dy));
            for (int64_t k = 0; k < major; ++k) {
                const int64_t across = (2 * k * minor + major) / (2 * major);
                const bool x_major = std::llabs(dx) >= std::llabs(dy);
                const int64_t ox = x_major ? k : across, oy = x_major ? across : k;
                pixels.push_back(p.client_row(static_cast<int>(x1 + (dx < 0 ? -ox : ox)), static_cast<int>(y1 + (dy < 0 ? -oy : oy))));
            }
        }
    }
    for (int pass = 1; pass <= 10; ++pass) {
        const uint32_t colour = 0x010101u * static_cast<uint32_t>(pass);
        for (uint32_t* pixel : pixels) *pixel = colour;
        benchmark_clobber();
    }
}

// memset of each rectangle's box, row by row, as the rectangle benchmark
// draws them: 20 passes of 100.
void rectangle_floor() {
    Program& p = g_program;
    static std::vector<RECT> boxes;
    if (boxes.empty()) {
        SeedRandom(1);
        for (int i = 0; i < 100; ++i) {
            const int16_t x1 = ScaleRandom(NextRandom(), p.width), x2 = ScaleRandom(NextRandom(), p.width);
            const int16_t y1 = ScaleRandom(NextRandom(), p.height), y2 = ScaleRandom(NextRandom(), p.height);
            boxes.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        }
    }
    for (int pass = 0; pass < 20; ++pass) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const RECT& b = boxes[i];
            for (int y = b.top; y < b.bottom; ++y) std::memset(p.client_row(b.left, y), 0x40 + (i & 1) * 0x80, (b.right - b.left) * 4u);
        }
    }
}

// memset of each ellipse's rows, as the curve benchmark draws them with a
// pen one pixel wide: 3 passes of 100, the spans from the definition.
void ellipse_floor() {
    Program& p = g_program;
    struct Span {
        int y, left, right;
    };
    static std::vector<std::vector<Span>> ellipses;
    if (ellipses.empty()) {
        SeedRandom(1);
        for (int i = 0; i < 100; ++i) {
            const int x1 = ScaleRandom(NextRandom(), p.width), x2 = ScaleRandom(NextRandom(), p.width);
            const int y1 = ScaleRandom(NextRandom(), p.height), y2 = ScaleRandom(NextRandom(), p.height);
            const gdi::EllipseGeometry shape(gdi::Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
            gdi::EllipseRows rows(shape);
            std::vector<Span> spans;
            for (int y = shape.box.top; y < shape.box.bottom; ++y) {
                const gdi::RowSpan span = rows.row(y);
                spans.push_back({y, span.left, span.right});
            }
            ellipses.push_back(std::move(spans));
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < ellipses.size(); ++i) {
            for (const Span& s : ellipses[i]) std::memset(p.client_row(s.left, s.y), 0x40 + (i & 1) * 0x80, (s.right - s.left) * 4u);
        }
    }
}

// memset of the text benchmark's cells: 3200 lines of the text's extent.
void text_floor() {
    Program& p = g_program;
    const HDC hdc = GetDC(MainWindow);
    const DWORD extent = GetTextExtent(hdc, TestText, 64);
    ReleaseDC(MainWindow, hdc);
    const int width = std::min<int>(LOWORD(extent), p.width - 10), height = HIWORD(extent);
    for (int pass = 0; pass < 20 * 10; ++pass) {
        for (int line = 0; line < 16; ++line) {
            for (int y = line * 16; y < std::min<int>(line * 16 + height, p.height); ++y) {
                std::memset(p.client_row(10, y), pass, width * 4u);
            }
        }
    }
}

// The zoom benchmark's destination pixels (its rectangles lie in the client area).
double zoom_pixels() {
    Program& p = g_program;
    double pixels = 0;
    SeedRandom(1);
    for (int i = 0; i < 100; ++i) {
        const int x1 = ScaleRandom(NextRandom(), p.width), x2 = ScaleRandom(NextRandom(), p.width);
        const int y1 = ScaleRandom(NextRandom(), p.height), y2 = ScaleRandom(NextRandom(), p.height);
        pixels += double(std::abs(x2 - x1)) * std::abs(y2 - y1);
    }
    return pixels;
}

// --- The benchmarks ------------------------------------------------------------------------------

void run_dialog_benchmark() { RunDialogBenchmark(MainWindow); }

struct Row {
    const char* name;
    void (*run)();
    void (*floor)();  // nullptr: no floor of its own
    bool deterministic;  // false: its pixels vary from run to run (the dialogs' caret), no hash
};

constexpr Row kRows[] = {
    {"Linien", RunLineBenchmark, line_floor, true},
    {"Rechtecke", RunRectangleBenchmark, rectangle_floor, true},
    {"Kurven", RunCurveBenchmark, ellipse_floor, true},
    {"BitBlt", RunBitBltBenchmark, blit_floor, true},
    {"Zoomen", RunZoomBenchmark, nullptr, true},
    {"Scrollen", RunScrollBenchmark, scroll_floor, true},
    {"Fuellen", RunFillBenchmark, fill_floor, true},
    {"Text", RunTextBenchmark, text_floor, true},
    {"DialogBoxen", run_dialog_benchmark, nullptr, false},
};

bool wanted(const std::string& only, const char* name) {
    if (only.empty()) return true;
    std::size_t start = 0;
    while (start <= only.size()) {
        const std::size_t end = std::min(only.find(',', start), only.size());
        if (only.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    int outer_width = 640, outer_height = 480;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::max(1, std::atoi(argv[i] + 7));
        } else if (std::strncmp(argv[i], "--size=", 7) == 0 &&
                   std::sscanf(argv[i] + 7, "%dx%d", &outer_width, &outer_height) == 2) {
        } else if (std::strncmp(argv[i], "--only=", 7) == 0) {
            only = argv[i] + 7;
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--size=WxH] [--only=NAME,...]\n", argv[0]);
            return 2;
        }
    }
    std::string error;
    if (!g_program.start(outer_width, outer_height, error)) {
        std::fprintf(stderr, "gdi_bench_stretches: %s\n", error.c_str());
        return 1;
    }
    StopwatchPc stopwatch;
    const hw::ScopedPc installed(stopwatch);
    std::printf("client %dx%d at (%d, %d)\n", g_program.width, g_program.height, static_cast<int>(g_program.origin.x),
                static_cast<int>(g_program.origin.y));
    std::printf("%-12s %10s %10s %10s %9s  %s\n", "benchmark", "median_ms", "min_ms", "floor_ms", "min/floor",
                "client_hash");
    for (const Row& row : kRows) {
        if (!wanted(only, row.name)) continue;
        std::vector<double> stretches;
        uint64_t hash = 0;
        for (int run = 0; run < runs; ++run) {
            g_program.paint_white();
            row.run();
            stretches.push_back(stopwatch.last_stretch_ms());
            if (run == 0) hash = g_program.client_hash();
        }
        std::sort(stretches.begin(), stretches.end());
        double floor = 0;
        if (row.floor != nullptr) {
            floor = 1e9;
            // From the same start as the benchmark: the client area just painted.
            for (int run = 0; run < runs; ++run) {
                g_program.paint_white();
                floor = std::min(floor, time_ms(row.floor));
            }
        }
        const double median = stretches[stretches.size() / 2];
        std::printf("%-12s %10.3f %10.3f", row.name, median, stretches.front());
        if (floor > 0) {
            std::printf(" %10.3f %9.2f", floor, stretches.front() / floor);
        } else {
            std::printf(" %10s %9s", "-", "-");
        }
        if (row.run == RunZoomBenchmark) {
            std::printf("  %.2f Gpx/s", zoom_pixels() / (stretches.front() * 1e6));
        }
        if (row.deterministic) {
            std::printf("  %016llx\n", static_cast<unsigned long long>(hash));
        } else {
            std::printf("  -\n");
        }
    }
    return 0;
}
