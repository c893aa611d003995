// GDI primitives against the memory bandwidth, on a 640 x 480 area of a
// 1280 x 1024 screen: a FillRect of the whole area against memset of the
// same rows, and the shape benchmarks' own lines, rectangles and ellipses
// (seed 1, as the program generates them); the fill benchmark's FillRgn of
// (1, 1)-(640, 480) with a new brush per fill against memset of the same
// pixels; TextOut of the text benchmark's 64-character line.
//
// Each result reports pixels per second and its ratio to memset's rate in
// the same run ("vs_memset"), so run Memset first (it is registered first).
// The region fill compares with MemsetFillRegion, which is registered just
// before it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "perf/gdi/pixel_rate.h"
#include "platform/gdi/dc_seam.h"
#include "platform/win16.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kAreaWidth = 640, kAreaHeight = 480;

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0xFFFFFF);
    HDC dc = 0;
    Screen() {
        gdi::set_screen_surface(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth);
        gdi::DcTarget target;
        target.visible = gdi::Region(gdi::Rect{0, 0, kAreaWidth, kAreaHeight});
        dc = gdi::create_dc(target);
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

// The program's generator: state * 214013 + 2531011, bits 16..30, scaled.
struct Shapes {
    std::vector<int16_t> x1, x2, y1, y2;
    explicit Shapes(int n) {
        uint32_t state = 1;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return static_cast<int32_t>((state >> 16) & 0x7FFF);
        };
        auto scale = [](int32_t r, int32_t extent) { return static_cast<int16_t>((r * (extent - 1)) / 32767); };
        for (int i = 0; i < n; ++i) {
            x1.push_back(scale(next(), kAreaWidth));
            x2.push_back(scale(next(), kAreaWidth));
            y1.push_back(scale(next(), kAreaHeight));
            y2.push_back(scale(next(), kAreaHeight));
        }
    }
};

double g_memset_rate = 0;  // pixels per second of the whole area
double g_memset_region_rate = 0;  // of the fill benchmark's region

// Runs `body` per iteration and reports pixels/s and the ratio to memset
// (the rate given, or memset of the whole area).
template <class Body>
void measure(benchmark::State& state, double pixels_per_iteration, Body&& body, double memset_rate = 0) {
    const double rate = gdi_perf::pixel_rate(state, pixels_per_iteration, body);
    if (memset_rate <= 0) memset_rate = g_memset_rate;
    if (memset_rate > 0) state.counters["vs_memset"] = rate / memset_rate;
    state.SetItemsProcessed(static_cast<int64_t>(pixels_per_iteration * static_cast<double>(state.iterations())));
}

void Memset(benchmark::State& state) {
    Screen& s = screen();
    uint8_t value = 0;
    g_memset_rate = gdi_perf::pixel_rate(state, double(kAreaWidth) * kAreaHeight, [&] {
        for (int y = 0; y < kAreaHeight; ++y) {
            std::memset(s.pixels.data() + y * kScreenWidth, value, kAreaWidth * sizeof(uint32_t));
        }
        ++value;
    });
}

void FillRectWholeArea(benchmark::State& state) {
    Screen& s = screen();
    const HBRUSH brushes[2] = {static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)),
                               static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH))};
    const RECT all{0, 0, kAreaWidth, kAreaHeight};
    int i = 0;
    measure(state, double(kAreaWidth) * kAreaHeight, [&] { FillRect(s.dc, &all, brushes[i++ & 1]); });
}

void Lines(benchmark::State& state) {
    Screen& s = screen();
    static const Shapes shapes(1000);
    double pixels = 0;
    for (int i = 0; i < 1000; ++i) {
        pixels += std::max(std::abs(shapes.x2[i] - shapes.x1[i]), std::abs(shapes.y2[i] - shapes.y1[i]));
    }
    int pass = 1;
    measure(state, pixels, [&] {
        const HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(pass++ % 10));
        const HGDIOBJ old = SelectObject(s.dc, pen);
        for (int i = 0; i < 1000; ++i) {
            MoveTo(s.dc, shapes.x1[i], shapes.y1[i]);
            LineTo(s.dc, shapes.x2[i], shapes.y2[i]);
        }
        SelectObject(s.dc, old);
        DeleteObject(pen);
    });
}

// Rectangles or ellipses as the program draws them: the black pen, dark
// grey for even and light grey for odd elements.
template <BOOL (*Draw)(HDC, int16_t, int16_t, int16_t, int16_t)>
void FrameShapes(benchmark::State& state, double area_factor) {
    Screen& s = screen();
    static const Shapes shapes(100);
    double pixels = 0;
    for (int i = 0; i < 100; ++i) {
        pixels += area_factor * std::abs(shapes.x2[i] - shapes.x1[i]) * std::abs(shapes.y2[i] - shapes.y1[i]);
    }
    const HGDIOBJ old_pen = SelectObject(s.dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ dark = GetStockObject(DKGRAY_BRUSH), light = GetStockObject(LTGRAY_BRUSH);
    const HGDIOBJ old_brush = SelectObject(s.dc, dark);
    measure(state, pixels, [&] {
        for (int i = 0; i < 100; ++i) {
            SelectObject(s.dc, (i & 1) ? light : dark);
            Draw(s.dc, shapes.x1[i], shapes.y1[i], shapes.x2[i], shapes.y2[i]);
        }
    });
    SelectObject(s.dc, old_pen);
    SelectObject(s.dc, old_brush);
}

void Rectangles(benchmark::State& state) { FrameShapes<Rectangle>(state, 1.0); }
// An ellipse covers pi/4 of its box.
void Ellipses(benchmark::State& state) { FrameShapes<Ellipse>(state, M_PI / 4); }

// The fill benchmark's region: the area less its first column and row.
constexpr int kRegionLeft = 1, kRegionTop = 1;
constexpr double kRegionPixels = double(kAreaWidth - kRegionLeft) * (kAreaHeight - kRegionTop);

void MemsetFillRegion(benchmark::State& state) {
    Screen& s = screen();
    uint8_t value = 0;
    g_memset_region_rate = gdi_perf::pixel_rate(state, kRegionPixels, [&] {
        for (int y = kRegionTop; y < kAreaHeight; ++y) {
            std::memset(s.pixels.data() + y * kScreenWidth + kRegionLeft, value,
                        (kAreaWidth - kRegionLeft) * sizeof(uint32_t));
        }
        ++value;
    });
}

// As the fill benchmark's timed loop: brush made, region filled, brush deleted.
void FillRgnFillRegion(benchmark::State& state) {
    Screen& s = screen();
    const HRGN region = CreateRectRgn(kRegionLeft, kRegionTop, kAreaWidth, kAreaHeight);
    int i = 0;
    measure(
        state, kRegionPixels,
        [&] {
            const HBRUSH brush = CreateSolidBrush(PALETTERGB(255 - (i & 127) * 2, (i & 127) * 2, 0));
            FillRgn(s.dc, region, brush);
            DeleteObject(brush);
            ++i;
        },
        g_memset_region_rate);
    DeleteObject(region);
}

// The text benchmark's line, in pixels of its extent (the opaque cell).
void TextOutLine(benchmark::State& state) {
    Screen& s = screen();
    std::string error;
    if (!gdi::init_fonts(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    static const char kText[] = "qwertzuiopasdfghjklyxcvbnmQWERTZUIOPASDFGHJKLYXCVBNM1234567890#?";
    const DWORD extent = GetTextExtent(s.dc, kText, 64);
    int colour = 0;
    measure(state, double(LOWORD(extent)) * HIWORD(extent), [&] {
        SetTextColor(s.dc, PALETTEINDEX(colour++ % 10));
        TextOut(s.dc, 10, 16, kText, 64);
    });
}

}  // namespace

BENCHMARK(Memset);
BENCHMARK(FillRectWholeArea);
BENCHMARK(Lines);
BENCHMARK(Rectangles);
BENCHMARK(Ellipses);
BENCHMARK(MemsetFillRegion);
BENCHMARK(FillRgnFillRegion);
BENCHMARK(TextOutLine);

BENCHMARK_MAIN();
