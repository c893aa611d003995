// WinHelp: every call is written to the journal (window, file, command,
// data), then carried out by the help session: HELP_CONTEXT, HELP_INDEX and
// HELP_HELPONHELP show a topic in the help window, HELP_QUIT lets it go.
// Other commands are not supported and answer FALSE.
#include "platform/api/user.h"

#include "platform/help/help_session.h"
#include "platform/host/journal.h"

BOOL WinHelp(HWND hWnd, LPCSTR lpHelpFile, UINT wCommand, DWORD dwData) {
    host::JournalEvent("winhelp")
        .field("hwnd", hWnd)
        .text("file", lpHelpFile)
        .field("command", wCommand)
        .field("data", dwData)
        .emit();
    switch (wCommand) {
        case HELP_CONTEXT:
        case HELP_INDEX:
        case HELP_HELPONHELP: return help::show_help(hWnd, lpHelpFile, wCommand, dwData);
        case HELP_QUIT: return help::quit_help(hWnd);
    }
    return FALSE;
}
