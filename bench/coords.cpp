/* The coordinate arrays of the shape benchmarks. */
#include "bench/coords.h"
#include "timing/timing.h"

// Supplies the shape benchmarks with their end points before timing starts. AllocShapeCoords keeps
// four blocks locked, so its pointers stay valid until FreeShapeCoords. This helper frees the
// first nMade blocks, last one first, and so serves both a partly failed allocation and the normal
// end.
static void FreeArrays(SHAPECOORDS* lpCoords, int16_t nMade)
{
    while (nMade > 0) {
        nMade--;
        LocalUnlock(lpCoords->hMem[nMade]);
        LocalFree(lpCoords->hMem[nMade]);
        lpCoords->hMem[nMade] = 0;
    }
}

BOOL AllocShapeCoords(SHAPECOORDS* lpCoords, int16_t nCount)
{
    int16_t* lpArray[COORD_ARRAYS];
    int16_t i;

    for (i = 0; i < COORD_ARRAYS; i++) {
        lpCoords->hMem[i] = LocalAlloc(LMEM_MOVEABLE, (UINT)nCount * 2);
        if (!lpCoords->hMem[i]) {
            FreeArrays(lpCoords, i);
            return FALSE;
        }
        lpArray[i] = (int16_t*)LocalLock(lpCoords->hMem[i]);
    }
    lpCoords->x1 = lpArray[0];
    lpCoords->x2 = lpArray[1];
    lpCoords->y1 = lpArray[2];
    lpCoords->y2 = lpArray[3];

    // Seeding here, not once per program, gives equal coordinates to runs with the same count and
    // client size.
    SeedRandom(1);
    for (i = 0; i < nCount; i++) {
        lpCoords->x1[i] = ScaleRandom(NextRandom(), ClientWidth);
        lpCoords->x2[i] = ScaleRandom(NextRandom(), ClientWidth);
        lpCoords->y1[i] = ScaleRandom(NextRandom(), ClientHeight);
        lpCoords->y2[i] = ScaleRandom(NextRandom(), ClientHeight);
    }
    return TRUE;
}

void FreeShapeCoords(SHAPECOORDS* lpCoords)
{
    FreeArrays(lpCoords, COORD_ARRAYS);
}
