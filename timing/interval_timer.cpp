/* The interval timer: reads channel 0 of the 8254 and the BIOS tick count
   with interrupts masked, and turns them into milliseconds.

   Both conversion constants derive from 54.925 ms per tick:
   3599564 is 54.925 ms in units of 1/65536 ms, 56243 is 54.925 ms / 16384
   (4 input clocks) in units of 1/2^24 ms. */
#include "timing/interval_timer.h"

#define PIT_COMMAND_PORT 0x43
#define PIT_CHANNEL0_PORT 0x40
#define PIT_READBACK_STATUS_COUNT0 0xC2 /* latch status and count of counter 0 */
#define PIT_STATUS_OUT 0x80
#define BIOS_TICK_COUNT_LOW 0x6C
#define BIOS_TICK_COUNT_HIGH 0x6E

#define TIMER_MS_PER_TICK 3599564UL /* 54 * 65536 + 60620 */
#define TIMER_MS_PER_4_CLOCKS 56243UL
#define TIMER_48_BITS 0xFFFFFFFFFFFFULL

DWORD LastTimerValue = 0;

DWORD ComputeTimerMilliseconds(BYTE status, WORD count, DWORD ticks)
{
    WORD out;
    WORD position; /* input clocks since the last tick */
    uint64_t tickPart;
    uint64_t fraction;

    out = (status & PIT_STATUS_OUT) ? 0x8000 : 0;
    position = (WORD)~(out | (count >> 1));
    tickPart = ((uint64_t)ticks * TIMER_MS_PER_TICK) & TIMER_48_BITS;
    fraction = (TIMER_MS_PER_4_CLOCKS * (uint64_t)(position >> 2)) >> 8;
    return (DWORD)(((tickPart + fraction) & TIMER_48_BITS) >> 16);
}

/* The acceptance rule compares the halves, not the whole value: a reading
   with a higher high half is taken, otherwise its low half must not be below
   the last one. After midnight this lets the clock start again from small
   values once the low half has caught up. */
static BOOL TimerValueAccepted(DWORD value)
{
    if (HIWORD(value) > HIWORD(LastTimerValue))
        return TRUE;
    return LOWORD(value) >= LOWORD(LastTimerValue);
}

DWORD ReadIntervalTimer(void)
{
    BYTE status;
    BYTE low;
    BYTE high;
    WORD count;
    WORD ticksLow;
    WORD ticksHigh;
    DWORD ticks;
    DWORD value;

    for (;;) {
        /* Masked, the tick interrupt cannot move the tick count during the
           reading or come between the test and the update below. */
        _disable();
        _outp(PIT_COMMAND_PORT, PIT_READBACK_STATUS_COUNT0);
        IoDelay();
        status = _inp(PIT_CHANNEL0_PORT);
        IoDelay();
        low = _inp(PIT_CHANNEL0_PORT);
        IoDelay();
        high = _inp(PIT_CHANNEL0_PORT);
        IoDelay();
        count = (WORD)(high * 256 + low);

        /* A count of 0 is the reload value 65536 and cannot be placed in
           its half period. */
        if (count != 0) {
            /* Low word first, then high word: two statements, so the
               order of the two reads is fixed. */
            ticksLow = BiosDataWord(BIOS_TICK_COUNT_LOW);
            ticksHigh = BiosDataWord(BIOS_TICK_COUNT_HIGH);
            ticks = (DWORD)MAKELONG(ticksLow, ticksHigh);
            value = ComputeTimerMilliseconds(status, count, ticks);
            if (TimerValueAccepted(value)) {
                LastTimerValue = value;
                _enable();
                return value;
            }
        }

        /* Unmasked, a pending tick is serviced before the next attempt. */
        _enable();
    }
}
