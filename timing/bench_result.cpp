/* The nine benchmark results. Zero from program start: no valid run yet. */
#include "timing/bench_result.h"

BenchResult LineResult;
BenchResult RectangleResult;
BenchResult CurveResult;
BenchResult BitBltResult;
BenchResult StretchBltResult;
BenchResult ScrollResult;
BenchResult FillResult;
BenchResult TextResult;
BenchResult DialogResult;
