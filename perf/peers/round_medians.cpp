// The median of each command's figures over the rounds.
#include "perf/peers/round_medians.h"

#include "perf/lower_median.h"

namespace peers {

void RoundMedians::add(int command, double ms) {
    if (ms >= 0) m_figures[command].push_back(ms);
}

double RoundMedians::median(int command) const {
    return perf::lower_median(figures(command));
}

const std::vector<double>& RoundMedians::figures(int command) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<double> kNone;
    const auto it = m_figures.find(command);
    return it == m_figures.end() ? kNone : it->second;
}

}  // namespace peers
