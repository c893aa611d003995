// Runs one measuring program to its end and keeps what it prints.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace peers {

struct ChildResult {
    bool started = false;
    bool killed = false;  // it outran its limit
    int exit_code = -1;   // -1 when it did not exit by itself
    std::string out;      // its standard output (its errors go to ours)
};

// Runs `argv` with the variables of `environment` added to ours, killing it
// after limit_seconds (a safety net, not a measurement).
ChildResult run_child(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment, int limit_seconds);

}  // namespace peers
