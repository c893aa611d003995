/* The measurement protocol's helpers: the client size the benchmarks draw
   into, the start on a clock edge, elapsed time and operation counts. */
#pragma once

#include "platform/win16.h"

/* The main window's client size, recorded at the start of a benchmark. */
extern int16_t ClientWidth;
extern int16_t ClientHeight;

/* Sets ClientWidth and ClientHeight from the main window's client area. */
void RecordClientSize(void);

/* Waits until the clock changes and returns the new reading. */
DWORD WaitForTimerEdge(void);

/* end - start modulo 2^32, as a signed value; not corrected when negative. */
LONG ElapsedMilliseconds(DWORD start, DWORD end);

/* passes x perPass as a signed 16 x 16 -> 32 product. */
LONG OperationCount(int16_t passes, int16_t perPass);
