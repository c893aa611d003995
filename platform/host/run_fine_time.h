// The fine time of a benchmark's timed stretch, from the PC's log of timer
// readings (platform/hw/timer_readings.h).
//
// Between a benchmark's key and its result dialog the program reads its
// clock in two bursts: the wait for a clock edge (readings back to back
// until the value changes; its last reading is the start) and the end
// reading (one reading, or a few when it retries). Nothing reads the clock
// while the benchmark draws, so the start is the last reading before the
// final burst, and the end is the last reading of all. A pause inside the
// wait (the host's scheduler) only splits the wait into more bursts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace host {

// Readings closer than this belong to one burst.
inline constexpr int64_t kReadingBurstGapNs = 20000;

// `times`: the fine times of the readings since the key that the log still
// keeps, oldest first. The stretch's nanoseconds, or nothing when no gap
// between two bursts is among them.
std::optional<int64_t> timed_stretch_ns(std::span<const int64_t> times);

// Whether a fine time fits the program's whole milliseconds for the same
// stretch: within 1 ms plus one tick period (a tick the emulated PC lost
// while masked puts the program's clock one period behind).
bool fine_time_fits(int64_t ns, long long total_ms);

}  // namespace host
