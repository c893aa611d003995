// The protocol's helpers: the start on a clock edge, elapsed time, the
// default counts and the operation counts they give.
#include "timing/timing.h"

#include <gtest/gtest.h>

#include "platform/hw/scripted_pc.h"

namespace {

// Checks the timing helpers against readings fixed in advance. A scripted PC hands out latch and
// tick counts, so the edge wait sees an exact series of milliseconds, while the elapsed-time and
// operation-count checks are plain arithmetic. The parameter test sets the defaults itself before
// reading them. The result-record test instead reads global records as they stand at start, so it
// relies on no earlier test having filled them.
constexpr BYTE kOutHigh = 0xB6;

TEST(WaitForTimerEdge, ReturnsTheFirstReadingThatDiffers) {
    // Tick 100: counts 0xFFFE, 0xFFFA and 0xFF00 all fall in millisecond
    // 5492; 0xF000 is 1.7 ms on.
    hw::ScriptedPc pc({{kOutHigh, 0xFFFE}, {kOutHigh, 0xFFFA}, {kOutHigh, 0xFF00}, {kOutHigh, 0xF000}},
                      {100, 100, 100, 100});
    hw::ScopedPc installed(pc);
    // A last value above the scripted readings would cause retries, and each retry uses up one
    // latch of the script, so the clock starts from 0.
    LastTimerValue = 0;
    const DWORD first = ComputeTimerMilliseconds(kOutHigh, 0xFFFE, 100);
    ASSERT_EQ(ComputeTimerMilliseconds(kOutHigh, 0xFF00, 100), first);
    EXPECT_EQ(WaitForTimerEdge(), ComputeTimerMilliseconds(kOutHigh, 0xF000, 100));
    // The first latch sets the reference, the next two repeat 5492 and the fourth ends the wait;
    // exactly 4 also shows that no reading was retried.
    EXPECT_EQ(pc.latch_count(), 4);
    LastTimerValue = 0;
}

TEST(ElapsedMilliseconds, IsTheTwosComplementDifference) {
    EXPECT_EQ(ElapsedMilliseconds(1000, 999), -1);           // not corrected
    EXPECT_EQ(ElapsedMilliseconds(999, 1000), 1);
    EXPECT_EQ(ElapsedMilliseconds(0xFFFFFFF0, 0x10), 0x20);  // wraps modulo 2^32
}

TEST(BenchParams, DefaultsAndOperationCounts) {
    SetDefaultBenchParams();
    const BENCHPARAMS& p = BenchParams;
    // Fields and defaults are paired by position alone, so a new field must go into both arrays at
    // the same place.
    const int16_t fields[] = {p.linePasses, p.linesPerPass, p.rectanglePasses, p.rectanglesPerPass,
                              p.curvePasses, p.curvesPerPass, p.bitBltPasses, p.bitBltsPerPass,
                              p.stretchBltPasses, p.stretchBltsPerPass, p.scrollPasses, p.scrollsPerPass,
                              p.fillPasses, p.textPasses, p.dialogBoxCount};
    const int16_t defaults[] = {10, 1000, 20, 100, 3, 100, 1, 1000, 1, 100, 1, 100, 1, 20, 10};
    for (std::size_t i = 0; i < std::size(defaults); ++i) {
        EXPECT_EQ(fields[i], defaults[i]) << "field " << i;
    }

    EXPECT_EQ(OperationCount(p.linePasses, p.linesPerPass), 10000);
    EXPECT_EQ(OperationCount(p.rectanglePasses, p.rectanglesPerPass), 2000);
    EXPECT_EQ(OperationCount(p.curvePasses, p.curvesPerPass), 300);
    EXPECT_EQ(OperationCount(p.bitBltPasses, p.bitBltsPerPass), 1000);
    EXPECT_EQ(OperationCount(p.stretchBltPasses, p.stretchBltsPerPass), 100);
    EXPECT_EQ(2 * OperationCount(p.scrollPasses, p.scrollsPerPass), 200);  // both directions
    EXPECT_EQ(OperationCount(p.fillPasses, 256), 256);
    EXPECT_EQ(OperationCount(p.textPasses, 160), 3200);
    EXPECT_EQ(p.dialogBoxCount, 10);
}

TEST(OperationCount, IsASigned32BitProduct) {
    // The product still fits: the signed 32-bit limit is 2147483647.
    EXPECT_EQ(OperationCount(32767, 32767), 1073676289);  // beyond 16 bits
    EXPECT_EQ(OperationCount(-2, 1000), -2000);
}

TEST(BenchResult, NineRecordsStartEmpty) {
    const BenchResult* results[] = {&LineResult, &RectangleResult, &CurveResult, &BitBltResult, &StretchBltResult,
                                    &ScrollResult, &FillResult, &TextResult, &DialogResult};
    for (const BenchResult* result : results) {
        EXPECT_EQ(result->operations, 0);
        EXPECT_EQ(result->elapsedMs, 0);
    }
}

}  // namespace
