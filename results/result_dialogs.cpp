/* The nine result dialogs. They share one layout (the templates "...ResultBox"
   of the resource script) and one behaviour; a row of ResultDialogs gives
   each its benchmark's command id B and result. The value fields are B+1 to
   B+3, the help button is B+5 and its help context B+10001. */
#include "app/globals.h"
#include "results/results.h"
#include "timing/bench_result.h"

#define VALUE_OPERATIONS 1 /* offsets from B */
#define VALUE_TOTAL 2
#define VALUE_PER_OPERATION 3
#define HELP_BUTTON 5
#define HELP_CONTEXT_OFFSET 10001L

typedef struct tagRESULTDIALOG {
    WORD wCommand;         /* B: the benchmark's command id */
    BenchResult* lpResult; /* read at WM_INITDIALOG, never written */
} RESULTDIALOG;

enum {
    LINE_ROW, RECTANGLE_ROW, CURVE_ROW, BITBLT_ROW, STRETCHBLT_ROW,
    SCROLL_ROW, FILL_ROW, TEXT_ROW, DIALOG_ROW
};

static const RESULTDIALOG ResultDialogs[] = {
    {2100, &LineResult},
    {2200, &RectangleResult},
    {2300, &CurveResult},
    {2400, &BitBltResult},
    {2500, &StretchBltResult},
    {2600, &ScrollResult},
    {2700, &FillResult},
    {2800, &TextResult},
    {2900, &DialogResult},
};

static void ShowResult(HWND hDlg, const RESULTDIALOG* lpDialog)
{
    const BenchResult* lpResult = lpDialog->lpResult;
    int16_t nBase = (int16_t)lpDialog->wCommand;
    float fPerOperation;

    /* Divided in double precision, then held (and shown) in single. */
    fPerOperation = (float)((double)lpResult->elapsedMs / (double)lpResult->operations);
    SetDlgItemLong(hDlg, nBase + VALUE_OPERATIONS, lpResult->operations);
    SetDlgItemLongUnit(hDlg, nBase + VALUE_TOTAL, lpResult->elapsedMs, "ms");
    SetDlgItemFloat(hDlg, nBase + VALUE_PER_OPERATION, fPerOperation, "%4.2f ms");
}

static BOOL OnCommand(HWND hDlg, const RESULTDIALOG* lpDialog, WPARAM wId)
{
    if (wId == IDOK) {
        EndDialog(hDlg, 1);
        return TRUE;
    }
    if (wId == IDCANCEL) {
        EndDialog(hDlg, 0);
        return TRUE;
    }
    if (wId == lpDialog->wCommand + HELP_BUTTON) {
        WinHelp(hDlg, HelpFilePath, HELP_CONTEXT, lpDialog->wCommand + HELP_CONTEXT_OFFSET);
        return TRUE;
    }
    return FALSE;
}

static BOOL ResultDlgProc(const RESULTDIALOG* lpDialog, HWND hDlg, WORD wMsg, WPARAM wParam,
                          LPARAM lParam)
{
    (void)lParam;
    switch (wMsg) {
    case WM_INITDIALOG:
        ShowResult(hDlg, lpDialog);
        return TRUE; /* the focus goes to the first tab stop, "Ok" */

    case WM_COMMAND:
        return OnCommand(hDlg, lpDialog, wParam);

    case WM_CLOSE:
        /* A close request becomes Cancel, through the queue. */
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;

    case WM_DESTROY:
        WinHelp(hDlg, HelpFilePath, HELP_QUIT, 0);
        return FALSE;
    }
    return FALSE;
}

BOOL LINERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[LINE_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL RECTANGLERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[RECTANGLE_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL CURVERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[CURVE_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL BITBLTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[BITBLT_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL STRETCHBLTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[STRETCHBLT_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL SCROLLRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[SCROLL_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL FILLRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[FILL_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL TEXTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[TEXT_ROW], hDlg, wMsg, wParam, lParam);
}

BOOL DIALOGRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    return ResultDlgProc(&ResultDialogs[DIALOG_ROW], hDlg, wMsg, wParam, lParam);
}
