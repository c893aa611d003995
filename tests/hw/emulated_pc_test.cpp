// The emulated PC on a clock the test moves: channel 0 in mode 3, the
// read-back protocol, the BIOS tick count and the masked tick interrupt.
#include "platform/hw/emulated_pc.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/api/hw.h"
#include "platform/hw/timer_readings.h"

namespace {

constexpr BYTE kReadBackStatusAndCount = 0xC2;
constexpr BYTE kReadBackCountOnly = 0xD2;
constexpr BYTE kReadBackStatusOnly = 0xE2;
constexpr BYTE kCounterLatch = 0x00;
constexpr uint64_t kPeriod = hw::kInputClocksPerPeriod;

// The test's clock: the fine reading, and a coarse one that follows it
// unless a test holds it back.
int64_t g_now_ns = 0;
int64_t g_coarse_lag_ns = 0;
int g_fine_reads = 0;
int64_t fine_clock() {
    ++g_fine_reads;
    return g_now_ns;
}
int64_t coarse_clock() { return g_now_ns - g_coarse_lag_ns; }

// An emulated PC whose origin is the test clock's 0, started at tick `tick`.
class EmulatedPcTest : public testing::Test {
protected:
    void start_at_tick(uint64_t tick) {
        g_now_ns = 0;
        g_coarse_lag_ns = 0;
        m_pc.emplace(hw::PcClock{fine_clock, coarse_clock}, tick * kPeriod);
    }
    void advance_to(uint64_t clocks) { g_now_ns = static_cast<int64_t>(hw::nanoseconds_until(clocks)); }
    hw::EmulatedPc& pc() { return *m_pc; }

    DWORD ticks() {
        return static_cast<DWORD>(pc().read_bios_data_word(0x6C) | pc().read_bios_data_word(0x6E) << 16);
    }
    WORD read_count() {
        const BYTE low = pc().read_port(0x40);
        return static_cast<WORD>(low | pc().read_port(0x40) << 8);
    }

    std::optional<hw::EmulatedPc> m_pc;
};

TEST_F(EmulatedPcTest, ReadBackGivesStatusCountAndTicksOfMode3) {
    struct Row {
        uint64_t clocks;  // since the start of tick 100
        BYTE status;
        WORD count;
        DWORD ticks;
    };
    const Row rows[] = {
        {0, 0xB6, 0x0000, 100},              // a period starts: reload 65536 reads 0, OUT high, the tick happens
        {1, 0xB6, 0xFFFE, 100},              // falls by 2 per input clock
        {2, 0xB6, 0xFFFC, 100},
        {32767, 0xB6, 0x0002, 100},          // last clock of the first half
        {32768, 0x36, 0x0000, 100},          // second half: reload again, OUT low
        {32769, 0x36, 0xFFFE, 100},
        {65535, 0x36, 0x0002, 100},          // last clock of the period
        {65536, 0xB6, 0x0000, 101},          // the next period and its tick begin together
        {10 * kPeriod + 5, 0xB6, 0xFFF6, 110},  // many periods on
    };
    start_at_tick(100);
    for (const Row& row : rows) {
        advance_to(row.clocks);
        pc().write_port(0x43, kReadBackStatusAndCount);
        EXPECT_EQ(pc().read_port(0x40), row.status) << row.clocks;
        EXPECT_EQ(read_count(), row.count) << row.clocks;
        EXPECT_EQ(ticks(), row.ticks) << row.clocks;
    }
}

TEST_F(EmulatedPcTest, LatchesHoldUntilReadAsOnThe8254) {
    start_at_tick(0);
    advance_to(1);
    pc().write_port(0x43, kReadBackStatusAndCount);
    advance_to(40000);
    // A second latch before the first is read is ignored.
    pc().write_port(0x43, kReadBackStatusAndCount);
    EXPECT_EQ(pc().read_port(0x40), 0xB6);
    EXPECT_EQ(read_count(), 0xFFFE);
    // Everything read: the next reads give the live count.
    EXPECT_EQ(read_count(), static_cast<WORD>(0 - 2 * 40000));

    // Count only, status only, and the plain counter latch command.
    pc().write_port(0x43, kReadBackCountOnly);
    EXPECT_EQ(read_count(), static_cast<WORD>(0 - 2 * 40000));
    pc().write_port(0x43, kReadBackStatusOnly);
    EXPECT_EQ(pc().read_port(0x40), 0x36);
    pc().write_port(0x43, kCounterLatch);
    advance_to(40001);
    EXPECT_EQ(read_count(), static_cast<WORD>(0 - 2 * 40000));

    // Both latched: the status comes first whatever the order of latching.
    pc().write_port(0x43, kReadBackCountOnly);
    pc().write_port(0x43, kReadBackStatusOnly);
    EXPECT_EQ(pc().read_port(0x40), 0x36);
    EXPECT_EQ(read_count(), static_cast<WORD>(0 - 2 * 40001));
}

TEST_F(EmulatedPcTest, OtherPortsAndBiosWords) {
    start_at_tick(0x12345);
    EXPECT_EQ(pc().read_port(0x41), 0xFF);  // channel 1 is not emulated
    EXPECT_EQ(pc().read_port(0x61), 0xFF);
    pc().write_port(0x43, 0x36);            // reprogramming is ignored: still mode 3
    pc().write_port(0x43, kReadBackStatusAndCount);
    EXPECT_EQ(pc().read_port(0x40), 0xB6);
    EXPECT_EQ(pc().read_bios_data_word(0x6C), 0x2345);
    EXPECT_EQ(pc().read_bios_data_word(0x6E), 0x0001);
    EXPECT_EQ(pc().read_bios_data_word(0x6D), 0x0123);  // an unaligned word inside the count
    EXPECT_EQ(pc().read_bios_data_word(0x6B), 0x4500);  // only its high byte belongs to the count
    EXPECT_EQ(pc().read_bios_data_word(0x10), 0x0000);
}

TEST_F(EmulatedPcTest, TickCountWrapsAtTheEndOfTheDay) {
    start_at_tick(hw::kTicksPerDay - 1);
    EXPECT_EQ(ticks(), 1573039u);
    advance_to(kPeriod - 1);
    EXPECT_EQ(ticks(), 1573039u);
    advance_to(kPeriod);
    EXPECT_EQ(ticks(), 0u);
    advance_to(3 * kPeriod);
    EXPECT_EQ(ticks(), 2u);
}

TEST_F(EmulatedPcTest, MaskedTickIsFrozenAndServicedAtTheEnable) {
    start_at_tick(7);
    advance_to(kPeriod - 10);
    pc().set_interrupt_flag(false);
    EXPECT_EQ(ticks(), 7u);
    advance_to(kPeriod + 3);
    // The counter has begun a new period but the tick is still pending: the
    // inconsistent pair that makes the clock retry.
    pc().write_port(0x43, kReadBackStatusAndCount);
    EXPECT_EQ(pc().read_port(0x40), 0xB6);
    EXPECT_EQ(read_count(), 0xFFFA);
    EXPECT_EQ(ticks(), 7u);
    pc().set_interrupt_flag(true);
    EXPECT_EQ(ticks(), 8u);
    EXPECT_EQ(pc().lost_ticks(), 0u);
}

TEST_F(EmulatedPcTest, OnlyOneTickIsHeldWhileMasked) {
    start_at_tick(7);
    pc().set_interrupt_flag(false);
    EXPECT_EQ(ticks(), 7u);
    advance_to(3 * kPeriod + 5);  // three periods begin while masked
    EXPECT_EQ(ticks(), 7u);
    pc().set_interrupt_flag(true);
    EXPECT_EQ(ticks(), 8u);  // one serviced, two lost
    EXPECT_EQ(pc().lost_ticks(), 2u);
    advance_to(4 * kPeriod);
    EXPECT_EQ(ticks(), 9u);  // and counting on from there
}

TEST_F(EmulatedPcTest, LateAccessWhileMaskedCountsWhenTheCoarseClockLags) {
    start_at_tick(7);
    g_coarse_lag_ns = 10 * static_cast<int64_t>(hw::nanoseconds_until(kPeriod));
    pc().set_interrupt_flag(false);
    EXPECT_EQ(ticks(), 7u);
    advance_to(2 * kPeriod + 5);
    pc().write_port(0x43, kReadBackStatusAndCount);  // seen at 2 periods on
    pc().set_interrupt_flag(true);
    EXPECT_EQ(ticks(), 8u);
    EXPECT_EQ(pc().lost_ticks(), 1u);
}

TEST_F(EmulatedPcTest, ClockIsReadOnlyWhereTimeMatters) {
    start_at_tick(7);
    advance_to(100);
    const int before = g_fine_reads;
    pc().set_interrupt_flag(false);
    pc().set_interrupt_flag(true);
    EXPECT_EQ(g_fine_reads, before);  // a mask with no access reads no clock
    pc().set_interrupt_flag(false);
    pc().write_port(0x43, kReadBackStatusAndCount);  // the latch reads it
    pc().read_port(0x40);
    read_count();
    ticks();  // frozen: no reading
    pc().set_interrupt_flag(true);  // the coarse clock only
    EXPECT_EQ(g_fine_reads, before + 1);
    ticks();  // enabled: live
    EXPECT_EQ(g_fine_reads, before + 3);
}

TEST_F(EmulatedPcTest, EachLatchKeepsItsFineTime) {
    start_at_tick(3);
    const uint64_t first = hw::timer_readings_taken();
    const struct {
        int64_t ns;
        BYTE command;
        bool reading;  // whether the command latches, and so is a reading
    } steps[] = {
        {1000, kReadBackStatusAndCount, true},
        {2500, kReadBackCountOnly, true},
        {2600, 0xE0, false},  // read-back of no counter: nothing latched
        {7000, kCounterLatch, true},
        {9000, 0x36, false},  // a control word: ignored, no latch
    };
    std::vector<int64_t> expected;
    for (const auto& step : steps) {
        g_now_ns = step.ns;
        pc().write_port(0x43, step.command);
        if (step.reading) expected.push_back(step.ns);
        pc().read_port(0x40);
        pc().read_port(0x40);
    }
    ASSERT_EQ(hw::timer_readings_taken() - first, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(hw::timer_reading_ns(first + i), expected[i]) << i;
    EXPECT_FALSE(hw::timer_reading_ns(first + expected.size()));  // not taken yet

    // Only the last kTimerReadingsKept are kept.
    for (uint64_t i = 0; i < hw::kTimerReadingsKept; ++i) pc().write_port(0x43, kCounterLatch);
    EXPECT_FALSE(hw::timer_reading_ns(first + expected.size() - 1));
    EXPECT_TRUE(hw::timer_reading_ns(hw::timer_readings_taken() - hw::kTimerReadingsKept));
}

// The host's hook (the X11 driver's wait for the server) at a latch, which
// takes three tick periods here.
int g_hook_calls = 0;
void slow_hook() {
    ++g_hook_calls;
    g_now_ns += static_cast<int64_t>(hw::nanoseconds_until(3 * kPeriod));
}

TEST_F(EmulatedPcTest, TheLatchHookRunsBeforeTheClockIsRead) {
    start_at_tick(5);
    g_hook_calls = 0;
    hw::set_latch_hook(slow_hook);
    const uint64_t first = hw::timer_readings_taken();
    // As the program reads its clock: interrupts off, latch, count, on.
    pc().set_interrupt_flag(false);
    pc().write_port(0x43, kCounterLatch);
    read_count();
    pc().set_interrupt_flag(true);
    pc().write_port(0x43, 0xE0);  // a read-back of no counter latches nothing: no hook
    hw::set_latch_hook(nullptr);
    pc().write_port(0x43, kCounterLatch);  // no hook set: none runs
    EXPECT_EQ(g_hook_calls, 1);
    // The reading is the time after the hook, and the mask begins there: the
    // wait held no tick back.
    EXPECT_EQ(hw::timer_reading_ns(first), static_cast<int64_t>(hw::nanoseconds_until(3 * kPeriod)));
    EXPECT_EQ(pc().lost_ticks(), 0u);
    EXPECT_EQ(ticks(), 5u + 3u);
}

TEST_F(EmulatedPcTest, ApiCallsReachTheInstalledPc) {
    start_at_tick(42);
    hw::ScopedPc installed(pc());
    _disable();
    EXPECT_FALSE(pc().interrupts_enabled());
    _outp(0x43, kReadBackStatusAndCount);
    IoDelay();
    EXPECT_EQ(_inp(0x40), 0xB6);
    EXPECT_EQ(BiosDataWord(0x6C), 42);
    _enable();
    EXPECT_TRUE(pc().interrupts_enabled());
}

}  // namespace
