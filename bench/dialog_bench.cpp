/* The dialog box benchmark: the 77-control test dialog opened and ended
   dialogBoxCount times; the main window ends each one at the first idle
   moment of its modal loop (WM_ENTERIDLE). */
#include "app/globals.h"
#include "app/shell.h"
#include "bench/bench.h"
#include "results/results.h"
#include "timing/timing.h"

BOOL DialogBenchPending;
HWND DialogBenchWindow;

BOOL DLGBENCHPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (wMsg) {
    case WM_INITDIALOG:
        DialogBenchWindow = hDlg;
        DialogBenchPending = TRUE;
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hDlg, 1);
            DialogBenchPending = FALSE;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void RunDialogBenchmark(HWND hOwner)
{
    FARPROC lpProc;
    DWORD dwStart, dwEnd;
    int16_t i;

    (void)hOwner;
    lpProc = MakeProcInstance((FARPROC)DLGBENCHPROC, AppInstance);
    dwStart = WaitForTimerEdge();
    for (i = 0; i < BenchParams.dialogBoxCount; i++) {
        DialogBenchPending = FALSE;
        DialogBox(AppInstance, "DialogBenchBox", MainWindow, lpProc);
    }
    dwEnd = ReadIntervalTimer();
    DialogResult.elapsedMs = ElapsedMilliseconds(dwStart, dwEnd);
    FreeProcInstance(lpProc);
    DialogResult.operations = (LONG)BenchParams.dialogBoxCount;

    RunModalDialog(MainWindow, "DialogResultBox", DIALOGRESULTDLGPROC);
}
