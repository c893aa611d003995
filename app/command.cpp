/* The command dispatcher: every menu choice and accelerator key of the main
   window arrives here as a command id. A benchmark runs synchronously with
   its name in the title, then its result dialog opens over the drawing. */
#include "app/globals.h"
#include "app/help.h"
#include "app/shell.h"
#include "bench/bench.h"
#include "results/results.h"
#include "timing/timing.h"

// Turns a command id into an action by searching three tables and then a switch, and reports
// whether anything took it. Help mode sees the id first and can consume it. A drawing benchmark
// leaves its figures in a shared BenchResult, which decides afterwards whether its result dialog
// opens. The title names the run while it lasts and goes back to the idle text at the end.
#define TITLE_SIZE 128
#define NAME_SIZE 80

#define CMD_EXIT 1900
#define CMD_DIALOGBENCH 2900
#define CMD_ABOUT 6009
#define CMD_HELPMODE 9006

#define IDS_DIALOGBENCH 118

/* The drawing benchmarks: command, title string, procedure, result and the
   result dialog. */
typedef struct tagBENCHCOMMAND {
    WORD wCommand;
    WORD wTitleId;
    void (*lpfnRun)(void);
    BenchResult* lpResult;
    LPCSTR lpszTemplate;
    DLGPROC lpfnResultProc;
} BENCHCOMMAND;

static const BENCHCOMMAND BenchCommands[] = {
    {2100, 110, RunLineBenchmark, &LineResult, "LineResultBox", LINERESULTDLGPROC},
    {2200, 111, RunRectangleBenchmark, &RectangleResult, "RectangleResultBox", RECTANGLERESULTDLGPROC},
    {2300, 112, RunCurveBenchmark, &CurveResult, "CurveResultBox", CURVERESULTDLGPROC},
    {2400, 113, RunBitBltBenchmark, &BitBltResult, "BitBltResultBox", BITBLTRESULTDLGPROC},
    {2500, 114, RunZoomBenchmark, &StretchBltResult, "StretchBltResultBox", STRETCHBLTRESULTDLGPROC},
    {2600, 115, RunScrollBenchmark, &ScrollResult, "ScrollResultBox", SCROLLRESULTDLGPROC},
    {2700, 116, RunFillBenchmark, &FillResult, "FillResultBox", FILLRESULTDLGPROC},
    {2800, 117, RunTextBenchmark, &TextResult, "TextResultBox", TEXTRESULTDLGPROC},
};

/* Window sizes of the menu "Optionen". */
typedef struct tagPRESETSIZE {
    WORD wCommand;
    int16_t nWidth;
    int16_t nHeight;
} PRESETSIZE;

static const PRESETSIZE PresetSizes[] = {
    {5052, 640, 480},
    {5053, 800, 600},
    {5054, 1024, 768},
    {5055, 1280, 1024},
};

/* The help menu's WinHelp requests. */
typedef struct tagHELPCOMMAND {
    WORD wCommand;
    WORD wHelpCommand;
    DWORD dwData;
} HELPCOMMAND;

static const HELPCOMMAND HelpCommands[] = {
    {9001, HELP_INDEX, 0},
    {9002, HELP_CONTEXT, 19200},
    {9004, HELP_CONTEXT, 19400},
    {9005, HELP_HELPONHELP, 0},
};

#define COUNTOF(a) (sizeof(a) / sizeof((a)[0]))

void RunModalDialog(HWND hOwner, LPCSTR lpszTemplate, DLGPROC lpfnDlgProc)
{
    FARPROC lpProc;

    lpProc = MakeProcInstance((FARPROC)lpfnDlgProc, AppInstance);
    DialogBox(AppInstance, lpszTemplate, hOwner, lpProc);
    // DialogBox returns only after the dialog has ended, so nothing calls through the instance
    // thunk any more.
    FreeProcInstance(lpProc);
}

static void RunBenchCommand(HWND hWnd, const BENCHCOMMAND* lpBench)
{
    SetRunTitle(lpBench->wTitleId);
    lpBench->lpfnRun();
    // The bitmap and shape benchmarks clear their count first and fill it only after a completed
    // run. A missing test bitmap or a failed array allocation therefore leaves 0, and no result
    // box opens.
    if (lpBench->lpResult->operations > 0)
        RunModalDialog(hWnd, lpBench->lpszTemplate, lpBench->lpfnResultProc);
    // TRUE erases the background, so the class's white brush wipes out the benchmark's drawing
    // once the result box is gone.
    InvalidateRect(MainWindow, NULL, TRUE);
    SetRunTitle(0);
}

void SetRunTitle(WORD wStringId)
{
    // The longest title fits: 40 characters of prefix, 3 of separator, 79 of name and the final
    // zero make 123 of 128 bytes.
    char szTitle[TITLE_SIZE];
    char szName[NAME_SIZE];

    if (wStringId == 0) {
        SetWindowText(MainWindow, MainTitle);
        return;
    }
    lstrcpy(szTitle, ShortTitle);
    lstrcat(szTitle, " - ");
    LoadString(AppInstance, wStringId, szName, NAME_SIZE);
    lstrcat(szTitle, szName);
    SetWindowText(MainWindow, szTitle);
}

void SetPresetSize(HWND hWnd, int16_t nWidth, int16_t nHeight)
{
    RECT rc;
    int16_t cxScreen, cyScreen, x, y;

    if (IsZoomed(hWnd))
        return;
    cxScreen = GetSystemMetrics(SM_CXSCREEN);
    cyScreen = GetSystemMetrics(SM_CYSCREEN);
    GetWindowRect(hWnd, &rc);

    // The size is cut to the screen before the position is worked out, so the subtractions below
    // cannot go negative.
    if (nWidth > cxScreen)
        nWidth = cxScreen;
    if (nHeight > cyScreen)
        nHeight = cyScreen;
    x = rc.left;
    // Moves the window left only as far as needed. On a 1024-pixel screen a window at 600 set to
    // 800 wide goes to 224, while one at 100 stays where it is.
    if (cxScreen - nWidth < x)
        x = cxScreen - nWidth;
    y = rc.top;
    if (cyScreen - nHeight < y)
        y = cyScreen - nHeight;

    SetWindowPos(hWnd, 0, x, y, nWidth, nHeight, SWP_NOZORDER);
    InvalidateRect(hWnd, NULL, FALSE);
}

BOOL DoCommand(HWND hWnd, WORD wCommand)
{
    UINT i;

    // This must come before the tables: in help mode a command, Exit included, shows its help
    // topic instead of running.
    if (HelpModeCommandFilter(hWnd, wCommand))
        return TRUE;

    for (i = 0; i < COUNTOF(BenchCommands); i++) {
        if (BenchCommands[i].wCommand == wCommand) {
            RunBenchCommand(hWnd, &BenchCommands[i]);
            return TRUE;
        }
    }
    for (i = 0; i < COUNTOF(PresetSizes); i++) {
        if (PresetSizes[i].wCommand == wCommand) {
            SetPresetSize(MainWindow, PresetSizes[i].nWidth, PresetSizes[i].nHeight);
            return TRUE;
        }
    }
    for (i = 0; i < COUNTOF(HelpCommands); i++) {
        if (HelpCommands[i].wCommand == wCommand) {
            WinHelp(hWnd, HelpFilePath, HelpCommands[i].wHelpCommand, HelpCommands[i].dwData);
            return TRUE;
        }
    }

    switch (wCommand) {
    case CMD_EXIT:
        // Posting SC_CLOSE takes the same way out as the system menu's Close, through WM_CLOSE and
        // WM_DESTROY, where the window rectangle is saved. The command itself returns first.
        PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    case CMD_DIALOGBENCH:
        SetRunTitle(IDS_DIALOGBENCH);
        // This benchmark has no table entry because it opens its own result dialog before it
        // returns.
        RunDialogBenchmark(hWnd);
        SetRunTitle(0);
        return TRUE;
    case CMD_ABOUT:
        RunModalDialog(hWnd, "AboutBox", ABOUTDLGPROC);
        return TRUE;
    case CMD_HELPMODE:
        EnterHelpMode();
        return TRUE;
    }
    return FALSE;
}
