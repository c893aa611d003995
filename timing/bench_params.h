/* The iteration counts of the nine benchmarks, set once at start-up. */
#pragma once

#include "platform/win16.h"

typedef struct tagBENCHPARAMS {
    int16_t linePasses;
    int16_t linesPerPass;
    int16_t rectanglePasses;
    int16_t rectanglesPerPass;
    int16_t curvePasses;
    int16_t curvesPerPass;
    int16_t bitBltPasses;
    int16_t bitBltsPerPass;
    int16_t stretchBltPasses;
    int16_t stretchBltsPerPass;
    int16_t scrollPasses;
    int16_t scrollsPerPass;
    int16_t fillPasses;
    int16_t textPasses;
    int16_t dialogBoxCount;
} BENCHPARAMS;

extern BENCHPARAMS BenchParams;

/* Sets every count to its default. */
void SetDefaultBenchParams(void);
