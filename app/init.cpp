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
    ReadProfileRect(AppSection, "Size", &WindowRect, IniFilePath);

    if (DebugMode && !OpenDebugWindow())
        return FALSE;

    if (IsRectEmpty(&WindowRect)) {
        x = y = cx = cy = CW_USEDEFAULT;
    } else {
        x = WindowRect.left;
        y = WindowRect.top;
        cx = WindowRect.right - WindowRect.left;
        cy = WindowRect.bottom - WindowRect.top;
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
