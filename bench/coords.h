/* The four coordinate arrays the shape benchmarks share: x1, x2, y1 and y2,
   each a moveable block of the local heap, locked for the whole run. */
#pragma once

#include "platform/win16.h"

#define COORD_ARRAYS 4

typedef struct tagSHAPECOORDS {
    HLOCAL hMem[COORD_ARRAYS];
    int16_t* x1;
    int16_t* x2;
    int16_t* y1;
    int16_t* y2;
} SHAPECOORDS;

/* Allocates and locks the arrays in the order x1, x2, y1, y2 and fills them
   from the generator seeded with 1. On a failed allocation the arrays made
   so far are freed in reverse order and FALSE is returned. */
BOOL AllocShapeCoords(SHAPECOORDS* lpCoords, int16_t nCount);
/* Unlocks and frees the arrays in the order y2, y1, x2, x1. */
void FreeShapeCoords(SHAPECOORDS* lpCoords);
