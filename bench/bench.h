/* The benchmarks: each draws into the main window (or opens its test dialog)
   and leaves its figures in its BenchResult. */
#pragma once

#include "platform/win16.h"

/* Lines, rectangles and ellipses at pseudo-random places (shapes.cpp). */
void RunLineBenchmark(void);
void RunRectangleBenchmark(void);
void RunCurveBenchmark(void);

/* The dialog box benchmark (dialog_bench.cpp). The main window ends each test
   dialog at its first idle moment while DialogBenchPending is set. */
extern BOOL DialogBenchPending;
extern HWND DialogBenchWindow;
void RunDialogBenchmark(HWND hOwner);
BOOL DLGBENCHPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
