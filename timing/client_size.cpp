/* Recording the main window's client size at the start of a benchmark. Kept
   apart from the rest of the protocol because it needs the main window. */
#include "app/globals.h"
#include "timing/measure.h"

void RecordClientSize(void)
{
    RECT rc;

    GetClientRect(MainWindow, &rc);
    ClientWidth = rc.right - rc.left;
    ClientHeight = rc.bottom - rc.top;
}
