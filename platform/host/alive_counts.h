// What the program still holds at exit, by kind, for the journal's exit event.
#pragma once

#include <string>

namespace host {

struct AliveCounts {
    long long windows = 0;
    long long dcs = 0;
    long long gdi = 0;
    long long local = 0;
    long long global = 0;
    long long files = 0;
    bool operator==(const AliveCounts&) const = default;
};

// The counts now.
AliveCounts count_alive();

// {"windows":N,"dcs":N,"gdi":N,"local":N,"global":N,"files":N}
std::string alive_counts_json(const AliveCounts& counts);

}  // namespace host
