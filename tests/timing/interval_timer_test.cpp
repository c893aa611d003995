// The clock's arithmetic and acceptance rule on a scripted PC: the result,
// the number of attempts, and the order of the hardware accesses.
#include "timing/interval_timer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/hw/scripted_pc.h"

namespace {

constexpr BYTE kOutHigh = 0xB6;  // status as channel 0 gives it, OUT high
constexpr BYTE kOutLow = 0x36;   // the same with OUT low

// One attempt as the hardware sees it; a count of 0 is given up before the
// tick count is read.
std::string attempt_trace(WORD count) {
    std::string trace = "cli out43=C2 delay in40 delay in40 delay in40 delay";
    if (count != 0) {
        trace += " bios6C bios6E";
    }
    return trace + " sti";
}

struct TimerCase {
    const char* what;
    std::vector<hw::TimerLatch> latches;  // one per attempt
    std::vector<DWORD> ticks;             // one per attempt that reads them
    DWORD last;                           // LastTimerValue before the reading
    DWORD result;
    std::optional<DWORD> rejected;        // the value of a first attempt that is retried
};

TEST(ReadIntervalTimer, EdgeCases) {
    const TimerCase cases[] = {
        {"start of the first half of tick 0", {{kOutHigh, 0xFFFE}}, {0}, 0, 0, {}},
        {"end of the first half", {{kOutHigh, 2}}, {0}, 0, 27, {}},
        {"start of the second half", {{kOutLow, 0xFFFE}}, {0}, 0, 27, {}},
        {"end of the second half", {{kOutLow, 2}}, {0}, 0, 54, {}},
        {"start of tick 1", {{kOutHigh, 0xFFFE}}, {1}, 0, 54, {}},
        {"end of tick 1", {{kOutLow, 2}}, {1}, 0, 109, {}},
        {"about one second", {{kOutHigh, 0xFFFE}}, {18}, 0, 988, {}},
        {"end of the last tick of the day", {{kOutLow, 2}}, {1573039}, 0, 86399202, {}},
        {"count 0 (the reload value) is retried", {{kOutHigh, 0}, {kOutHigh, 0xFFFE}}, {5}, 0, 274, {}},
        {"a reading below the last is retried; equal is accepted",
         {{kOutHigh, 0xFFFC}, {kOutHigh, 0xFFF0}}, {100, 101}, 5547, 5547, 5492},
        {"high half lower, low half equal: accepted", {{kOutHigh, 0xFFFE}}, {0}, 0x00010000, 0, {}},
        {"high half lower, low half lower: retried",
         {{kOutHigh, 0xFFFE}, {kOutHigh, 0xFFFE}}, {0, 20}, 0x00010005, 1098, 0},
        {"high half greater, low half lower: accepted", {{kOutHigh, 0xFFFE}}, {1200}, 65535, 65909, {}},
        {"only bit 7 of the status counts", {{0x7F, 2}}, {1}, 0, 109, {}},  // as OUT low
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rejected) {
            const hw::TimerLatch& first = c.latches.front();
            EXPECT_EQ(ComputeTimerMilliseconds(first.status, first.count, c.ticks.front()), *c.rejected);
        }
        hw::ScriptedPc pc(c.latches, c.ticks);
        hw::ScopedPc installed(pc);
        LastTimerValue = c.last;

        EXPECT_EQ(ReadIntervalTimer(), c.result);
        EXPECT_EQ(LastTimerValue, c.result);

        std::string expected;
        for (const hw::TimerLatch& latch : c.latches) {
            if (!expected.empty()) {
                expected += ' ';
            }
            expected += attempt_trace(latch.count);
        }
        EXPECT_EQ(pc.trace(), expected);
        EXPECT_EQ(pc.latch_count(), static_cast<int>(c.latches.size()));
        EXPECT_EQ(pc.tick_reads(), static_cast<int>(c.ticks.size()));
        EXPECT_EQ(pc.disable_count(), pc.latch_count());
        EXPECT_EQ(pc.enable_count(), pc.latch_count());
        EXPECT_TRUE(pc.interrupts_enabled());
    }
    LastTimerValue = 0;
}

TEST(ComputeTimerMilliseconds, TickPartWrapsAt48Bits) {
    // T x 3599564 exceeds 2^48 for T above 78 million; only the low 48 bits count.
    const DWORD ticks = 0xFFFFFFFF;
    const unsigned __int128 tick_part = static_cast<unsigned __int128>(ticks) * 3599564u;
    const DWORD expected = static_cast<DWORD>((tick_part % (static_cast<unsigned __int128>(1) << 48)) >> 16);
    EXPECT_EQ(ComputeTimerMilliseconds(kOutHigh, 0xFFFE, ticks), expected);
    EXPECT_LT(expected, ComputeTimerMilliseconds(kOutHigh, 0xFFFE, 78000000));
}

}  // namespace
