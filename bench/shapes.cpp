/* The line, rectangle and ellipse benchmarks: shapes at pseudo-random places
   in the main window's client area, timed between two clock readings. */
#include "app/globals.h"
#include "bench/bench.h"
#include "bench/coords.h"
#include "timing/timing.h"

// Times shapes drawn from coordinates prepared in advance, so that the measured span holds the
// drawing and the selection of pens or brushes but no random numbers. Lines have a loop of their
// own, while rectangles and ellipses share one that takes the drawing function as a parameter. The
// result is cleared first and filled only after a full run, so a failed allocation leaves an
// operation count of 0.
void RunLineBenchmark(void)
{
    SHAPECOORDS coords;
    HDC hdc;
    HPEN hPen, hOldPen;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;

    RecordClientSize();
    LineResult.elapsedMs = 0;
    LineResult.operations = 0;
    hdc = GetDC(MainWindow);

    if (AllocShapeCoords(&coords, BenchParams.linesPerPass)) {
        dwStart = WaitForTimerEdge();
        for (nPass = 1; nPass <= BenchParams.linePasses; nPass++) {
            // The colour changes with each pass through palette entries 0 to 9: pass 1 uses entry
            // 1, pass 10 entry 0 and pass 11 entry 1 again.
            hPen = CreatePen(PS_SOLID, 1, PALETTEINDEX(nPass % 10));
            hOldPen = (HPEN)SelectObject(hdc, hPen);
            for (i = 0; i < BenchParams.linesPerPass; i++) {
                MoveTo(hdc, coords.x1[i], coords.y1[i]);
                LineTo(hdc, coords.x2[i], coords.y2[i]);
            }
            // The pen must be out of the device context before it is deleted.
            SelectObject(hdc, hOldPen);
            DeleteObject(hPen);
        }
        dwEnd = ReadIntervalTimer();

        LineResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
        LineResult.operations = OperationCount(BenchParams.linePasses, BenchParams.linesPerPass);
        FreeShapeCoords(&coords);
    }
    ReleaseDC(MainWindow, hdc);
}

/* Rectangles and ellipses share one frame: the black pen for the whole run,
   and per shape the dark-grey brush for even and the light-grey brush for
   odd elements, selected inside the timed loop. */
typedef BOOL (*SHAPEPROC)(HDC, int16_t, int16_t, int16_t, int16_t);

static void RunFilledShapeBenchmark(BenchResult* lpResult, int16_t nPasses, int16_t nPerPass,
                                    SHAPEPROC lpfnShape)
{
    SHAPECOORDS coords;
    HDC hdc;
    HPEN hOldPen;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;

    RecordClientSize();
    lpResult->elapsedMs = 0;
    lpResult->operations = 0;
    hdc = GetDC(MainWindow);
    // Stock pens and brushes belong to the system, so nothing here deletes them.
    hOldPen = (HPEN)SelectObject(hdc, GetStockObject(BLACK_PEN));

    if (AllocShapeCoords(&coords, nPerPass)) {
        dwStart = WaitForTimerEdge();
        for (nPass = 1; nPass <= nPasses; nPass++) {
            for (i = 0; i < nPerPass; i++) {
                if (i & 1)
                    SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
                else
                    SelectObject(hdc, GetStockObject(DKGRAY_BRUSH));
                // The same arrays that give a line its two ends give two opposite corners here.
                lpfnShape(hdc, coords.x1[i], coords.y1[i], coords.x2[i], coords.y2[i]);
            }
        }
        dwEnd = ReadIntervalTimer();

        lpResult->elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
        lpResult->operations = OperationCount(nPasses, nPerPass);
        FreeShapeCoords(&coords);
    }
    // Runs after a failed allocation too, as the pen was selected before it.
    SelectObject(hdc, hOldPen);
    ReleaseDC(MainWindow, hdc);
}

void RunRectangleBenchmark(void)
{
    RunFilledShapeBenchmark(&RectangleResult, BenchParams.rectanglePasses,
                            BenchParams.rectanglesPerPass, Rectangle);
}

void RunCurveBenchmark(void)
{
    RunFilledShapeBenchmark(&CurveResult, BenchParams.curvePasses, BenchParams.curvesPerPass,
                            Ellipse);
}
