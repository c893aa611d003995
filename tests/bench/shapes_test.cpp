// The line, rectangle and ellipse benchmarks on a 640 x 480 client area:
// the shapes they draw, their figures, their failure path and what they
// leave behind.
#include <gtest/gtest.h>

#include "bench/bench.h"
#include "bench/coords.h"
#include "tests/bench/bench_fixture.h"

namespace {

using bench_test::Alive;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kDarkGrey = 0x404040;

// The 20 static colours' first ten: the line pens' colours.
constexpr uint32_t kPenColours[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                      0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};

class ShapeBenchmarks : public bench_test::BenchTest {
protected:
    void SetUp() override {
        BenchTest::SetUp();
        wipe();
    }
    // The client area back to white, as the dispatcher's repaint makes it.
    void wipe() {
        HDC hdc = GetDC(MainWindow);
        RECT rc = {0, 0, 640, 480};
        FillRect(hdc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        ReleaseDC(MainWindow, hdc);
    }
};

TEST_F(ShapeBenchmarks, TheFirstThreeShapesAt640x480) {
    RecordClientSize();
    ASSERT_EQ(ClientWidth, 640);
    ASSERT_EQ(ClientHeight, 480);
    SHAPECOORDS coords;
    ASSERT_TRUE(AllocShapeCoords(&coords, 100));
    const int16_t expected[3][4] = {{0, 92, 360, 387}, {373, 167, 306, 429}, {525, 83, 477, 411}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coords.x1[i], expected[i][0]);
        EXPECT_EQ(coords.y1[i], expected[i][1]);
        EXPECT_EQ(coords.x2[i], expected[i][2]);
        EXPECT_EQ(coords.y2[i], expected[i][3]);
    }
    FreeShapeCoords(&coords);
}

TEST_F(ShapeBenchmarks, EachPassDrawsWithTheNextPaletteColour) {
    // With k passes the last pass, colour k mod 10, is what stays on screen.
    BenchParams.linesPerPass = 1;
    for (int16_t passes = 1; passes <= 10; ++passes) {
        SCOPED_TRACE(passes);
        wipe();
        BenchParams.linePasses = passes;
        RunLineBenchmark();
        EXPECT_EQ(LineResult.operations, passes);
        EXPECT_EQ(client_pixel(0, 92), kPenColours[passes % 10]);  // the first line's start
        EXPECT_EQ(client_pixel(360, 387), kWhite);                   // its end point is not drawn
    }
}

TEST_F(ShapeBenchmarks, RectanglesAndEllipsesAlternateDarkAndLightGrey) {
    // Two shapes: element 0 dark grey, element 1 light grey drawn over it.
    const struct {
        const char* what;
        void (*run)(void);
        BenchResult* result;
        int16_t* passes;
        int16_t* per_pass;
        int16_t x0, y0;  // a point inside shape 0 only
        int16_t x1, y1;  // a point inside shape 1 only
    } cases[] = {
        {"rectangles", RunRectangleBenchmark, &RectangleResult, &BenchParams.rectanglePasses,
         &BenchParams.rectanglesPerPass, 10, 100, 365, 420},
        {"ellipses", RunCurveBenchmark, &CurveResult, &BenchParams.curvePasses,
         &BenchParams.curvesPerPass, 180, 239, 339, 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wipe();
        *c.passes = 1;
        *c.per_pass = 2;
        c.run();
        EXPECT_EQ(c.result->operations, 2);
        EXPECT_EQ(client_pixel(c.x0, c.y0), kDarkGrey);
        EXPECT_EQ(client_pixel(c.x1, c.y1), kLightGrey);
    }
    // The rectangles' outline is the black pen: the first one's corner.
    wipe();
    RunRectangleBenchmark();
    EXPECT_EQ(client_pixel(0, 92), kBlack);
}

// Every benchmark that draws: its default operation count, and nothing left
// alive after its run.
TEST_F(ShapeBenchmarks, DefaultCountsAndEverythingReleased) {
    const Alive before = Alive::now();
    const struct {
        void (*run)(void);
        BenchResult* result;
        LONG operations;
    } cases[] = {
        {RunLineBenchmark, &LineResult, 10000},
        {RunRectangleBenchmark, &RectangleResult, 2000},
        {RunCurveBenchmark, &CurveResult, 300},
        {RunFillBenchmark, &FillResult, 256},
        {RunTextBenchmark, &TextResult, 3200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operations);
        c.run();
        EXPECT_EQ(c.result->operations, c.operations);
        EXPECT_GE(c.result->elapsedMs, 0);
        EXPECT_EQ(Alive::now(), before);
    }
}

TEST_F(ShapeBenchmarks, AFailedThirdAllocationDrawsAndTimesNothing) {
    const Alive before = Alive::now();
    const struct {
        void (*run)(void);
        BenchResult* result;
    } cases[] = {
        {RunLineBenchmark, &LineResult},
        {RunRectangleBenchmark, &RectangleResult},
        {RunCurveBenchmark, &CurveResult},
    };
    for (const auto& c : cases) {
        wipe();
        c.result->operations = 7;  // a previous run's figures are cleared
        c.result->elapsedMs = 7;
        kernel::fail_allocation(kernel::MemoryKind::Local, 3);
        c.run();
        EXPECT_EQ(c.result->operations, 0);
        EXPECT_EQ(c.result->elapsedMs, 0);
        EXPECT_EQ(client_pixel(0, 92), kWhite);
        EXPECT_EQ(Alive::now(), before);  // x1 and x2 freed, the DC released
    }
}

}  // namespace
