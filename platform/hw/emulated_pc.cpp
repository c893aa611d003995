// The emulated PC: the time base, the interrupt flag, the port decoding of
// channel 0 and the BIOS tick count.
#include "platform/hw/emulated_pc.h"

#include <algorithm>
#include <ctime>

#include "platform/hw/timer_readings.h"

namespace hw {

namespace {

constexpr BYTE kReadBackCommand = 0xC0;   // bits 7-6 = 11
constexpr BYTE kReadBackNoCount = 0x20;   // bit 5 = 1: do not latch the count
constexpr BYTE kReadBackNoStatus = 0x10;  // bit 4 = 1: do not latch the status
constexpr BYTE kReadBackCounter0 = 0x02;  // bit 1 selects counter 0
constexpr BYTE kCounterLatchMask = 0xF0;  // counter 0 (00), latch command (00)

constexpr uint32_t phase_of(uint64_t clocks) {
    return static_cast<uint32_t>(clocks % kInputClocksPerPeriod);
}

constexpr uint64_t period_of(uint64_t clocks) { return clocks / kInputClocksPerPeriod; }

// A whole tick period, rounded down: 54.925 ms.
constexpr int64_t kPeriodNanoseconds = static_cast<int64_t>(nanoseconds_until(kInputClocksPerPeriod)) - 1;

void (*g_latch_hook)() = nullptr;

int64_t nanoseconds_of(clockid_t id) {
    timespec now;
    clock_gettime(id, &now);
    return static_cast<int64_t>(now.tv_sec) * static_cast<int64_t>(kNanosecondsPerSecond) + now.tv_nsec;
}

}  // namespace

void set_latch_hook(void (*hook)()) { g_latch_hook = hook; }

int64_t monotonic_nanoseconds() { return nanoseconds_of(CLOCK_MONOTONIC); }

int64_t coarse_monotonic_nanoseconds() { return nanoseconds_of(CLOCK_MONOTONIC_COARSE); }

uint64_t input_clocks_since_local_midnight() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_sec may be 60 in a leap second; the tick count then wraps a little early.
    const uint64_t seconds = static_cast<uint64_t>(local.tm_hour) * 3600 +
                             static_cast<uint64_t>(local.tm_min) * 60 + static_cast<uint64_t>(local.tm_sec);
    return input_clocks_after(seconds * kNanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec));
}

EmulatedPc::EmulatedPc() : EmulatedPc(kMonotonicClock, input_clocks_since_local_midnight()) {}

EmulatedPc::EmulatedPc(PcClock clock, uint64_t clocks_since_midnight)
    : m_clock(clock), m_origin_ns(clock.now_ns()), m_clocks_at_origin(clocks_since_midnight) {}

uint64_t EmulatedPc::input_clocks_at(int64_t ns) const {
    const int64_t elapsed = ns - m_origin_ns;
    return m_clocks_at_origin + input_clocks_after(elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0);
}

DWORD EmulatedPc::serviced_ticks(uint64_t period) const {
    return static_cast<DWORD>((period - m_lost_ticks) % kTicksPerDay);
}

// A fine clock reading. The first one since a disable also fixes where the
// mask began and what it froze.
uint64_t EmulatedPc::observe() {
    const int64_t now = m_clock.now_ns();
    m_last_observed_ns = now;
    const uint64_t clocks = input_clocks_at(now);
    if (!m_interrupts_enabled) {
        m_last_masked_ns = now;
        if (!m_mask_observed) {
            m_mask_observed = true;
            m_first_masked_ns = now;
            m_masked_period = period_of(clocks);
            m_masked_ticks = serviced_ticks(m_masked_period);
        }
    }
    return clocks;
}

void EmulatedPc::set_interrupt_flag(bool enabled) {
    if (enabled == m_interrupts_enabled) {
        return;
    }
    m_interrupts_enabled = enabled;
    if (!enabled) {
        m_mask_observed = false;
        return;
    }
    if (!m_mask_observed) {
        return;
    }
    // Of the periods that began while masked, the first tick was held by the
    // 8259 and is serviced now (the live count includes it); the rest are lost.
    // A second period cannot have begun within one period of the mask's start.
    const int64_t unmasked_ns = std::max(m_clock.coarse_now_ns(), m_last_masked_ns);
    if (unmasked_ns - m_first_masked_ns < kPeriodNanoseconds) {
        return;
    }
    const uint64_t periods_begun = period_of(input_clocks_at(unmasked_ns)) - m_masked_period;
    if (periods_begun > 1) {
        m_lost_ticks += periods_begun - 1;
    }
}

DWORD EmulatedPc::tick_count() {
    if (m_interrupts_enabled) {
        return serviced_ticks(period_of(observe()));
    }
    if (!m_mask_observed) {
        observe();
    }
    return m_masked_ticks;
}

void EmulatedPc::latch_channel0(bool status, bool count) {
    // Before the clock is read, and so before a mask of interrupts is
    // observed: the wait for the drawing is not time the ticks stand still.
    if (g_latch_hook != nullptr) g_latch_hook();
    m_channel0.latch(status, count, phase_of(observe()));
    // The latch fixes what the reading will say, so its time is the reading's.
    record_timer_reading(m_last_observed_ns);
}

void EmulatedPc::write_port(WORD port, BYTE value) {
    if (port != kPitCommandPort) {
        return;  // no other device is emulated
    }
    if ((value & kReadBackCommand) == kReadBackCommand) {
        if ((value & kReadBackCounter0) != 0) {
            const bool status = (value & kReadBackNoStatus) == 0;
            const bool count = (value & kReadBackNoCount) == 0;
            if (status || count) {
                latch_channel0(status, count);
            }
        }
    } else if ((value & kCounterLatchMask) == 0) {
        latch_channel0(false, true);
    }
    // Control words that would reprogram a counter are ignored: channel 0
    // stays as the BIOS left it, and channels 1 and 2 are not emulated.
}

BYTE EmulatedPc::read_port(WORD port) {
    if (port != kPitChannel0Port) {
        return 0xFF;  // nothing drives the bus
    }
    if (m_channel0.has_latched_value()) {
        return m_channel0.read_latched();
    }
    return m_channel0.read_live(phase_of(observe()));
}

WORD EmulatedPc::read_bios_data_word(WORD offset) {
    // The tick count fills bytes 0x6C to 0x6F; the rest of the data area reads 0.
    constexpr uint32_t kFirst = kBiosTickCountOffset;
    constexpr uint32_t kLast = kBiosTickCountOffset + 3;
    if (offset == kFirst) {
        return LOWORD(tick_count());
    }
    if (offset == kFirst + 2) {
        return HIWORD(tick_count());
    }
    if (offset + 1u < kFirst || offset > kLast) {
        return 0;
    }
    const DWORD ticks = tick_count();
    const auto byte_at = [ticks](uint32_t at) -> uint32_t {
        return at < kFirst || at > kLast ? 0 : (ticks >> (8 * (at - kFirst))) & 0xFF;
    };
    return static_cast<WORD>(byte_at(offset) | byte_at(offset + 1u) << 8);
}

}  // namespace hw
