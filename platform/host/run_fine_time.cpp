#include "platform/host/run_fine_time.h"

#include <cstdlib>

namespace host {
namespace {

// 1 ms and one tick period of the PC's timer (65536 / 1193182 Hz).
constexpr int64_t kFitToleranceNs = 1000000 + 54925439;

}  // namespace

std::optional<int64_t> timed_stretch_ns(std::span<const int64_t> times) {
    if (times.size() < 2) return std::nullopt;
    size_t first_of_end = times.size() - 1;
    while (first_of_end > 0 && times[first_of_end] - times[first_of_end - 1] < kReadingBurstGapNs) --first_of_end;
    // All one burst: no stretch between two bursts is in what is kept.
    if (first_of_end == 0) return std::nullopt;
    return times.back() - times[first_of_end - 1];
}

bool fine_time_fits(int64_t ns, long long total_ms) {
    return std::llabs(ns - total_ms * 1000000) <= kFitToleranceNs;
}

}  // namespace host
