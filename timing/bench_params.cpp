/* The benchmark counts. They have no user interface and are not stored. */
#include "timing/bench_params.h"

// A global, so every count is 0 until SetDefaultBenchParams has run.
BENCHPARAMS BenchParams;

void SetDefaultBenchParams(void)
{
    // The fields are int16_t, so no count may exceed 32767. A pair multiplies to more: 10 passes
    // of 1000 lines are 10000 lines.
    BenchParams.linePasses = 10;
    BenchParams.linesPerPass = 1000;
    BenchParams.rectanglePasses = 20;
    BenchParams.rectanglesPerPass = 100;
    BenchParams.curvePasses = 3;
    BenchParams.curvesPerPass = 100;
    BenchParams.bitBltPasses = 1;
    BenchParams.bitBltsPerPass = 1000;
    BenchParams.stretchBltPasses = 1;
    BenchParams.stretchBltsPerPass = 100;
    BenchParams.scrollPasses = 1;
    BenchParams.scrollsPerPass = 100;
    BenchParams.fillPasses = 1;
    BenchParams.textPasses = 20;
    BenchParams.dialogBoxCount = 10;
}
