// The ring of the last timer readings' fine times.
#include "platform/hw/timer_readings.h"

#include <array>

namespace hw {
namespace {

// Keeps reading times in a fixed ring, where the running total gives both the next slot and the
// oldest index still held.
static_assert((kTimerReadingsKept & (kTimerReadingsKept - 1)) == 0, "a power of two: the index is masked");

std::array<int64_t, kTimerReadingsKept> g_times{};
uint64_t g_taken = 0;

}  // namespace

void record_timer_reading(int64_t monotonic_ns) {
    g_times[g_taken & (kTimerReadingsKept - 1)] = monotonic_ns;
    ++g_taken;
}

uint64_t timer_readings_taken() { return g_taken; }

std::optional<int64_t> timer_reading_ns(uint64_t index) {
    // After 300 readings, indexes 44 to 299 are held: 300 - 43 is 257, one too many.
    if (index >= g_taken || g_taken - index > kTimerReadingsKept) return std::nullopt;
    return g_times[index & (kTimerReadingsKept - 1)];
}

}  // namespace hw
