/* Context help: help mode and the help context maps. */
#include "app/globals.h"
#include "app/help.h"
#include "util/util.h"

// Help mode is a single flag that the next command or frame click uses up, so one choice gets one
// answer. Commands and hit-test codes are mapped to context numbers, where 0 means no topic and
// brings up a message instead.
BOOL HelpMode;

DWORD CommandHelpContext(WORD wCommand)
{
    static const WORD HelpCommands[] = {
        1900, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 5052, 5053, 5054, 5055, 6009,
    };
    UINT i;

    for (i = 0; i < sizeof(HelpCommands) / sizeof(HelpCommands[0]); i++)
        if (HelpCommands[i] == wCommand)
            return (DWORD)wCommand + 10000;
    return 0;
}

DWORD HitTestHelpContext(int16_t nHitTest)
{
    switch (nHitTest) {
    case HTCAPTION: return 10007;
    case HTSYSMENU: return 10006;
    case HTGROWBOX: return 10005;
    case HTREDUCE: return 10003;
    case HTZOOM: return 10002;
    }
    if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT)
        return 10008;
    return 0;
}

void ShowHelpContext(HWND hWnd, DWORD dwContext)
{
    if (dwContext)
        WinHelp(hWnd, HelpFilePath, HELP_CONTEXT, dwContext);
    else
        StringMessageBox(hWnd, IDS_NOHELP);
}

void EnterHelpMode(void)
{
    HelpMode = TRUE;
    // Shows the help cursor at once instead of at the next WM_SETCURSOR.
    SetCursor(HelpCursor);
}

BOOL HelpModeCommandFilter(HWND hWnd, WORD wCommand)
{
    if (!HelpMode)
        return FALSE;
    HelpMode = FALSE;
    ShowHelpContext(hWnd, CommandHelpContext(wCommand));
    return TRUE;
}

void HelpOnHitTest(HWND hWnd, int16_t nHitTest)
{
    HelpMode = FALSE;
    ShowHelpContext(hWnd, HitTestHelpContext(nHitTest));
}
