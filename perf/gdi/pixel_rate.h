// Timing a Google Benchmark loop in pixels per second: each microbenchmark
// here compares its rate with a physical limit measured the same way in the
// same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace gdi_perf {

// Runs body() once an iteration, reports Mpx_per_s and returns the rate.
template <class Body>
double pixel_rate(benchmark::State& state, double pixels_per_iteration, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = pixels_per_iteration * static_cast<double>(state.iterations()) / seconds;
    state.counters["Mpx_per_s"] = rate / 1e6;
    return rate;
}

}  // namespace gdi_perf
