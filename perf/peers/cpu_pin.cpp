// Pinning through the affinity this process hands down to its children.
#include "perf/peers/cpu_pin.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace peers {
namespace {

std::vector<int> allowed_cpus() {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    }
    return cpus;
}

// The hardware threads sharing a core with `cpu` ("0,8" or "0-1"), itself included.
std::set<int> siblings_of(int cpu) {
    std::set<int> siblings{cpu};
    std::ifstream list("/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/thread_siblings_list");
    std::string item;
    while (std::getline(list, item, ',')) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(item);
        if (!(range >> first)) continue;
        last = (range >> dash >> last) && dash == '-' ? last : first;
        for (int c = first; c <= last && c - first < CPU_SETSIZE; ++c) siblings.insert(c);
    }
    return siblings;
}

}  // namespace

bool choose_cpus(int requested, CpuChoice& out, std::string& error) {
    const std::vector<int> cpus = allowed_cpus();
    if (cpus.empty()) {
        out = {};  // the set cannot be read: nothing is pinned
        return true;
    }
    int measured = cpus.front();
    if (requested >= 0) {
        bool allowed = false;
        for (int cpu : cpus) allowed |= cpu == requested;
        if (!allowed) {
            error = "CPU " + std::to_string(requested) + " is not among the CPUs this process may use";
            return false;
        }
        measured = requested;
    }
    // The next allowed core after the measured one, wrapping round; a
    // hyperthread of it only when no other core is left.
    const std::set<int> siblings = siblings_of(measured);
    const std::size_t at = static_cast<std::size_t>(std::find(cpus.begin(), cpus.end(), measured) - cpus.begin());
    int client = -1, sibling = -1;
    for (std::size_t i = 1; i < cpus.size() && client < 0; ++i) {
        const int cpu = cpus[(at + i) % cpus.size()];
        if (siblings.count(cpu) == 0) {
            client = cpu;
        } else if (sibling < 0) {
            sibling = cpu;
        }
    }
    out = {measured, client >= 0 ? client : sibling >= 0 ? sibling : measured};
    return true;
}

ScopedCpu::ScopedCpu(int cpu) {
    if (cpu < 0 || cpu >= CPU_SETSIZE || sched_getaffinity(0, sizeof m_saved, &m_saved) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
}

ScopedCpu::~ScopedCpu() {
    if (m_pinned) sched_setaffinity(0, sizeof m_saved, &m_saved);
}

}  // namespace peers
