/* Start-up: resources, strings, the companion-file paths, the saved window
   rectangle, the debug window under /DEBUG, and the main window. */
#include "app/globals.h"
#include "app/shell.h"
#include "debugwin/stdio.h"
#include "timing/timing.h"
#include "util/util.h"

#define MAIN_CLASS "VistrumWndClass"

static void LoadStartupStrings(void)
{
    LoadString(AppInstance, IDS_APPSECTION, AppSection, STRING_SIZE);
    LoadString(AppInstance, IDS_MAINTITLE, MainTitle, STRING_SIZE);
    LoadString(AppInstance, IDS_SHORTTITLE, ShortTitle, STRING_SIZE);
    LoadString(AppInstance, IDS_MESSAGECAPTION, MessageCaption, STRING_SIZE);
}

/* The distance between two edges, worked out in 32 bits: a stored
   rectangle can span more than 16 bits hold (-30000 to 30000). Such a span
   is wider than any screen, so it is capped at the largest 16-bit number and
   FitToScreen cuts it to the screen like any other. */
static int16_t EdgeDistance(int16_t low, int16_t high)
{
    LONG distance = (LONG)high - (LONG)low;

    return distance > 0x7FFF ? (int16_t)0x7FFF : (int16_t)distance;
}

static BOOL OpenDebugWindow(void)
{
    HWND hDebug;

    hDebug = StdioCreateWindow("Vistrum Messages", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, TRUE);
    if (!hDebug)
        return FALSE;
    SetClassWord(hDebug, GCW_HCURSOR, StopCursor);
    ShowWindow(hDebug, SW_SHOWMINNOACTIVE);
    UpdateWindow(hDebug);
    return TRUE;
}

BOOL InitApplication(HINSTANCE hInstance, int16_t nCmdShow)
{
    int16_t x, y, cx, cy;

    AppInstance = hInstance;
    AccelTable = LoadAccelerators(AppInstance, "VistrumAccel");
    HelpCursor = LoadCursor(AppInstance, "HelpCursor");
    StopCursor = LoadCursor(AppInstance, "StopCursor");
    LoadStartupStrings();

    GetHelpFilePath(HelpFilePath, PATH_SIZE);
    SetRectEmpty(&WindowRect);
    SetDefaultBenchParams();

    GetModuleFileName(AppInstance, IniFilePath, PATH_SIZE);
    ChangeExtension(IniFilePath, PATH_SIZE, "INI");
    GetProfileString(AppSection, "Options", IniFilePath, IniFilePath, PATH_SIZE);
    RestoreIniFile(IniFilePath); /* the old file of a save stopped between its renames */
    ReadProfileRect(AppSection, "Size", &WindowRect, IniFilePath);

    if (DebugMode && !OpenDebugWindow())
        return FALSE;

    if (IsRectEmpty(&WindowRect)) {
        x = y = cx = cy = CW_USEDEFAULT;
    } else {
        x = WindowRect.left;
        y = WindowRect.top;
        cx = EdgeDistance(WindowRect.left, WindowRect.right);
        cy = EdgeDistance(WindowRect.top, WindowRect.bottom);
        FitToScreen(&x, &y, &cx, &cy);
    }

    MainWindow = CreateWindow(MAIN_CLASS, MainTitle, WS_OVERLAPPEDWINDOW, x, y, cx, cy,
                              0, 0, AppInstance, NULL);
    if (!MainWindow)
        return FALSE;

    ShowWindow(MainWindow, nCmdShow);
    UpdateWindow(MainWindow);
    return TRUE;
}
