// The PC's time base: the 8254's input clock of 1193182 Hz, the tick period of
// 65536 input clocks that channel 0 divides it into, and the BIOS day of
// 0x1800B0 ticks. Conversions to and from nanoseconds are exact (integer only),
// so a clock that steps by whole nanoseconds lands on every input clock.
#pragma once

#include <cstdint>

namespace hw {

inline constexpr uint64_t kInputClockHz = 1193182;
inline constexpr uint64_t kNanosecondsPerSecond = 1000000000;
inline constexpr uint64_t kInputClocksPerPeriod = 65536;  // reload value 0 of channel 0
inline constexpr uint64_t kTicksPerDay = 0x1800B0;        // where the BIOS count wraps to 0

// The whole input clocks that have passed after `ns` nanoseconds (rounded
// down).
// Below about 8.6 hours the reduced fraction 596591 / 500000000 needs one
// product; beyond, the count is split into whole seconds and the rest so that
// no product overflows 64 bits.
constexpr uint64_t input_clocks_after(uint64_t ns) {
    constexpr uint64_t kNumerator = kInputClockHz / 2;
    constexpr uint64_t kDenominator = kNanosecondsPerSecond / 2;
    if (ns <= UINT64_MAX / kNumerator) {
        return ns * kNumerator / kDenominator;
    }
    return ns / kNanosecondsPerSecond * kInputClockHz +
           ns % kNanosecondsPerSecond * kInputClockHz / kNanosecondsPerSecond;
}

// The first nanosecond at which `clocks` input clocks have passed (rounded up),
// the inverse of input_clocks_after.
constexpr uint64_t nanoseconds_until(uint64_t clocks) {
    return clocks / kInputClockHz * kNanosecondsPerSecond +
           (clocks % kInputClockHz * kNanosecondsPerSecond + kInputClockHz - 1) / kInputClockHz;
}

}  // namespace hw
