// Nanoseconds and input clocks convert exactly, both ways.
#include "platform/hw/input_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(InputClock, NanosecondsUntilIsTheFirstNanosecondOfEachClock) {
    const uint64_t starts[] = {
        0,                                      // the origin
        1,                                      // the first clock: 839 ns
        65535, 65536,                           // around the end of the first tick period
        hw::kInputClockHz - 1, hw::kInputClockHz,  // around one second
        hw::kTicksPerDay * hw::kInputClocksPerPeriod,  // a whole BIOS day
        uint64_t{1} << 40,                      // weeks of uptime
    };
    for (uint64_t start : starts) {
        for (uint64_t clocks = start; clocks < start + 8; ++clocks) {
            const uint64_t ns = hw::nanoseconds_until(clocks);
            EXPECT_EQ(hw::input_clocks_after(ns), clocks) << clocks;
            if (ns > 0) {
                EXPECT_EQ(hw::input_clocks_after(ns - 1), clocks - 1) << clocks;
            }
        }
    }
}

TEST(InputClock, OneSecondIsTheInputFrequency) {
    EXPECT_EQ(hw::input_clocks_after(hw::kNanosecondsPerSecond), hw::kInputClockHz);
    EXPECT_EQ(hw::nanoseconds_until(1), 839u);  // 838.1 ns, rounded up
}

TEST(InputClock, BothWaysOfWorkingAgreeAcrossTheirBorder) {
    // Up to UINT64_MAX / 596591 ns (8.6 hours) one product suffices; past it
    // the seconds are split off. Compare both with a 128-bit reference.
    const uint64_t border = UINT64_MAX / (hw::kInputClockHz / 2);
    for (uint64_t ns : {border - 1, border, border + 1, uint64_t{86400} * hw::kNanosecondsPerSecond}) {
        const unsigned __int128 exact = static_cast<unsigned __int128>(ns) * hw::kInputClockHz / hw::kNanosecondsPerSecond;
        EXPECT_EQ(hw::input_clocks_after(ns), static_cast<uint64_t>(exact)) << ns;
    }
}

}  // namespace
