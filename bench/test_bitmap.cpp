/* Finding and checking the test bitmap that the bitmap benchmarks draw: the
   file beside the program, with the program's name and the extension DIB. */
#include "app/globals.h"
#include "bench/bench.h"
#include "dib/dib.h"
#include "util/util.h"

#define PATH_SIZE 81
#define IDS_NEEDTESTBITMAP 108

HGLOBAL OpenTestBitmap(void)
{
    char szPath[PATH_SIZE];
    HGLOBAL hDib;

    GetModuleFileName(AppInstance, szPath, PATH_SIZE);
    ChangeExtension(szPath, PATH_SIZE, "DIB");
    hDib = LoadDibFile(szPath);
    if (!hDib)
        return 0;
    if (!CheckTestBitmap(hDib, TestBitmapSum)) {
        StringMessageBox(MainWindow, IDS_NEEDTESTBITMAP);
        GlobalFree(hDib);
        return 0;
    }
    return hDib;
}
