// The peers' command line, clock and result lines.
#include "perf/peers/peer_clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "perf/lower_median.h"

namespace peers {
namespace {

// Leaves `out` untouched on failure. Text without digits stops at its start and "7x" stops at the
// x, so both fail; a number too big for long saturates and falls outside the range.
bool read_int(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool parse_peer_args(int argc, char** argv, PeerArgs& args) {
    // The && chain stops at the first bad argument, so a failure can leave earlier fields set;
    // with argc 3, repeats keeps its default.
    const bool ok = (argc == 3 || argc == 4) && read_int(argv[1], 1, 8192, args.client_width) &&
                    read_int(argv[2], 1, 8192, args.client_height) &&
                    (argc == 3 || read_int(argv[3], 1, 1000, args.repeats));
    if (!ok) std::fprintf(stderr, "usage: %s WIDTH HEIGHT [REPEATS]\n", argc > 0 ? argv[0] : "peer");
    return ok;
}

double median_ms(int repeats, const std::function<void()>& prepare, const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // With repeats 0 or less nothing runs and this gives -1.
    return perf::lower_median(std::move(times));
}

void print_result(int command, long operations, double ms) {
    // Three decimals keep whole microseconds; a time under 0.0005 ms prints as 0.000, which
    // judge() treats as no reference.
    std::printf("%d %ld %.3f\n", command, operations, ms);
    std::fflush(stdout);
}

}  // namespace peers
