/* The timing module: the millisecond clock and everything the benchmarks
   share to measure with it. */
#pragma once

#include "timing/interval_timer.h"
#include "timing/bench_params.h"
#include "timing/bench_result.h"
#include "timing/random.h"
#include "timing/measure.h"
