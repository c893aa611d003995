/* The scroll benchmark: the test bitmap drawn at the client area's top-left
   corner, then the client area (less its top row and left column) scrolled
   2 pixels down and right, and as often back up and left. */
#include "app/globals.h"
#include "bench/bench.h"
#include "dib/dib.h"
#include "timing/timing.h"

#define SCROLL_STEP 2

void RunScrollBenchmark(void)
{
    BITMAPINFOHEADER bi;
    RECT rcScroll, rcClip, rcUpdate;
    HGLOBAL hDib;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;
    HDC hdc;

    RecordClientSize();
    ScrollResult.elapsedMs = 0;
    ScrollResult.operations = 0;
    hdc = GetDC(MainWindow);

    hDib = OpenTestBitmap();
    if (hDib) {
        GetDibHeader(hDib, &bi);
        DibToDevice(hdc, 0, 0, (int16_t)LOWORD(bi.biWidth), (int16_t)LOWORD(bi.biHeight), hDib, 0, 0,
                    DIB_RGB_COLORS);
        SetRect(&rcScroll, 1, 1, ClientWidth, ClientHeight);
        SetRect(&rcClip, 1, 1, ClientWidth, ClientHeight);

        dwStart = WaitForTimerEdge();
        for (nPass = 1; nPass <= BenchParams.scrollPasses; nPass++) {
            for (i = 0; i < BenchParams.scrollsPerPass; i++)
                ScrollDC(hdc, SCROLL_STEP, SCROLL_STEP, &rcScroll, &rcClip, 0, &rcUpdate);
            for (i = 0; i < BenchParams.scrollsPerPass; i++)
                ScrollDC(hdc, -SCROLL_STEP, -SCROLL_STEP, &rcScroll, &rcClip, 0, &rcUpdate);
        }
        dwEnd = ReadIntervalTimer();

        ScrollResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
        /* Two directions: the product's low 16 bits doubled within 16 bits. */
        ScrollResult.operations = (LONG)(int16_t)(2 * (int16_t)OperationCount(BenchParams.scrollPasses,
                                                                                 BenchParams.scrollsPerPass));
        GlobalFree(hDib);
    }
    ReleaseDC(MainWindow, hdc);
}
