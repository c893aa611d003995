// The emulated PC: channel 0 of the 8254 and the BIOS tick count, both driven
// by one monotonic clock, and a tick interrupt that is held off while
// interrupts are disabled.
//
// Time is counted in input clocks since a virtual midnight. Period k of
// channel 0 starts at input clock 65536 * k, and that is exactly when tick k
// happens: while interrupts are enabled the tick count moves on exactly when
// the count begins a new period. The tick count is the number of ticks
// serviced, modulo the BIOS day of 0x1800B0 ticks.
//
// Interrupts:
// - While they are enabled every tick is serviced when its period starts.
// - While they are disabled the tick count stays frozen. The mask is taken to
//   begin at the first hardware access after the disable (the latch follows
//   the disable directly in practice), so the disable itself reads no clock.
// - At the enable, a tick whose period began while masked is serviced. The
//   8259 holds at most one pending request, so when more than one period
//   began while masked the extra ticks are lost for good and the tick count
//   falls behind, as the BIOS clock of a real PC does. The enable only needs
//   to know which period it falls in, so it reads the coarse clock (a few ms
//   behind at most); a mask during which nothing was accessed is taken to
//   have been empty and reads no clock at all.
//
// The fine clock is read only at a latch, a live count read and a tick count
// read (while enabled, or the first while masked). Nothing allocates. The
// time of each latch goes to the log of timer readings (timer_readings.h).
#pragma once

#include <cstdint>

#include "platform/hw/input_clock.h"
#include "platform/hw/pc.h"
#include "platform/hw/pit_channel0.h"

namespace hw {

// The time source, in nanoseconds: a fine clock and a coarse one on the same
// time base that is never ahead of it.
struct PcClock {
    int64_t (*now_ns)();
    int64_t (*coarse_now_ns)();
};

// CLOCK_MONOTONIC and CLOCK_MONOTONIC_COARSE.
int64_t monotonic_nanoseconds();
int64_t coarse_monotonic_nanoseconds();
inline constexpr PcClock kMonotonicClock{monotonic_nanoseconds, coarse_monotonic_nanoseconds};

// Input clocks from local midnight to now, by the local time of day.
uint64_t input_clocks_since_local_midnight();

// Called at each latch of channel 0 before the clock is read (nullptr:
// nothing). The host has a display driver that queues its drawing finish
// it here, so that a reading comes after everything drawn before it.
void set_latch_hook(void (*hook)());

class EmulatedPc final : public Pc {
public:
    // The real machine: the monotonic clock, starting at the local time of day.
    EmulatedPc();
    // Starts `clocks_since_midnight` input clocks after midnight at the
    // current reading of `clock`.
    EmulatedPc(PcClock clock, uint64_t clocks_since_midnight);

    void set_interrupt_flag(bool enabled) override;
    void write_port(WORD port, BYTE value) override;
    BYTE read_port(WORD port) override;
    WORD read_bios_data_word(WORD offset) override;

    bool interrupts_enabled() const { return m_interrupts_enabled; }
    // Ticks lost because more than one period began while masked.
    uint64_t lost_ticks() const { return m_lost_ticks; }

private:
    uint64_t input_clocks_at(int64_t ns) const;
    uint64_t observe();
    DWORD tick_count();
    DWORD serviced_ticks(uint64_t period) const;
    void latch_channel0(bool status, bool count);

    PcClock m_clock;
    int64_t m_origin_ns;
    uint64_t m_clocks_at_origin;
    PitChannel0 m_channel0;
    bool m_interrupts_enabled = true;
    // While masked: whether the mask has been observed yet, the period it
    // began in, the tick count it froze, and its first and last fine clock
    // readings.
    bool m_mask_observed = false;
    uint64_t m_masked_period = 0;
    DWORD m_masked_ticks = 0;
    int64_t m_first_masked_ns = 0;
    int64_t m_last_masked_ns = 0;
    uint64_t m_lost_ticks = 0;
    int64_t m_last_observed_ns = 0;  // the fine clock's last reading
};

}  // namespace hw
