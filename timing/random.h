/* The pseudo-random generator that places the benchmarks' shapes. */
#pragma once

#include "platform/win16.h"

void SeedRandom(WORD seed);

/* 0 to 32767. */
int16_t NextRandom(void);

/* r (from NextRandom) scaled into 0 .. extent - 1. */
int16_t ScaleRandom(int16_t r, int16_t extent);
