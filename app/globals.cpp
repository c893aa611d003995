/* The shell's global state (declared in globals.h). */
#include "app/globals.h"

// Plain storage, zero until WinMain and InitApplication fill it; WindowRect is taken again when
// the placement is saved.
HINSTANCE AppInstance;
HWND MainWindow;
HACCEL AccelTable;
BOOL DebugMode;

char AppSection[STRING_SIZE];
char MainTitle[STRING_SIZE];
char ShortTitle[STRING_SIZE];
char MessageCaption[STRING_SIZE];

char HelpFilePath[PATH_SIZE];
char IniFilePath[PATH_SIZE];
RECT WindowRect;

HCURSOR HelpCursor;
HCURSOR StopCursor;
