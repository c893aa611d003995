/* The generator: a linear congruential sequence whose result is bits 16 to
   30 of the state. Every run reseeds it, so the same client size always
   gives the same shapes. */
#include "timing/random.h"

static DWORD RandomState;

void SeedRandom(WORD seed)
{
    RandomState = seed;
}

int16_t NextRandom(void)
{
    RandomState = (DWORD)(RandomState * 214013UL + 2531011UL); /* modulo 2^32 */
    return (int16_t)((RandomState >> 16) & 0x7FFF);
}

int16_t ScaleRandom(int16_t r, int16_t extent)
{
    int16_t range;
    LONG product;

    /* Worked as on a 16-bit machine: extent - 1 in 16 bits, a signed
       16 x 16 -> 32 product, a signed 32-bit division, the low 16 bits. */
    range = (int16_t)(extent - 1);
    product = (LONG)r * (LONG)range;
    return (int16_t)LOWORD(product / 32767L);
}
