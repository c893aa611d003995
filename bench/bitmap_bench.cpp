/* The BitBlt and zoom benchmarks: the test bitmap, made a device bitmap,
   copied at its own size or stretched to pseudo-random places in the main
   window's client area. */
#include "app/globals.h"
#include "bench/bench.h"
#include "dib/dib.h"
#include "timing/timing.h"

// Both benchmarks follow one course: clear the result, open the bitmap, work out the coordinates,
// time the passes, store the figures and release everything. The coordinates are made before the
// first clock reading, so the generator's cost stays out of the measured time. Seeding with 1
// starts the sequence afresh for each run. If the bitmap or an array cannot be had, the result
// stays at zero and the drawing loop is skipped.
#define MAX_ARRAYS 4

/* The device bitmap and its palette, made from the checked test bitmap. */
typedef struct tagBLITSOURCE {
    HGLOBAL hDib;
    HPALETTE hPalette;
    HBITMAP hBitmap;
    int16_t nWidth;
    int16_t nHeight;
} BLITSOURCE;

static BOOL OpenBlitSource(BLITSOURCE* lpSource)
{
    BITMAPINFOHEADER bi;

    lpSource->hDib = OpenTestBitmap();
    if (!lpSource->hDib)
        return FALSE;
    GetDibHeader(lpSource->hDib, &bi);
    lpSource->nWidth = (int16_t)LOWORD(bi.biWidth);
    lpSource->nHeight = (int16_t)LOWORD(bi.biHeight);
    lpSource->hPalette = PaletteFromDib(lpSource->hDib);
    // The palette has to be made first, since the device bitmap is built with it.
    lpSource->hBitmap = MakeDeviceBitmap(lpSource->hDib, lpSource->hPalette);
    return TRUE;
}

static void CloseBlitSource(BLITSOURCE* lpSource)
{
    // OpenBlitSource reports success once the DIB is open, so the bitmap and palette handles are
    // tested before they are deleted.
    if (lpSource->hBitmap)
        DeleteObject(lpSource->hBitmap);
    if (lpSource->hPalette)
        DeleteObject(lpSource->hPalette);
    GlobalFree(lpSource->hDib);
}

/* nArrays coordinate arrays of nCount values, allocated and locked in order;
   on a failure the ones made are freed in reverse order. */
static BOOL AllocArrays(HLOCAL* lphMem, int16_t** lplpArray, int16_t nArrays, int16_t nCount)
{
    int16_t i;

    for (i = 0; i < nArrays; i++) {
        lphMem[i] = LocalAlloc(LMEM_MOVEABLE, (UINT)nCount * 2);
        if (!lphMem[i]) {
            // Here i is the index of the block that failed, so freeing starts one below it: a
            // failure at 2 releases 1 and then 0.
            while (i > 0) {
                i--;
                LocalUnlock(lphMem[i]);
                LocalFree(lphMem[i]);
            }
            return FALSE;
        }
        // The blocks are moveable, so the pointers hold only while the lock does; it is kept until
        // FreeArrays.
        lplpArray[i] = (int16_t*)LocalLock(lphMem[i]);
    }
    return TRUE;
}

static void FreeArrays(HLOCAL* lphMem, int16_t nArrays)
{
    while (nArrays > 0) {
        nArrays--;
        LocalUnlock(lphMem[nArrays]);
        LocalFree(lphMem[nArrays]);
    }
}

// Maps r from 0 to 32767 onto the free space, so that the bitmap stays inside the window. With an
// extent of 640 and a size of 200, r = 0 gives 0, 16384 gives 220 and 32767 gives 440, where the
// bitmap just touches the far edge.
int16_t BitBltPlace(int16_t r, int16_t nExtent, LONG lSize)
{
    /* The free space beside the bitmap, in unsigned arithmetic. */
    return (int16_t)LOWORD(((DWORD)(LONG)nExtent - (DWORD)lSize) * (DWORD)r / 32767);
}

void RunBitBltBenchmark(void)
{
    BLITSOURCE source;
    HLOCAL hMem[2];
    int16_t* lpArray[2];
    int16_t nCount = BenchParams.bitBltsPerPass;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;
    HDC hdc;

    RecordClientSize();
    BitBltResult.elapsedMs = 0;
    BitBltResult.operations = 0;
    hdc = GetDC(MainWindow);

    if (OpenBlitSource(&source)) {
        if (AllocArrays(hMem, lpArray, 2, nCount)) {
            SeedRandom(1);
            for (i = 0; i < nCount; i++) {
                // Each place takes two numbers from the generator, x before y; swapping the calls
                // would change the places drawn.
                lpArray[0][i] = BitBltPlace(NextRandom(), ClientWidth, source.nWidth);
                lpArray[1][i] = BitBltPlace(NextRandom(), ClientHeight, source.nHeight);
            }
            dwStart = WaitForTimerEdge();
            for (nPass = 1; nPass <= BenchParams.bitBltPasses; nPass++)
                for (i = 0; i < nCount; i++)
                    BlitDeviceBitmap(hdc, lpArray[0][i], lpArray[1][i], source.nWidth, source.nHeight,
                                     source.hBitmap, 0, 0, SRCCOPY);
            dwEnd = ReadIntervalTimer();

            BitBltResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
            BitBltResult.operations = OperationCount(BenchParams.bitBltPasses, nCount);
            FreeArrays(hMem, 2);
        }
        CloseBlitSource(&source);
    }
    // The device context is fetched before anything can fail, so it is released outside both
    // tests.
    ReleaseDC(MainWindow, hdc);
}

void RunZoomBenchmark(void)
{
    BLITSOURCE source;
    HLOCAL hMem[MAX_ARRAYS];
    int16_t* lpArray[MAX_ARRAYS];
    int16_t *x1, *x2, *y1, *y2;
    int16_t nCount = BenchParams.stretchBltsPerPass;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;
    HDC hdc;

    RecordClientSize();
    StretchBltResult.elapsedMs = 0;
    StretchBltResult.operations = 0;
    hdc = GetDC(MainWindow);

    if (OpenBlitSource(&source)) {
        if (AllocArrays(hMem, lpArray, MAX_ARRAYS, nCount)) {
            x1 = lpArray[0];
            x2 = lpArray[1];
            y1 = lpArray[2];
            y2 = lpArray[3];
            SeedRandom(1);
            // Four numbers are drawn per element, in the order x1, x2, y1, y2, as AllocShapeCoords
            // does for the shapes.
            for (i = 0; i < nCount; i++) {
                x1[i] = ScaleRandom(NextRandom(), ClientWidth);
                x2[i] = ScaleRandom(NextRandom(), ClientWidth);
                y1[i] = ScaleRandom(NextRandom(), ClientHeight);
                y2[i] = ScaleRandom(NextRandom(), ClientHeight);
            }
            dwStart = WaitForTimerEdge();
            // The two points are independent, so the width x2 - x1 and the height y2 - y1 can be
            // negative or zero: from 500 to 120 the width passed on is -380.
            for (nPass = 1; nPass <= BenchParams.stretchBltPasses; nPass++)
                for (i = 0; i < nCount; i++)
                    StretchDeviceBitmap(hdc, x1[i], y1[i], (int16_t)(x2[i] - x1[i]), (int16_t)(y2[i] - y1[i]),
                                        source.hBitmap, 0, 0, source.nWidth, source.nHeight, SRCCOPY);
            dwEnd = ReadIntervalTimer();

            StretchBltResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
            StretchBltResult.operations = OperationCount(BenchParams.stretchBltPasses, nCount);
            FreeArrays(hMem, MAX_ARRAYS);
        }
        CloseBlitSource(&source);
    }
    ReleaseDC(MainWindow, hdc);
}
