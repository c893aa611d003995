// Each drawing benchmark of the program, run in this process, leaves the
// same client area with the fast paths as with the reference rasterizer:
// on the client size the benchmark report uses, and on a smaller client
// that another window partly covers, so that the clip is several
// rectangles. The pixels are read back from the screen through GetPixel.
//
// Fewer passes than the program's defaults keep it quick: every pass draws
// the same shapes again (only the line benchmark's pens change colour, and
// two passes show that).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "bench/bench.h"
#include "platform/gdi/target.h"
#include "tests/support/program_fixture.h"
#include "timing/timing.h"

namespace {

struct Benchmark {
    const char* name;
    void (*run)();
};

constexpr Benchmark kBenchmarks[] = {
    {"Linien", RunLineBenchmark},  {"Rechtecke", RunRectangleBenchmark}, {"Kurven", RunCurveBenchmark},
    {"BitBlt", RunBitBltBenchmark}, {"Zoomen", RunZoomBenchmark},        {"Scrollen", RunScrollBenchmark},
    {"Fuellen", RunFillBenchmark},  {"Text", RunTextBenchmark},
};

struct Layout {
    int16_t width, height;  // the client area
    bool covered;           // another window over part of it
    const char* what;
};

class BenchmarksFastEqualsReference : public program_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const char* bin = std::getenv("VISTRUM_BIN_DIR");
        const std::filesystem::path dir = bin != nullptr ? bin : VISTRUM_DEFAULT_BIN_DIR;
        std::filesystem::copy_file(dir / "VISTRUM.DIB", m_dir / "VISTRUM.DIB");
        m_saved = BenchParams;
        m_mode = gdi::reference_mode();
        BenchParams.linePasses = 2;
        BenchParams.rectanglePasses = 2;
        BenchParams.curvePasses = 1;
        BenchParams.textPasses = 1;
        BenchParams.scrollsPerPass = 20;
    }
    void TearDown() override {
        if (m_cover != 0) DestroyWindow(m_cover);
        gdi::set_reference_mode(m_mode);
        BenchParams = m_saved;
        ProgramTest::TearDown();
    }

    void cover_part_of_the_client() {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.hInstance = AppInstance;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
            wc.lpszClassName = "BenchCover";
            ASSERT_TRUE(RegisterClass(&wc));
            registered = true;
        }
        POINT at{40, 30};
        ClientToScreen(MainWindow, &at);
        m_cover = CreateWindow("BenchCover", "", WS_POPUP | WS_VISIBLE, at.x, at.y, 90, 60, 0, 0, AppInstance, nullptr);
        ASSERT_NE(m_cover, 0);
        UpdateWindow(m_cover);
    }

    // The client area after the benchmark, drawn from a white start.
    std::vector<COLORREF> run(const Benchmark& benchmark, bool reference, int16_t width, int16_t height) {
        gdi::set_reference_mode(reference);
        const HDC hdc = GetDC(MainWindow);
        const RECT all{0, 0, width, height};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        benchmark.run();
        std::vector<COLORREF> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int16_t y = 0; y < height; ++y) {
            for (int16_t x = 0; x < width; ++x) pixels.push_back(GetPixel(hdc, x, y));
        }
        ReleaseDC(MainWindow, hdc);
        return pixels;
    }

    HWND m_cover = 0;

private:
    BENCHPARAMS m_saved{};
    bool m_mode = false;
};

TEST_F(BenchmarksFastEqualsReference, EveryDrawingBenchmark) {
    const Layout layouts[] = {
        {632, 433, false, "the report's client area"},
        {420, 240, true, "a smaller client area, partly covered"},
    };
    for (const Layout& layout : layouts) {
        set_client_size(layout.width, layout.height);
        if (layout.covered) cover_part_of_the_client();
        for (const Benchmark& benchmark : kBenchmarks) {
            const std::vector<COLORREF> fast = run(benchmark, false, layout.width, layout.height);
            const std::vector<COLORREF> reference = run(benchmark, true, layout.width, layout.height);
            std::size_t first = 0;
            while (first < fast.size() && fast[first] == reference[first]) ++first;
            EXPECT_EQ(first, fast.size()) << benchmark.name << ", " << layout.what << ": first difference at ("
                                          << first % layout.width << ", " << first / layout.width << ")";
            // The benchmark drew something, and (covered) not on the other window.
            EXPECT_NE(std::count(fast.begin(), fast.end(), RGB(255, 255, 255)), static_cast<long>(fast.size()))
                << benchmark.name << ", " << layout.what;
            if (layout.covered) {
                EXPECT_EQ(fast[static_cast<std::size_t>(50 * layout.width + 60)], CLR_INVALID) << benchmark.name;
            }
        }
    }
}

}  // namespace
