/* The shell's global state: handles, titles and paths set at start-up and read
   all over the program. Defined in the shell. */
#pragma once

#include "platform/win16.h"

#define STRING_SIZE 41 /* strings loaded at start-up: 40 characters and a zero */
#define PATH_SIZE 81   /* paths: 80 characters and a zero */

extern HINSTANCE AppInstance;
extern HWND MainWindow;
extern HACCEL AccelTable;
extern BOOL DebugMode;

extern char AppSection[STRING_SIZE];     /* string 100: the profile section */
extern char MainTitle[STRING_SIZE];      /* string 102: the idle window title */
extern char ShortTitle[STRING_SIZE];     /* string 103: the title prefix during a run */
extern char MessageCaption[STRING_SIZE]; /* string 101: every message box's caption */

extern char HelpFilePath[PATH_SIZE];
extern char IniFilePath[PATH_SIZE];
extern RECT WindowRect; /* the main window's outer rectangle, screen coordinates */

extern HCURSOR HelpCursor; /* shown in context-help mode */
extern HCURSOR StopCursor; /* the debug message window's class cursor */
