// What the result dialogs use of the rest of the program: the shell's help
// file path, and WinHelp, which is recorded here instead of shown.
#include "tests/results/test_globals.h"

#include "app/globals.h"

char HelpFilePath[PATH_SIZE] = "C:\\VISTRUM.HLP";

std::vector<HelpCall>& help_calls() {
    static std::vector<HelpCall> calls;
    return calls;
}

BOOL WinHelp(HWND hWndMain, LPCSTR lpHelpFile, UINT wCommand, DWORD dwData) {
    help_calls().push_back({hWndMain, lpHelpFile != nullptr ? lpHelpFile : "", wCommand, dwData});
    return TRUE;
}
