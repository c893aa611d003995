// The cores make perf runs its programs on. The machine may run some cores
// faster than others, so every measured program is pinned: Vistrum, cairo,
// the floors and the X server on one core, the X clients on another.
#pragma once

#include <sched.h>

#include <string>

namespace peers {

struct CpuChoice {
    int measured = -1;  // Vistrum, cairo, the floors, the X server
    int client = -1;    // the Xlib peer and other X clients (== measured when only one core is allowed)
};

// Picks the cores from the ones this process may run on: `requested`
// (-1: the first allowed) for the measured programs, and for the clients the
// next allowed core that is not a hyperthread of it. False, with `error`,
// when `requested` is not allowed.
bool choose_cpus(int requested, CpuChoice& out, std::string& error);

// While it lives this process runs on `cpu` alone, so what it starts (and
// every thread of that) inherits the pin; the old set comes back at the end.
// A negative cpu pins nothing.
class ScopedCpu {
public:
    explicit ScopedCpu(int cpu);
    ~ScopedCpu();
    ScopedCpu(const ScopedCpu&) = delete;
    ScopedCpu& operator=(const ScopedCpu&) = delete;

private:
    cpu_set_t m_saved;
    bool m_pinned = false;
};

}  // namespace peers
