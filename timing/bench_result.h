/* The result of the last run of each benchmark. */
#pragma once

#include "platform/win16.h"

typedef struct tagBenchResult {
    LONG operations; /* 0: no valid run */
    LONG elapsedMs;  /* end minus start reading, modulo 2^32 */
} BenchResult;

extern BenchResult LineResult;
extern BenchResult RectangleResult;
extern BenchResult CurveResult;
extern BenchResult BitBltResult;
extern BenchResult StretchBltResult;
extern BenchResult ScrollResult;
extern BenchResult FillResult;
extern BenchResult TextResult;
extern BenchResult DialogResult;
