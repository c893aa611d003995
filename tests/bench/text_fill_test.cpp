// The text and fill benchmarks on a 640 x 480 client area: the colour ramp,
// what they leave on the screen, their figures, the fill benchmark's failure
// path and what they release.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bench/bench.h"
#include "tests/bench/bench_fixture.h"

namespace {

using bench_test::Alive;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kColour9 = 0xA6CAF0;    // entry 9 of the default palette
constexpr uint32_t kEntry255 = 0x0002FF;   // red 0, green 2, blue 255

class TextFillBenchmarks : public bench_test::BenchTest {
protected:
    void SetUp() override {
        BenchTest::SetUp();
        paint_client(kGrey);
    }
    // The whole client area in one colour, so that what a run leaves alone shows.
    void paint_client(uint32_t colour) {
        HDC hdc = GetDC(MainWindow);
        RECT rc;
        GetClientRect(MainWindow, &rc);
        HBRUSH brush = CreateSolidBrush(RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        ReleaseDC(MainWindow, hdc);
    }
    // Client pixels as 0x00RRGGBB, read through one DC.
    std::vector<uint32_t> read_rows(int16_t top, int16_t bottom, int16_t left, int16_t right) {
        std::vector<uint32_t> pixels;
        HDC hdc = GetDC(MainWindow);
        for (int16_t y = top; y < bottom; ++y) {
            for (int16_t x = left; x < right; ++x) {
                const COLORREF c = GetPixel(hdc, x, y);
                pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            }
        }
        ReleaseDC(MainWindow, hdc);
        return pixels;
    }
    // Sets a client size too small for set_client_size: a narrow window's
    // menu bar wraps onto more rows, so the width is set first (the window
    // kept tall enough for a client area), then the height from what the
    // frame, caption and menu rows take at that width.
    void squeeze_client_to(int16_t width, int16_t height) {
        RECT window, client;
        GetWindowRect(MainWindow, &window);
        GetClientRect(MainWindow, &client);
        const int16_t frame_x = (window.right - window.left) - client.right;
        SetWindowPos(MainWindow, 0, 0, 0, frame_x + width, 600, SWP_NOZORDER);
        GetClientRect(MainWindow, &client);
        SetWindowPos(MainWindow, 0, 0, 0, frame_x + width, 600 - client.bottom + height, SWP_NOZORDER);
    }
};

TEST(FillRamp, PaletteEntriesAndBrushColours) {
    // The block as the benchmark allocates it: header and 256 entries.
    std::vector<uint8_t> block(1028, 0xCD);
    FillRampPalette(reinterpret_cast<LPLOGPALETTE>(block.data()));
    WORD version, entries;
    std::memcpy(&version, &block[0], 2);
    std::memcpy(&entries, &block[2], 2);
    EXPECT_EQ(version, 0x300);
    EXPECT_EQ(entries, 256);
    const struct {
        int i;
        uint8_t red, green, blue;
    } cases[] = {
        {0, 255, 0, 0},      // pure red
        {1, 253, 2, 0},      // red fades, green rises
        {64, 127, 128, 0},   // a quarter of the way
        {127, 1, 254, 0},    // the last of the first half
        {128, 0, 255, 1},    // green at its peak, blue starts
        {129, 0, 254, 3},    // green fades
        {192, 0, 128, 129},  // three quarters
        {255, 0, 2, 255},    // the last fill's colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        const size_t at = 4 + 4 * static_cast<size_t>(c.i);  // peRed, peGreen, peBlue, peFlags
        EXPECT_EQ(block[at], c.red);
        EXPECT_EQ(block[at + 1], c.green);
        EXPECT_EQ(block[at + 2], c.blue);
        EXPECT_EQ(block[at + 3], 0);
        EXPECT_EQ(FillRampColour(static_cast<int16_t>(c.i)), PALETTERGB(c.red, c.green, c.blue));
    }
    for (size_t i = 0; i < 256; ++i) EXPECT_EQ(block[7 + 4 * i], 0) << "peFlags of entry " << i;
    EXPECT_EQ(FillRampColour(0), 0x020000FFu);
    EXPECT_EQ(FillRampColour(128), 0x0201FF00u);
}

TEST_F(TextFillBenchmarks, AFillRunLeavesTheLastColourInsideTheFirstColumnAndRow) {
    RunFillBenchmark();
    const struct {
        int16_t x, y;
        uint32_t colour;
    } probes[] = {
        {1, 1, kEntry255},       // the region's first pixel
        {639, 479, kEntry255},   // its last
        {320, 240, kEntry255},
        {0, 0, kGrey},           // column 0 and row 0 are left as they were
        {0, 479, kGrey},
        {639, 0, kGrey},
    };
    for (const auto& p : probes) EXPECT_EQ(client_pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(TextFillBenchmarks, TextLinesStartEverySixteenRowsInColourNine) {
    RunTextBenchmark();
    HDC hdc = GetDC(MainWindow);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    const int16_t width = LOWORD(GetTextExtent(hdc, TestText, 64));
    ReleaseDC(MainWindow, hdc);
    ASSERT_LE(tm.tmHeight, 16);
    for (int16_t line = 0; line < 16; ++line) {
        SCOPED_TRACE(line);
        const int16_t top = static_cast<int16_t>(line * 16);
        // The cell: the opaque white background and the text in colour 9.
        const std::vector<uint32_t> cell = read_rows(top, static_cast<int16_t>(top + tm.tmHeight), 10,
                                                     static_cast<int16_t>(10 + width));
        int text = 0, background = 0;
        for (uint32_t p : cell) {
            text += p == kColour9;
            background += p == kWhite;
        }
        EXPECT_GT(text, 0);
        EXPECT_GT(background, 0);
        EXPECT_EQ(text + background, static_cast<int>(cell.size()));
        EXPECT_EQ(client_pixel(9, top), kGrey);  // the line starts at x = 10
        EXPECT_EQ(client_pixel(static_cast<int16_t>(10 + width), top), kGrey);
    }
    EXPECT_EQ(client_pixel(10, static_cast<int16_t>(240 + tm.tmHeight)), kGrey);  // nothing below the last line
}

TEST_F(TextFillBenchmarks, AFailedPaletteAllocationEndsTheFillRunBeforeItTakesAnything) {
    const Alive before = Alive::now();
    FillResult.operations = 7;  // a previous run's figures are cleared
    FillResult.elapsedMs = 7;
    // Handles are handed out in order: when the run makes none (no DC, no
    // palette, no region), the probe after it follows the one before.
    const HBRUSH probe_before = CreateSolidBrush(0);
    kernel::fail_allocation(kernel::MemoryKind::Global, 1);
    RunFillBenchmark();
    const HBRUSH probe_after = CreateSolidBrush(0);
    EXPECT_EQ(probe_after, probe_before + 1);
    DeleteObject(probe_before);
    DeleteObject(probe_after);
    EXPECT_EQ(FillResult.operations, 0);
    EXPECT_EQ(FillResult.elapsedMs, 0);
    EXPECT_EQ(client_pixel(320, 240), kGrey);
    EXPECT_EQ(Alive::now(), before);
}

TEST_F(TextFillBenchmarks, AOnePixelClientAreaStillCountsEveryFill) {
    squeeze_client_to(1, 1);
    RECT client;
    GetClientRect(MainWindow, &client);
    ASSERT_EQ(client.right, 1);
    ASSERT_EQ(client.bottom, 1);
    paint_client(kGrey);
    const Alive before = Alive::now();
    RunFillBenchmark();
    EXPECT_EQ(ClientWidth, 1);
    EXPECT_EQ(ClientHeight, 1);
    EXPECT_EQ(FillResult.operations, 256);
    EXPECT_EQ(client_pixel(0, 0), kGrey);  // the region (1, 1)-(1, 1) is empty
    EXPECT_EQ(Alive::now(), before);
}

}  // namespace
