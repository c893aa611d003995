// The generator's sequence and the scaling into the client area.
#include "timing/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FirstTwelveValuesAfterSeedOne) {
    const int16_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145};
    SeedRandom(1);
    for (int16_t value : expected) {
        EXPECT_EQ(NextRandom(), value);
    }
    // Reseeding starts the same sequence again.
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);
}

TEST(Random, ScaleRandom) {
    struct Row {
        int16_t r;
        int16_t extent;
        int16_t result;
    };
    const Row rows[] = {
        {32767, 640, 639},  // the top value reaches extent - 1
        {32766, 640, 638},  // and only the top value does
        {0, 640, 0},
        {32767, 1, 0},      // a one-pixel extent
        {32767, 0, -1},     // a zero extent: -1 x 32767 / 32767
        {32766, 0, 0},      // the division truncates toward zero
        {32767, -32768, 32767},  // extent - 1 wraps in 16 bits
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScaleRandom(row.r, row.extent), row.result) << row.r << " in " << row.extent;
    }
}

TEST(Random, FirstShapesAt640By480) {
    // Four values per element: first x, second x, first y, second y.
    const int16_t expected[][4] = {{0, 360, 92, 387}, {373, 306, 167, 429}, {525, 477, 83, 411}};
    SeedRandom(1);
    for (const auto& shape : expected) {
        const int16_t x1 = ScaleRandom(NextRandom(), 640);
        const int16_t x2 = ScaleRandom(NextRandom(), 640);
        const int16_t y1 = ScaleRandom(NextRandom(), 480);
        const int16_t y2 = ScaleRandom(NextRandom(), 480);
        EXPECT_EQ(x1, shape[0]);
        EXPECT_EQ(x2, shape[1]);
        EXPECT_EQ(y1, shape[2]);
        EXPECT_EQ(y2, shape[3]);
    }
}

}  // namespace
