/* The initialisation file writer. The entries are written to a scratch file
   beside the target, and only a file written whole takes the target's place:
   a disk that fills up or a failed close keeps the last good file instead of
   leaving a truncated one.

   DOS rename never replaces a file, so the old file is first renamed to a
   second scratch name, the new one renamed into its place, and the old one
   deleted; should the second rename fail, the old file is renamed back. At
   every step one whole file holds the settings. */
#include "util/util.h"

#include "app/globals.h"

#define SCRATCH_PATH_SIZE (PATH_SIZE + 4) /* an 80-character name with ".$$$" appended */

/* Scratch extensions, tried in order; the first that differs from the
   target's extension names the new file, the next the old one on its way out. */
static const char* const ScratchExtensions[] = {"$$$", "$$1", "$$2"};

static HFILE IniFile = HFILE_ERROR;         /* the new file; negative when none is open */
static BOOL IniWriteFailed;                 /* a write fell short: the new file is given up */
static char IniSection[STRING_SIZE];        /* the section whose header was written last */
static char IniTargetPath[PATH_SIZE];       /* the file the entries are for */
static char IniNewPath[SCRATCH_PATH_SIZE];  /* the new file while it is written */
static char IniOldPath[SCRATCH_PATH_SIZE];  /* the old file while it is replaced */

/* Fills the two scratch names beside the target. 0 when the target names no
   file. */
static BOOL MakeScratchPaths(void)
{
    LPSTR paths[2];
    int16_t found = 0;
    int16_t i;

    paths[0] = IniNewPath;
    paths[1] = IniOldPath;
    for (i = 0; i < (int16_t)(sizeof(ScratchExtensions) / sizeof(ScratchExtensions[0])) && found < 2; i++) {
        lstrcpy(paths[found], IniTargetPath);
        if (!ChangeExtension(paths[found], SCRATCH_PATH_SIZE, ScratchExtensions[i]))
            return 0;
        if (lstrcmpi(paths[found], IniTargetPath) != 0)
            found++;
    }
    return found == 2;
}

/* Closes and deletes the new file; the target stays as it was. */
static void DiscardNewFile(void)
{
    if (IniFile >= 0)
        _lclose(IniFile);
    IniFile = HFILE_ERROR;
    _ldelete(IniNewPath);
}

/* Puts the closed new file in the target's place. */
static BOOL ReplaceTarget(void)
{
    BOOL movedAside;

    _ldelete(IniOldPath); /* left by a save that was cut off */
    movedAside = _lrename(IniTargetPath, IniOldPath) == 0; /* fails when there is no old file */
    if (_lrename(IniNewPath, IniTargetPath) != 0) {
        if (movedAside)
            _lrename(IniOldPath, IniTargetPath);
        return 0;
    }
    if (movedAside)
        _ldelete(IniOldPath);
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
    if (lstrlen(lpFileName) >= PATH_SIZE)
        return 0;
    lstrcpy(IniTargetPath, lpFileName);
    if (!MakeScratchPaths())
        return 0;

    IniFile = _lcreat(IniNewPath, 0);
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
