/* Storing the main window's rectangle in the initialisation file at exit. */
#include "app/globals.h"
#include "app/shell.h"
#include "util/util.h"

void SaveWindowPlacement(void)
{
    CreateIniFile(IniFilePath);
    GetWindowRect(MainWindow, &WindowRect);
    WriteIniRect(AppSection, "Size", &WindowRect);
    CloseIniFile();
}
