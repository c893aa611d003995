// Bitmap copies against memcpy of the same bytes, on a 1280 x 1024 screen
// with a 640 x 480 window: BitBlt SRCCOPY of a 320 x 240 device bitmap
// (through a kept memory DC, and through one made and deleted around every
// copy as the program does), StretchBlt doubling, halving and mirroring it,
// SetDIBitsToDevice of an 8-bit DIB of that size and ScrollDC of the window
// by 2 pixels.
//
// Each result reports pixels per second of destination and its ratio to
// memcpy's rate in the same run ("vs_memcpy"), so run Memcpy first (it is
// registered first).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "perf/gdi/pixel_rate.h"
#include "platform/gdi/dc_seam.h"
#include "platform/win16.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kAreaWidth = 640, kAreaHeight = 480;
constexpr int kBmWidth = 320, kBmHeight = 240;

struct Fixture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0xFFFFFF);
    std::vector<uint8_t> dib_info;
    std::vector<uint8_t> dib_bits;
    HDC dc = 0;
    HDC memory = 0;
    HBITMAP bitmap = 0;

    Fixture() {
        gdi::set_screen_surface(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth);
        gdi::DcTarget target;
        target.visible = gdi::Region(gdi::Rect{0, 0, kAreaWidth, kAreaHeight});
        dc = gdi::create_dc(target);
        BITMAPINFOHEADER h{};
        h.biSize = sizeof(h);
        h.biWidth = kBmWidth;
        h.biHeight = kBmHeight;
        h.biPlanes = 1;
        h.biBitCount = 8;
        h.biCompression = BI_RGB;
        dib_info.resize(sizeof(h) + 256 * sizeof(RGBQUAD));
        std::memcpy(dib_info.data(), &h, sizeof(h));
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD q{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
            std::memcpy(dib_info.data() + sizeof(h) + i * sizeof(q), &q, sizeof(q));
        }
        dib_bits.resize(static_cast<std::size_t>(kBmWidth) * kBmHeight);
        for (std::size_t i = 0; i < dib_bits.size(); ++i) dib_bits[i] = static_cast<uint8_t>(i * 7);
        bitmap = CreateDIBitmap(dc, &info()->bmiHeader, CBM_INIT, dib_bits.data(), info(), DIB_RGB_COLORS);
        memory = CreateCompatibleDC(dc);
        SelectObject(memory, bitmap);
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(dib_info.data()); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double g_memcpy_rate = 0;  // pixels per second

template <class Body>
void measure(benchmark::State& state, double pixels_per_iteration, Body&& body) {
    const double rate = gdi_perf::pixel_rate(state, pixels_per_iteration, body);
    if (g_memcpy_rate > 0) state.counters["vs_memcpy"] = rate / g_memcpy_rate;
    state.SetBytesProcessed(static_cast<int64_t>(pixels_per_iteration * 4 * static_cast<double>(state.iterations())));
}

void Memcpy(benchmark::State& state) {
    // The bitmap's rows onto the screen's, as BitBlt SRCCOPY moves them.
    Fixture& f = fixture();
    const std::vector<uint32_t> source(static_cast<std::size_t>(kBmWidth) * kBmHeight, 0x123456);
    g_memcpy_rate = gdi_perf::pixel_rate(state, double(kBmWidth) * kBmHeight, [&] {
        for (int y = 0; y < kBmHeight; ++y) {
            std::memcpy(f.pixels.data() + (y + 10) * kScreenWidth + 10, source.data() + y * kBmWidth,
                        kBmWidth * sizeof(uint32_t));
        }
    });
}

void BitBltSrcCopy(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, double(kBmWidth) * kBmHeight,
            [&] { BitBlt(f.dc, 10, 10, kBmWidth, kBmHeight, f.memory, 0, 0, SRCCOPY); });
}

void BitBltMemoryDcPerCopy(benchmark::State& state) {
    Fixture& f = fixture();
    // The program's copy; the fixture's bitmap stays in its kept DC, so this
    // one copies a second bitmap of the same size.
    const HBITMAP own = CreateCompatibleBitmap(f.dc, kBmWidth, kBmHeight);
    measure(state, double(kBmWidth) * kBmHeight, [&] {
        const HDC memory = CreateCompatibleDC(f.dc);
        const HBITMAP old = SelectObject(memory, own);
        BitBlt(f.dc, 10, 10, kBmWidth, kBmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    });
    DeleteObject(own);
}

void StretchBltDouble(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, double(kAreaWidth) * kAreaHeight,
            [&] { StretchBlt(f.dc, 0, 0, kAreaWidth, kAreaHeight, f.memory, 0, 0, kBmWidth, kBmHeight, SRCCOPY); });
}

void StretchBltHalve(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, double(kBmWidth / 2) * (kBmHeight / 2), [&] {
        StretchBlt(f.dc, 5, 5, kBmWidth / 2, kBmHeight / 2, f.memory, 0, 0, kBmWidth, kBmHeight, SRCCOPY);
    });
}

void StretchBltMirror(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, double(kBmWidth) * kBmHeight, [&] {
        StretchBlt(f.dc, 10 + kBmWidth, 10 + kBmHeight, -kBmWidth, -kBmHeight, f.memory, 0, 0, kBmWidth, kBmHeight,
                   SRCCOPY);
    });
}

void SetDIBitsToDevice8(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, double(kBmWidth) * kBmHeight, [&] {
        SetDIBitsToDevice(f.dc, 10, 10, kBmWidth, kBmHeight, 0, 0, 0, kBmHeight, f.dib_bits.data(), f.info(),
                          DIB_RGB_COLORS);
    });
}

void ScrollWindowArea(benchmark::State& state) {
    Fixture& f = fixture();
    const RECT area{0, 0, kAreaWidth, kAreaHeight};
    int step = 2;
    measure(state, double(kAreaWidth - 2) * (kAreaHeight - 2), [&] {
        RECT update;
        ScrollDC(f.dc, static_cast<int16_t>(step), static_cast<int16_t>(step), &area, &area, 0, &update);
        step = -step;
    });
}

}  // namespace

BENCHMARK(Memcpy);
BENCHMARK(BitBltSrcCopy);
BENCHMARK(BitBltMemoryDcPerCopy);
BENCHMARK(StretchBltDouble);
BENCHMARK(StretchBltHalve);
BENCHMARK(StretchBltMirror);
BENCHMARK(SetDIBitsToDevice8);
BENCHMARK(ScrollWindowArea);
BENCHMARK_MAIN();
