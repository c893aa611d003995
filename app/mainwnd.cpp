/* MAINWNDPROC: the main window's procedure. It draws nothing of its own; it
   hands commands to the dispatcher, runs help mode, ends the dialog-box
   benchmark's test dialogs at their first idle moment, and saves the window
   rectangle on the way out. */
#include "app/globals.h"
#include "app/help.h"
#include "app/shell.h"
#include "bench/bench.h"

#define ALT_DOWN_BIT 0x20000000L /* lParam bit 29 of a system key: Alt is held */

static LRESULT OnKeyDown(HWND hWnd, WPARAM wKey)
{
    if (wKey == VK_ESCAPE && HelpMode) {
        HelpMode = FALSE;
        SetCursor((HCURSOR)GetClassWord(hWnd, GCW_HCURSOR));
    }
    return 0;
}

static LRESULT OnEnterIdle(HWND hWnd, WPARAM wSource)
{
    if (DialogBenchPending) {
        DialogBenchPending = FALSE;
        EndDialog(DialogBenchWindow, 1);
        return 0;
    }
    if (wSource == MSGF_MENU && (GetKeyState(VK_F1) & 0x8000)) {
        HelpMode = TRUE;
        PostMessage(hWnd, WM_KEYDOWN, VK_RETURN, 0);
    }
    return 0;
}

LRESULT MAINWNDPROC(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    switch (wMsg) {
    case WM_DESTROY:
        WinHelp(hWnd, HelpFilePath, HELP_QUIT, 0);
        SaveWindowPlacement();
        PostQuitMessage(0);
        return 0;

    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;

    case WM_ENDSESSION:
        WinHelp(hWnd, HelpFilePath, HELP_QUIT, 0);
        SaveWindowPlacement();
        return 0;

    case WM_SETCURSOR:
        if (HelpMode) {
            SetCursor(HelpCursor);
            return 0;
        }
        break;

    case WM_NCLBUTTONDOWN:
        if (HelpMode && (int16_t)wParam != HTMENU) {
            HelpOnHitTest(hWnd, (int16_t)wParam);
            return 0;
        }
        break;

    case WM_KEYDOWN:
        return OnKeyDown(hWnd, wParam);

    case WM_SYSKEYDOWN:
        if (lParam & ALT_DOWN_BIT)
            break;
        return OnKeyDown(hWnd, wParam);

    case WM_COMMAND:
        if (DoCommand(hWnd, wParam))
            return 0;
        break;

    case WM_INITMENU:
        if (HelpMode)
            SetCursor(HelpCursor);
        return 0;

    case WM_ENTERIDLE:
        return OnEnterIdle(hWnd, wParam);

    case WM_LBUTTONDOWN:
        if (HelpMode) {
            HelpMode = FALSE;
            WinHelp(hWnd, HelpFilePath, HELP_CONTEXT, 10001);
            return 0;
        }
        break;
    }
    return DefWindowProc(hWnd, wMsg, wParam, lParam);
}
