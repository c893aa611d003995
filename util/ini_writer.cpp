/* The initialisation file writer. The entries are written to a scratch file
   beside the target, and only a file written whole takes the target's place:
   a disk that fills up or a failed close keeps the last good file instead of
   leaving a truncated one.

   DOS rename never replaces a file, so the old file is first renamed to a
   second scratch name, the new one renamed into its place, and the old one
   deleted; should the second rename fail, the old file is renamed back. At
   every step one whole file holds the settings, or, between the two renames,
   the old file lies under the second scratch name, where RestoreIniFile finds
   it should the program be stopped there (ini_files.cpp). */
#include "util/util.h"

#include "app/globals.h"

static HFILE IniFile = HFILE_ERROR;  /* the new file; negative when none is open */
static BOOL IniWriteFailed;          /* a write fell short: the new file is given up */
static char IniSection[STRING_SIZE]; /* the section whose header was written last */
static INIFILENAMES IniNames;        /* the target and the scratch files beside it */

/* Closes and deletes the new file; the target stays as it was. */
static void DiscardNewFile(void)
{
    if (IniFile >= 0)
        _lclose(IniFile);
    IniFile = HFILE_ERROR;
    _ldelete(IniNames.szNew);
}

/* Puts the closed new file in the target's place. */
static BOOL ReplaceTarget(void)
{
    BOOL movedAside;

    if (_lgetattr(IniNames.szOld) != HFILE_ERROR)
        _ldelete(IniNames.szOld); /* the program's own, left by a save cut off after its second rename */
    movedAside = _lrename(IniNames.szTarget, IniNames.szOld) == 0; /* fails when there is no old file */
    if (_lrename(IniNames.szNew, IniNames.szTarget) != 0) {
        if (movedAside)
            _lrename(IniNames.szOld, IniNames.szTarget);
        return 0;
    }
    if (movedAside)
        _ldelete(IniNames.szOld);
    return 1;
}

static BOOL WriteIniBytes(LPCSTR lpBytes, UINT cbBytes)
{
    if (IniWriteFailed)
        return 0;
    if (cbBytes == 0)
        return 1; /* a DOS write of 0 bytes would set the file's end instead */
    if (_lwrite(IniFile, lpBytes, cbBytes) != cbBytes) {
        IniWriteFailed = TRUE;
        return 0;
    }
    return 1;
}

static BOOL WriteIniText(LPCSTR lpText)
{
    return WriteIniBytes(lpText, (UINT)lstrlen(lpText));
}

BOOL CreateIniFile(LPCSTR lpFileName)
{
    if (IniFile >= 0)
        DiscardNewFile(); /* a save that was never closed is given up */

    IniSection[0] = '\0';
    IniWriteFailed = FALSE;
    if (!GetIniFileNames(lpFileName, &IniNames))
        return 0;
    RestoreAsideFile(&IniNames);
    if (!IsIniTargetWritable(IniNames.szTarget) || GetScratchState(IniNames.szNew, TRUE) == SCRATCH_FOREIGN ||
        GetScratchState(IniNames.szOld, FALSE) == SCRATCH_FOREIGN)
        return 0;

    IniFile = _lcreat(IniNames.szNew, 0);
    return IniFile >= 0;
}

BOOL WriteIniEntry(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue)
{
    if (IniFile < 0)
        return 1;

    if (lstrcmp(lpSection, IniSection) != 0) {
        if (!WriteIniBytes("\r\n[", 3) || !WriteIniText(lpSection) || !WriteIniBytes("]\r\n", 3))
            return 0;
        lstrcpyn(IniSection, lpSection, sizeof(IniSection));
    }
    if (!WriteIniText(lpKey) || !WriteIniBytes("=", 1) || !WriteIniText(lpValue) ||
        !WriteIniBytes("\r\n", 2))
        return 0;
    return 1;
}

BOOL WriteIniRect(LPCSTR lpSection, LPCSTR lpKey, const RECT* lpRect)
{
    char value[32]; /* four 16-bit numbers with signs and three commas */

    wsprintf(value, sizeof(value), "%d,%d,%d,%d", lpRect->left, lpRect->top, lpRect->right,
             lpRect->bottom);
    return WriteIniEntry(lpSection, lpKey, value);
}

BOOL CloseIniFile(void)
{
    BOOL closed;

    if (IniFile < 0)
        return 0;

    closed = _lclose(IniFile) == 0;
    IniFile = HFILE_ERROR;
    if (!closed || IniWriteFailed || !ReplaceTarget()) {
        DiscardNewFile();
        return 0;
    }
    return 1;
}
