// The allocation failure hook: a count of allocations per kind and the
// ordinals (counted from the start of the program) that are to fail. A
// failure the environment asked for that the run never reached is reported
// at exit with the count of allocations made, so that a sweep over every
// allocation of a run knows where the run ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/memory.h"

namespace kernel {
namespace {

class AllocationFaults;
AllocationFaults& faults();

class AllocationFaults {
public:
    bool count_and_check(MemoryKind kind) {
        load_environment();
        const uint64_t ordinal = ++m_count[index(kind)];
        std::vector<uint64_t>& failing = m_failing[index(kind)];
        for (std::size_t i = 0; i < failing.size(); ++i) {
            if (failing[i] == ordinal) {
                failing.erase(failing.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void add(MemoryKind kind, unsigned n) {
        load_environment();
        if (n > 0) m_failing[index(kind)].push_back(m_count[index(kind)] + n);
    }

    // At exit: the environment's failures that were never reached.
    void report_unreached() const {
        for (std::size_t k = 0; k < 2; ++k) {
            for (uint64_t ordinal : m_failing[k]) {
                if (!is_from_environment(k, ordinal)) continue;
                std::fprintf(stderr, "vistrum: %s: %s:%llu was not reached (%llu %s allocations)\n",
                             kFailAllocVariable, kKindNames[k], static_cast<unsigned long long>(ordinal),
                             static_cast<unsigned long long>(m_count[k]), kKindNames[k]);
            }
        }
    }

    void clear() {
        load_environment();  // so that a later first use does not bring them back
        for (std::vector<uint64_t>& failing : m_failing) failing.clear();
    }

private:
    static constexpr const char* kKindNames[2] = {"local", "global"};

    static std::size_t index(MemoryKind kind) { return kind == MemoryKind::Local ? 0 : 1; }

    bool is_from_environment(std::size_t k, uint64_t ordinal) const {
        for (uint64_t wanted : m_from_environment[k]) {
            if (wanted == ordinal) return true;
        }
        return false;
    }

    void load_environment() {
        if (m_environment_loaded) return;
        m_environment_loaded = true;
        const char* list = std::getenv(kFailAllocVariable);
        if (list == nullptr) return;
        if (!add_allocation_failures(list)) {
            std::fprintf(stderr, "vistrum: %s: ignoring malformed items in \"%s\" (want e.g. local:3,global:1)\n",
                         kFailAllocVariable, list);
        }
        for (std::size_t k = 0; k < 2; ++k) m_from_environment[k] = m_failing[k];
        std::atexit([] { faults().report_unreached(); });
    }

    bool m_environment_loaded = false;
    uint64_t m_count[2] = {0, 0};
    std::vector<uint64_t> m_failing[2];
    std::vector<uint64_t> m_from_environment[2];
};

AllocationFaults& faults() {
    static AllocationFaults* instance = new AllocationFaults();  // lives until exit
    return *instance;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "local:3" -> (Local, 3); false for anything else.
bool parse_item(std::string_view item, MemoryKind& kind, unsigned& n) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = trim(item.substr(0, colon));
    const std::string_view number = trim(item.substr(colon + 1));
    if (name == "local") {
        kind = MemoryKind::Local;
    } else if (name == "global") {
        kind = MemoryKind::Global;
    } else {
        return false;
    }
    if (number.empty() || number.size() > 9) return false;
    n = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n > 0;
}

}  // namespace

void fail_allocation(MemoryKind kind, unsigned n) { faults().add(kind, n); }

bool add_allocation_failures(std::string_view list) {
    bool well_formed = true;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (item.empty()) continue;
        MemoryKind kind;
        unsigned n;
        if (parse_item(item, kind, n)) {
            faults().add(kind, n);
        } else {
            well_formed = false;
        }
    }
    return well_formed;
}

void clear_allocation_failures() { faults().clear(); }

bool allocation_should_fail(MemoryKind kind) { return faults().count_and_check(kind); }

}  // namespace kernel
