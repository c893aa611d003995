// The median the perf programs report: the lower middle one of an even count,
// so that it is always a time that was measured.
#pragma once

#include <algorithm>
#include <vector>

namespace perf {

// Sorts `values` (the caller's copy) and returns its lower median; -1 when empty.
inline double lower_median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

}  // namespace perf
