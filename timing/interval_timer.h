/* The millisecond clock, built from channel 0 of the interval timer and the
   BIOS tick count. */
#pragma once

#include "platform/win16.h"

/* The value ReadIntervalTimer returned last; 0 at start-up. */
extern DWORD LastTimerValue;

/* Milliseconds from a latched status byte, the latched count and the BIOS
   tick count. Pure arithmetic. */
DWORD ComputeTimerMilliseconds(BYTE status, WORD count, DWORD ticks);

/* Reads the clock: whole milliseconds, roughly since midnight. Never returns
   less than the last value by the acceptance rule; retries until it can. */
DWORD ReadIntervalTimer(void);
