// The fine time of the PC's recent timer readings. The program reads its
// millisecond clock from the emulated 8254; each reading latches channel 0,
// and the latch is where the emulated PC reads the host's monotonic clock.
// That nanosecond time is kept for the last kTimerReadingsKept latches, so
// that the host can give the exact time between two readings the program
// took (its benchmark report), in finer units than the program's
// milliseconds. Recording costs one store: no allocation, no system call.
//
// Readings are numbered from 0 in the order they were taken. Only the
// emulated PC records; a scripted PC has no time.
#pragma once

#include <cstdint>
#include <optional>

namespace hw {

inline constexpr uint64_t kTimerReadingsKept = 256;

// Called by the emulated PC at each latch of channel 0.
void record_timer_reading(int64_t monotonic_ns);

// How many readings were taken so far.
uint64_t timer_readings_taken();

// The monotonic time of reading `index`; nothing when it was not taken yet
// or is older than the last kTimerReadingsKept.
std::optional<int64_t> timer_reading_ns(uint64_t index);

}  // namespace hw
