/* The text and fill benchmarks: a fixed line of text written in ten colours
   at sixteen fixed places, and a region covering the client area filled with
   each of the 256 colours of a logical palette. */
#include "app/globals.h"
#include "bench/bench.h"
#include "timing/timing.h"

#define TEXT_LENGTH 64
#define TEXT_LEFT 10
#define TEXT_LINES 16
#define TEXT_LINE_HEIGHT 16
#define TEXT_COLOURS 10

#define FILL_COLOURS 256
/* A LOGPALETTE with 256 entries: the header and the entries, 1028 bytes. */
#define FILL_PALETTE_SIZE (sizeof(LOGPALETTE) + (FILL_COLOURS - 1) * sizeof(PALETTEENTRY))

const char TestText[] = "qwertzuiopasdfghjklyxcvbnmQWERTZUIOPASDFGHJKLYXCVBNM1234567890#?";

void RunTextBenchmark(void)
{
    HDC hdc;
    DWORD dwStart, dwEnd;
    int16_t nPass, nColour, nLine;

    TextResult.elapsedMs = 0;
    TextResult.operations = 0;
    hdc = GetDC(MainWindow);

    dwStart = WaitForTimerEdge();
    for (nPass = 0; nPass < BenchParams.textPasses; nPass++) {
        for (nColour = 0; nColour < TEXT_COLOURS; nColour++) {
            SetTextColor(hdc, PALETTEINDEX(nColour));
            for (nLine = 0; nLine < TEXT_LINES; nLine++)
                TextOut(hdc, TEXT_LEFT, nLine * TEXT_LINE_HEIGHT, TestText, TEXT_LENGTH);
        }
    }
    dwEnd = ReadIntervalTimer();

    TextResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
    TextResult.operations = OperationCount(BenchParams.textPasses, TEXT_COLOURS * TEXT_LINES);
    ReleaseDC(MainWindow, hdc);
}

/* The colour ramp of the fill benchmark: red fades out over the first half
   while green rises to its peak at entry 128; over the second half green
   fades out while blue rises. */
static BYTE RampRed(int16_t i)
{
    return (BYTE)(2 * i <= 255 ? 255 - 2 * i : 0);
}

static BYTE RampGreen(int16_t i)
{
    if (2 * i <= 255)
        return (BYTE)(2 * i);
    return (BYTE)(2 * (256 - i) < 255 ? 2 * (256 - i) : 255);
}

static BYTE RampBlue(int16_t i)
{
    return (BYTE)(2 * i > 255 ? 2 * i - 255 : 0);
}

void FillRampPalette(LPLOGPALETTE lpPalette)
{
    int16_t i;

    lpPalette->palVersion = 0x300;
    lpPalette->palNumEntries = FILL_COLOURS;
    for (i = 0; i < FILL_COLOURS; i++) {
        lpPalette->palPalEntry[i].peRed = RampRed(i);
        lpPalette->palPalEntry[i].peGreen = RampGreen(i);
        lpPalette->palPalEntry[i].peBlue = RampBlue(i);
        lpPalette->palPalEntry[i].peFlags = 0;
    }
}

COLORREF FillRampColour(int16_t i)
{
    return PALETTERGB(RampRed(i), RampGreen(i), RampBlue(i));
}

void RunFillBenchmark(void)
{
    HGLOBAL hPalMem;
    LPLOGPALETTE lpPalette;
    HPALETTE hPalette, hOldPalette;
    HRGN hRegion;
    HBRUSH hBrush;
    HDC hdc;
    DWORD dwStart, dwEnd;
    int16_t nPass, i;

    RecordClientSize();
    FillResult.elapsedMs = 0;
    FillResult.operations = 0;

    hPalMem = GlobalAlloc(GMEM_MOVEABLE, FILL_PALETTE_SIZE);
    if (!hPalMem)
        return;
    lpPalette = (LPLOGPALETTE)GlobalLock(hPalMem);
    if (!lpPalette) {
        GlobalFree(hPalMem);
        return;
    }
    FillRampPalette(lpPalette);
    hPalette = CreatePalette(lpPalette);

    hdc = GetDC(MainWindow);
    /* Column 0 and row 0 of the client area stay out of the region. */
    hRegion = CreateRectRgn(1, 1, ClientWidth, ClientHeight);
    hOldPalette = SelectPalette(hdc, hPalette, FALSE);
    RealizePalette(hdc);

    dwStart = WaitForTimerEdge();
    for (nPass = 1; nPass <= BenchParams.fillPasses; nPass++) {
        for (i = 0; i < FILL_COLOURS; i++) {
            hBrush = CreateSolidBrush(FillRampColour(i));
            FillRgn(hdc, hRegion, hBrush);
            DeleteObject(hBrush);
        }
    }
    dwEnd = ReadIntervalTimer();

    FillResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
    FillResult.operations = OperationCount(BenchParams.fillPasses, FILL_COLOURS);

    SelectPalette(hdc, hOldPalette, FALSE);
    DeleteObject(hPalette);
    DeleteObject(hRegion);
    ReleaseDC(MainWindow, hdc);
    GlobalUnlock(hPalMem);
    GlobalFree(hPalMem);
}
