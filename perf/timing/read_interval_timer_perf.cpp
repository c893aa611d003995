// One clock reading on the emulated PC, against the physical limit measured
// in the same run: one bare clock_gettime(CLOCK_MONOTONIC), which the latch
// reads, and the CLOCK_MONOTONIC_COARSE reading the enable adds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/hw/emulated_pc.h"
#include "timing/interval_timer.h"

namespace {

constexpr uint64_t kNoonClocks = 786520 * hw::kInputClocksPerPeriod;  // no midnight during the run

// The lower bound for the ratios printed at the end. DoNotOptimize makes the compiler treat the
// result as used.
void BM_ClockGettime(benchmark::State& state) {
    timespec now;
    for (auto _ : state) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_ClockGettime);

void BM_CoarseClockGettime(benchmark::State& state) {
    timespec now;
    for (auto _ : state) {
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_CoarseClockGettime);

void BM_ReadIntervalTimer(benchmark::State& state) {
    hw::EmulatedPc pc(hw::kMonotonicClock, kNoonClocks);
    // Declared after pc, so it is destroyed first and the PC outlives its installation.
    hw::ScopedPc installed(pc);
    // LastTimerValue is a global that outlasts the function, and the library may call the function
    // several times to settle the iteration count. Zeroing it before and after the loop gives each
    // call the same start.
    LastTimerValue = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadIntervalTimer());
    }
    LastTimerValue = 0;
}
BENCHMARK(BM_ReadIntervalTimer);

void BM_ComputeTimerMilliseconds(benchmark::State& state) {
    // Both inputs change on each iteration, so the result can't be computed once and reused. The
    // count stays even and wraps within 16 bits: 0xFFFE, 0xFFFC, down to 0, then 0xFFFE again.
    WORD count = 0xFFFE;
    DWORD ticks = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeTimerMilliseconds(0xB6, count, ticks));
        count = static_cast<WORD>(count - 2);
        ++ticks;
    }
}
BENCHMARK(BM_ComputeTimerMilliseconds);

// The console report, keeping each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A later run of the same name overwrites the earlier one, so with repetitions the
            // last one stays.
            m_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void print_ratio() const {
        const double limit = ns_of("BM_ClockGettime");
        const double coarse = ns_of("BM_CoarseClockGettime");
        const double reading = ns_of("BM_ReadIntervalTimer");
        // A benchmark left out by a filter reads as 0 from ns_of; stopping here avoids a division
        // by zero and a ratio without its base.
        if (limit <= 0 || coarse <= 0 || reading <= 0) {
            return;
        }
        // With 20 ns fine, 5 ns coarse and 30 ns a reading, this prints 1.50 x and 1.20 x.
        std::printf("ReadIntervalTimer: %.1f ns a reading = %.2f x one clock_gettime (%.1f ns), "
                    "%.2f x its clock readings (fine + coarse, %.1f ns)\n",
                    reading, reading / limit, limit, reading / (limit + coarse), limit + coarse);
    }

private:
    double ns_of(const std::string& name) const {
        const auto found = m_ns.find(name);
        return found == m_ns.end() ? 0 : found->second;
    }

    std::map<std::string, double> m_ns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv, so whatever remains is
    // unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the run, since ReportRuns fills the times while the benchmarks go.
    reporter.print_ratio();
    benchmark::Shutdown();
    return 0;
}
