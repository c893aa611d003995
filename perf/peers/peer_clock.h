// What every peer shares besides the work: its command line, the clock, the
// median of repeated timed stretches, and the result line the driver reads:
//
//   <command> <operations> <milliseconds>      e.g.  2100 10000 5.123
#pragma once

#include <functional>

namespace peers {

struct PeerArgs {
    int client_width = 0;
    int client_height = 0;
    int repeats = 7;
};

// `peer W H [REPEATS]`: the client size Vistrum reported and how often each
// stretch runs. False (with the usage on stderr) for anything else.
bool parse_peer_args(int argc, char** argv, PeerArgs& args);

// The median of `repeats` timed runs of `work` (the lower middle one for an
// even count); `prepare` runs before each, outside the time.
double median_ms(int repeats, const std::function<void()>& prepare, const std::function<void()>& work);

void print_result(int command, long operations, double ms);

}  // namespace peers
