// The clock on the emulated PC: it never goes back, over every count of a
// tick period in the order the hardware gives them, across tick boundaries,
// and over a long run of real readings; and a reading costs one clock read.
#include <gtest/gtest.h>

#include "platform/hw/emulated_pc.h"
#include "timing/interval_timer.h"

namespace {

constexpr uint64_t kPeriod = hw::kInputClocksPerPeriod;

int64_t g_now_ns = 0;
int g_fine_reads = 0;
int g_coarse_reads = 0;
int64_t test_clock() {
    ++g_fine_reads;
    return g_now_ns;
}
int64_t test_coarse_clock() {
    ++g_coarse_reads;
    return g_now_ns;
}

TEST(TimerOnEmulatedPc, NeverDecreasesOverEveryCountInHardwareOrder) {
    // Ticks 1000 and 1001 and the start of 1002, one input clock at a time.
    g_now_ns = 0;
    hw::EmulatedPc pc(hw::PcClock{test_clock, test_clock}, 1000 * kPeriod);
    DWORD previous = 0;
    DWORD ticks_before = 1000;
    int boundaries = 0;
    int readings = 0;
    for (uint64_t clocks = 0; clocks <= 2 * kPeriod + 1; ++clocks) {
        g_now_ns = static_cast<int64_t>(hw::nanoseconds_until(clocks));
        pc.set_interrupt_flag(false);
        pc.write_port(0x43, 0xC2);
        const BYTE status = pc.read_port(0x40);
        const BYTE low = pc.read_port(0x40);
        const WORD count = static_cast<WORD>(low | pc.read_port(0x40) << 8);
        const DWORD ticks = static_cast<DWORD>(pc.read_bios_data_word(0x6C) | pc.read_bios_data_word(0x6E) << 16);
        pc.set_interrupt_flag(true);
        if (count == 0) {
            continue;  // the reload value, which the clock retries
        }
        ASSERT_EQ(count % 2, 0);
        const DWORD value = ComputeTimerMilliseconds(status, count, ticks);
        if (ticks != ticks_before) {
            // The end of tick t is not above the start of tick t + 1.
            EXPECT_LE(previous, value) << "start of tick " << ticks;
            ticks_before = ticks;
            ++boundaries;
        }
        ASSERT_LE(previous, value) << "input clock " << clocks;
        previous = value;
        ++readings;
    }
    EXPECT_EQ(boundaries, 2);
    EXPECT_EQ(ticks_before, 1002u);
    EXPECT_EQ(readings, 2 * (65536 - 2) + 1);  // all but the two reloads of each period
}

TEST(TimerOnEmulatedPc, NeverDecreasesOverALongRunOfRealReadings) {
    // Started at noon so that no midnight falls into the run.
    hw::EmulatedPc pc(hw::kMonotonicClock, 786520 * kPeriod);
    hw::ScopedPc installed(pc);
    LastTimerValue = 0;
    const DWORD first = ReadIntervalTimer();
    DWORD previous = first;
    long readings = 0;
    // Until the clock itself has moved over several tick periods.
    while (previous - first < 6 * 55) {
        const DWORD value = ReadIntervalTimer();
        ASSERT_LE(previous, value) << "after " << readings << " readings";
        previous = value;
        ++readings;
    }
    EXPECT_GT(readings, 0);
    LastTimerValue = 0;
}

TEST(TimerOnEmulatedPc, OneReadingReadsTheClockOnceAndTheCoarseClockOnce) {
    g_now_ns = 0;
    hw::EmulatedPc pc(hw::PcClock{test_clock, test_coarse_clock}, 1000 * kPeriod + 100);
    hw::ScopedPc installed(pc);
    LastTimerValue = 0;
    g_fine_reads = 0;
    g_coarse_reads = 0;
    EXPECT_EQ(ReadIntervalTimer(), ComputeTimerMilliseconds(0xB6, static_cast<WORD>(0 - 200), 1000));
    EXPECT_EQ(g_fine_reads, 1);    // at the latch
    EXPECT_EQ(g_coarse_reads, 1);  // at the enable
    EXPECT_TRUE(pc.interrupts_enabled());
    LastTimerValue = 0;
}

}  // namespace
