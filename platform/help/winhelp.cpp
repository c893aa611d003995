// WinHelp, first form: every call is written to the journal (window, file,
// command, data) and accepted.
// FIXME: the help window (reading the help file, showing the topic of a
// context number, the contents, help on help, letting the file go on
// HELP_QUIT) comes with a later task.
#include "platform/api/user.h"

#include "platform/host/journal.h"

BOOL WinHelp(HWND hWnd, LPCSTR lpHelpFile, UINT wCommand, DWORD dwData) {
    host::JournalEvent("winhelp")
        .field("hwnd", hWnd)
        .text("file", lpHelpFile)
        .field("command", wCommand)
        .field("data", dwData)
        .emit();
    return TRUE;
}
