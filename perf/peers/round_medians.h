// Figures gathered over interleaved rounds: each round measures every
// program once, one after the other, and each program's figure per command
// is the median over the rounds. A slow or fast phase of a shared machine
// then falls on all programs alike, and the ratios compare figures taken
// in the same phases.
#pragma once

#include <map>
#include <vector>

namespace peers {

class RoundMedians {
public:
    // One round's figure for `command`; a negative time (none measured) is left out.
    void add(int command, double ms);
    // The median over the rounds that measured `command` (the lower middle
    // one for an even count); -1 when none did.
    double median(int command) const;
    // Every round's figure of `command`, in the order taken.
    const std::vector<double>& figures(int command) const;

private:
    std::map<int, std::vector<double>> m_figures;
};

}  // namespace peers
