/* The measurement protocol: a run starts on a millisecond edge so that the
   start reading lies at the beginning of a millisecond. */
#include "timing/measure.h"

#include "timing/interval_timer.h"

int16_t ClientWidth;
int16_t ClientHeight;

DWORD WaitForTimerEdge(void)
{
    DWORD first;
    DWORD next;

    first = ReadIntervalTimer();
    do {
        next = ReadIntervalTimer();
    } while (next == first);
    return next;
}

LONG ElapsedMilliseconds(DWORD start, DWORD end)
{
    return (LONG)(end - start);
}

LONG OperationCount(int16_t passes, int16_t perPass)
{
    return (LONG)passes * (LONG)perPass;
}
