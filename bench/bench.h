/* The benchmarks: each draws into the main window (or opens its test dialog)
   and leaves its figures in its BenchResult. */
#pragma once

#include "platform/win16.h"

/* Lines, rectangles and ellipses at pseudo-random places (shapes.cpp). */
void RunLineBenchmark(void);
void RunRectangleBenchmark(void);
void RunCurveBenchmark(void);

/* The text and fill benchmarks (text_fill.cpp). TestText is the line the
   text benchmark writes, 64 characters without a terminator that counts.
   FillRampPalette fills a LOGPALETTE of 256 entries with the fill
   benchmark's colour ramp, and FillRampColour gives fill i's brush colour
   (a PALETTERGB of entry i). */
extern const char TestText[];
void RunTextBenchmark(void);
void RunFillBenchmark(void);
void FillRampPalette(LPLOGPALETTE lpPalette);
COLORREF FillRampColour(int16_t i);

/* The dialog box benchmark (dialog_bench.cpp). The main window ends each test
   dialog at its first idle moment while DialogBenchPending is set. */
extern BOOL DialogBenchPending;
extern HWND DialogBenchWindow;
void RunDialogBenchmark(HWND hOwner);
BOOL DLGBENCHPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);

/* The bitmap benchmarks (bitmap_bench.cpp, scroll_bench.cpp). Each loads the
   test bitmap with OpenTestBitmap (test_bitmap.cpp), which gives 0 when the
   file is missing or unreadable, and also after message 108 when the file
   fails its byte-sum check. BitBltPlace scales r (from NextRandom) into the
   free space nExtent - lSize beside the bitmap, in unsigned arithmetic. */
HGLOBAL OpenTestBitmap(void);
int16_t BitBltPlace(int16_t r, int16_t nExtent, LONG lSize);
void RunBitBltBenchmark(void);
void RunZoomBenchmark(void);
void RunScrollBenchmark(void);
