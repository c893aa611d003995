/* The files around an initialisation file: the file a name really reaches,
   its two scratch names, telling the program's own scratch files from other
   files of those names, and putting back an old file that a save cut off
   between its two renames left aside.

   A scratch file is the program's own when it is a plain file (no link, no
   folder, no device, not read-only) of at most INI_SCRATCH_LIMIT bytes whose
   text has the form of a profile file: no control characters but tabs and
   line ends, and every line empty, a [section] header, a ;comment or a
   key=value entry. The new file may have been cut anywhere by a stopped
   save, so its last line may be unfinished; an empty file is a new file cut
   off right after it was created. Anything else is left alone. */
#include "util/util.h"

#define INI_SCRATCH_LIMIT 2048 /* far more than the program's own file of about 60 bytes */
#define END_OF_FILE_MARK 0x1A  /* Ctrl-Z: DOS editors end text files with it */

/* Scratch extensions, tried in order; the first that differs from the
   target's extension names the new file, the next the old one on its way out. */
static const char* const ScratchExtensions[] = {"$$$", "$$1", "$$2"};

static char ScratchBytes[INI_SCRATCH_LIMIT + 1]; /* one byte more shows a longer file */

BOOL GetIniFileNames(LPCSTR lpFileName, LPINIFILENAMES lpNames)
{
    LPSTR paths[2];
    int16_t found = 0;
    int16_t i;

    if (_lfollow(lpFileName, lpNames->szTarget, sizeof(lpNames->szTarget)) != 0)
        return 0;
    paths[0] = lpNames->szNew;
    paths[1] = lpNames->szOld;
    for (i = 0; i < (int16_t)(sizeof(ScratchExtensions) / sizeof(ScratchExtensions[0])) && found < 2; i++) {
        lstrcpy(paths[found], lpNames->szTarget);
        if (!ChangeExtension(paths[found], sizeof(lpNames->szNew), ScratchExtensions[i]))
            return 0;
        if (lstrcmpi(paths[found], lpNames->szTarget) != 0)
            found++;
    }
    return found == 2;
}

BOOL IsIniTargetWritable(LPCSTR lpTarget)
{
    int16_t attributes = _lgetattr(lpTarget);

    return attributes == HFILE_ERROR || (attributes & (FA_RDONLY | FA_DIREC | FA_DEVICE)) == 0;
}

/* One line of profile text (without its line end); bComplete is 0 for a
   last line that a stopped save may have cut. */
static BOOL IsProfileLine(LPCSTR lpLine, int16_t cbLine, BOOL bComplete)
{
    int16_t start = 0;
    int16_t n;

    for (n = 0; n < cbLine; n++)
        if (((unsigned char)lpLine[n] < 0x20 && lpLine[n] != '\t') || lpLine[n] == 0x7F)
            return 0;
    if (!bComplete)
        return 1;

    while (start < cbLine && (lpLine[start] == ' ' || lpLine[start] == '\t'))
        start++;
    if (start == cbLine || lpLine[start] == ';')
        return 1; /* an empty line or a comment */
    if (lpLine[start] == '=')
        return 0; /* an entry without a key */
    for (n = start + 1; n < cbLine; n++)
        if (lpLine[n] == (lpLine[start] == '[' ? ']' : '='))
            return 1; /* a closed header, or a key before its '=' */
    return 0;
}

static BOOL IsProfileText(LPCSTR lpText, int16_t cbText, BOOL bMayBeCut)
{
    int16_t start = 0;
    int16_t n;

    if (cbText > 0 && lpText[cbText - 1] == END_OF_FILE_MARK)
        cbText--;
    for (n = 0; n < cbText; n++) {
        if (lpText[n] != '\r' && lpText[n] != '\n')
            continue;
        if (!IsProfileLine(lpText + start, (int16_t)(n - start), TRUE))
            return 0;
        start = (int16_t)(n + 1);
    }
    return IsProfileLine(lpText + start, (int16_t)(cbText - start), !bMayBeCut);
}

int16_t GetScratchState(LPCSTR lpPath, BOOL bMayBeCut)
{
    char followed[INI_NAME_SIZE];
    int16_t attributes;
    HFILE hFile;
    UINT cbRead;

    /* A link is somebody else's: a create would write where it points. */
    if (_lfollow(lpPath, followed, sizeof(followed)) != 0 || lstrcmp(followed, lpPath) != 0)
        return SCRATCH_FOREIGN;
    attributes = _lgetattr(lpPath);
    if (attributes == HFILE_ERROR)
        return SCRATCH_FREE;
    if (attributes != 0)
        return SCRATCH_FOREIGN;

    hFile = _lopen(lpPath, OF_READ);
    if (hFile == HFILE_ERROR)
        return SCRATCH_FOREIGN;
    cbRead = _lread(hFile, ScratchBytes, sizeof(ScratchBytes));
    _lclose(hFile);
    if (cbRead == 0xFFFF || cbRead > INI_SCRATCH_LIMIT)
        return SCRATCH_FOREIGN;
    return IsProfileText(ScratchBytes, (int16_t)cbRead, bMayBeCut) ? SCRATCH_OWN : SCRATCH_FOREIGN;
}

BOOL RestoreAsideFile(const INIFILENAMES* lpNames)
{
    if (_lgetattr(lpNames->szTarget) != HFILE_ERROR)
        return 0; /* the target is there: nothing was cut off */
    if (GetScratchState(lpNames->szOld, FALSE) != SCRATCH_OWN)
        return 0;
    return _lrename(lpNames->szOld, lpNames->szTarget) == 0;
}

BOOL RestoreIniFile(LPCSTR lpFileName)
{
    INIFILENAMES names;

    if (!GetIniFileNames(lpFileName, &names))
        return 0;
    return RestoreAsideFile(&names);
}
