// The BitBlt, zoom and scroll benchmarks on a 640 x 480 client area with the
// shipped test bitmap: where the copies land, their figures, the missing and
// the foreign test bitmap, and what they leave behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bench.h"
#include "dib/dib.h"
#include "platform/host/journal.h"
#include "tests/bench/bench_fixture.h"

namespace {

using bench_test::Alive;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFrame = 0x7C7C7C;  // the test bitmap's 1-pixel grey frame
constexpr uint32_t kYellow = 0xFFFF00;  // its sun
constexpr int16_t kBitmapWidth = 100;
constexpr int16_t kBitmapHeight = 80;

class BitmapBenchmarks : public bench_test::BenchTest {
protected:
    void SetUp() override {
        BenchTest::SetUp();
        const char* bin = std::getenv("VISTRUM_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        std::filesystem::copy_file(std::filesystem::path(bin) / "VISTRUM.DIB", m_dir / "VISTRUM.DIB");
        wipe();
    }
    void wipe() {
        HDC hdc = GetDC(MainWindow);
        RECT rc = {0, 0, 640, 480};
        FillRect(hdc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        ReleaseDC(MainWindow, hdc);
    }
    // The test bitmap's frame all round (x, y, width, height), white outside it.
    void expect_copy_at(int16_t x, int16_t y, int16_t w, int16_t h) {
        SCOPED_TRACE(testing::Message() << "copy at " << x << "," << y);
        EXPECT_EQ(client_pixel(x, y), kFrame);
        EXPECT_EQ(client_pixel(x + w - 1, y + h - 1), kFrame);
        if (x > 0) {
            EXPECT_EQ(client_pixel(x - 1, y), kWhite);
        }
        EXPECT_EQ(client_pixel(x + w, y + h - 1), kWhite);
        EXPECT_EQ(client_pixel(x + w - 1, y + h), kWhite);
    }
    // Runs with a journal open and gives the texts of the message boxes shown.
    std::vector<std::string> message_boxes_of(void (*run)(void)) {
        const std::string path = (m_dir / "journal.jsonl").string();
        EXPECT_TRUE(host::journal_open(path.c_str()));
        run();
        host::journal_close();
        std::ifstream in(path);
        std::vector<std::string> texts;
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("\"event\":\"messagebox\"") != std::string::npos) texts.push_back(line);
        }
        return texts;
    }
};

struct Benchmark {
    const char* name;
    void (*run)(void);
    BenchResult* result;
    LONG operations;  // with the default counts
};

const Benchmark kBenchmarks[] = {
    {"BitBlt", RunBitBltBenchmark, &BitBltResult, 1000},
    {"Zoomen", RunZoomBenchmark, &StretchBltResult, 100},
    {"Scrollen", RunScrollBenchmark, &ScrollResult, 200},  // 100 each way
};

TEST_F(BitmapBenchmarks, DefaultCountsAndNothingLeftBehind) {
    for (const Benchmark& b : kBenchmarks) {
        SCOPED_TRACE(b.name);
        const Alive before = Alive::now();
        b.run();
        EXPECT_EQ(b.result->operations, b.operations);
        EXPECT_EQ(Alive::now(), before);
    }
}

TEST_F(BitmapBenchmarks, TheFirstThreeBitBltPlacesAt640x480) {
    BenchParams.bitBltsPerPass = 3;
    RunBitBltBenchmark();
    EXPECT_EQ(BitBltResult.operations, 3);
    expect_copy_at(0, 225, kBitmapWidth, kBitmapHeight);
    expect_copy_at(104, 323, kBitmapWidth, kBitmapHeight);
    expect_copy_at(315, 191, kBitmapWidth, kBitmapHeight);
}

TEST(BitBltPlace, UnsignedFreeSpaceBesideTheBitmap) {
    const struct {
        int16_t r, extent;
        LONG size;
        int16_t place;
    } cases[] = {
        {41, 640, 100, 0},       // the first x at 640 x 480
        {18467, 480, 80, 225},   // the first y
        {32767, 640, 100, 540},  // the far end only for r = 32767
        {32766, 640, 100, 539},
        {41, 100, 110, 3},       // a client narrower than the bitmap wraps unsigned
        {6334, 100, 110, 2},     // the second and third x (every other value is a y)
        {19169, 100, 110, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(BitBltPlace(c.r, c.extent, c.size), c.place);
    }
}

TEST_F(BitmapBenchmarks, TheFirstZoomLandsBetweenItsTwoPoints) {
    BenchParams.stretchBltsPerPass = 1;
    RunZoomBenchmark();
    EXPECT_EQ(StretchBltResult.operations, 1);
    expect_copy_at(0, 92, 360, 295);  // from (0, 92) to (360, 387)
}

TEST_F(BitmapBenchmarks, ScrollKeepsTheTopRowAndLeftColumn) {
    RunScrollBenchmark();
    EXPECT_EQ(ScrollResult.operations, 200);
    // The bitmap's frame, drawn at (0, 0) before the loop, is still there.
    for (int16_t x : {0, 50, 99}) EXPECT_EQ(client_pixel(x, 0), kFrame) << x;
    for (int16_t y : {0, 40, 79}) EXPECT_EQ(client_pixel(0, y), kFrame) << y;
    for (int16_t x : {100, 300, 639}) EXPECT_EQ(client_pixel(x, 0), kWhite) << x;
    for (int16_t y : {80, 300, 479}) EXPECT_EQ(client_pixel(0, y), kWhite) << y;
}

TEST_F(BitmapBenchmarks, ATallClientIsScrolledOverItsFullHeight) {
    // Narrow first: at 300 wide the menu bar may take more lines.
    RECT window, client;
    GetWindowRect(MainWindow, &window);
    GetClientRect(MainWindow, &client);
    MoveWindow(MainWindow, window.left, window.top, 300 + (window.right - window.left) - client.right,
               window.bottom - window.top, TRUE);
    set_client_size(300, 500);
    BenchParams.scrollsPerPass = 1;
    // A mark near the bottom: the scroll down takes it to (102, 498); the
    // scroll back takes it home and leaves the uncovered copy in place.
    HDC hdc = GetDC(MainWindow);
    SetPixel(hdc, 100, 496, RGB(0, 0, 0));
    ReleaseDC(MainWindow, hdc);
    RunScrollBenchmark();
    EXPECT_EQ(ScrollResult.operations, 2);
    EXPECT_EQ(client_pixel(100, 496), 0x000000u);
    EXPECT_EQ(client_pixel(102, 498), 0x000000u);
}

TEST_F(BitmapBenchmarks, AMissingFileRunsNothingSilently) {
    std::filesystem::remove(m_dir / "VISTRUM.DIB");
    for (const Benchmark& b : kBenchmarks) {
        SCOPED_TRACE(b.name);
        const Alive before = Alive::now();
        EXPECT_TRUE(message_boxes_of(b.run).empty());
        EXPECT_EQ(b.result->operations, 0);
        EXPECT_EQ(Alive::now(), before);
    }
    EXPECT_EQ(client_pixel(0, 0), kWhite);
}

TEST_F(BitmapBenchmarks, AForeignFileShowsMessage108AndRunsNothing) {
    // A valid DIB of the same name whose bits do not give the test sum.
    {
        std::ofstream out(m_dir / "VISTRUM.DIB", std::ios::binary | std::ios::trunc);
        const unsigned char file[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                      0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                                      1,  2, 3, 0};
        out.write(reinterpret_cast<const char*>(file), sizeof(file));
    }
    for (const Benchmark& b : kBenchmarks) {
        SCOPED_TRACE(b.name);
        const Alive before = Alive::now();
        const std::vector<std::string> boxes = message_boxes_of(b.run);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Für diesen Test wird die original Testbitmap VISTRUM.DIB benötigt!"),
                  std::string::npos)
            << boxes[0];
        EXPECT_EQ(b.result->operations, 0);
        EXPECT_EQ(Alive::now(), before);
    }
}

TEST_F(BitmapBenchmarks, AFailedAllocationEndsTheRunCleanly) {
    const struct {
        const char* what;
        const Benchmark& benchmark;
        unsigned nth_local;  // 1: the palette's scratch record, then the arrays
        LONG operations;
    } cases[] = {
        {"BitBlt without a palette", kBenchmarks[0], 1, 1000},  // the run goes on without one
        {"BitBlt, first array", kBenchmarks[0], 2, 0},
        {"BitBlt, second array", kBenchmarks[0], 3, 0},
        {"Zoomen, first array", kBenchmarks[1], 2, 0},
        {"Zoomen, fourth array", kBenchmarks[1], 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Alive before = Alive::now();
        kernel::fail_allocation(kernel::MemoryKind::Local, c.nth_local);
        c.benchmark.run();
        kernel::clear_allocation_failures();
        EXPECT_EQ(c.benchmark.result->operations, c.operations);
        EXPECT_EQ(Alive::now(), before);
    }
}

TEST_F(BitmapBenchmarks, MakeDeviceBitmapPutsTheCursorBack) {
    HGLOBAL hDib = LoadDibFile("C:\\VISTRUM.DIB");
    ASSERT_NE(hDib, 0);
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    SetCursor(arrow);
    HBITMAP hBitmap = MakeDeviceBitmap(hDib, 0);
    EXPECT_NE(hBitmap, 0);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(MakeDeviceBitmap(0, 0), 0);
    EXPECT_EQ(GetCursor(), arrow);
    DeleteObject(hBitmap);
    GlobalFree(hDib);
}

TEST_F(BitmapBenchmarks, OutputOperations) {
    HGLOBAL hDib = LoadDibFile("C:\\VISTRUM.DIB");
    ASSERT_NE(hDib, 0);
    HDC hdc = GetDC(MainWindow);
    HBITMAP hBitmap = MakeDeviceBitmap(hDib, 0);
    ASSERT_NE(hBitmap, 0);
    const Alive before = Alive::now();
    // No context or no bitmap: FALSE, and no memory context made.
    EXPECT_FALSE(BlitDeviceBitmap(0, 0, 0, 10, 10, hBitmap, 0, 0, SRCCOPY));
    EXPECT_FALSE(BlitDeviceBitmap(hdc, 0, 0, 10, 10, 0, 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchDeviceBitmap(0, 0, 0, 10, 10, hBitmap, 0, 0, 10, 10, SRCCOPY));
    EXPECT_FALSE(StretchDeviceBitmap(hdc, 0, 0, 10, 10, 0, 0, 0, 10, 10, SRCCOPY));
    EXPECT_EQ(Alive::now(), before);

    // The whole picture at (0, 0); rows 10 to 49 of it again at (200, 200):
    // the source y counts from the top of the picture.
    EXPECT_TRUE(DibToDevice(hdc, 0, 0, kBitmapWidth, kBitmapHeight, hDib, 0, 0, DIB_RGB_COLORS));
    EXPECT_TRUE(DibToDevice(hdc, 200, 200, kBitmapWidth, 40, hDib, 0, 10, DIB_RGB_COLORS));
    for (int16_t dy : {0, 5, 20, 39}) {
        for (int16_t dx : {0, 10, 50, 99}) {
            EXPECT_EQ(client_pixel(200 + dx, 200 + dy), client_pixel(dx, 10 + dy)) << dx << "," << dy;
        }
    }
    EXPECT_EQ(client_pixel(200, 240), kWhite);

    // A negative width mirrors: the sun's centre (78, 18) lands at 21 from the left.
    EXPECT_TRUE(StretchDeviceBitmap(hdc, 500, 300, -kBitmapWidth, kBitmapHeight, hBitmap, 0, 0, kBitmapWidth,
                                    kBitmapHeight, SRCCOPY));
    EXPECT_EQ(client_pixel(78, 18), kYellow);
    EXPECT_EQ(client_pixel(400 + 21, 300 + 18), kYellow);
    EXPECT_NE(client_pixel(400 + 78, 300 + 18), kYellow);

    // No DIB: the rectangle turns white.
    DibToDevice(hdc, 0, 0, 20, 20, 0, 0, 0, DIB_RGB_COLORS);
    EXPECT_EQ(client_pixel(0, 0), kWhite);
    EXPECT_EQ(client_pixel(19, 19), kWhite);
    EXPECT_EQ(client_pixel(20, 0), kFrame);
    EXPECT_EQ(Alive::now(), before);

    DeleteObject(hBitmap);
    ReleaseDC(MainWindow, hdc);
    GlobalFree(hDib);
}

}  // namespace
