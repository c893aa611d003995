/* The utility routines shared by the shell and the bitmap benchmarks:
   companion-file paths, the profile rectangle reader, the initialisation file
   writer and fitting a window into the screen. */
#pragma once

#include "platform/win16.h"

/* Paths (paths.cpp). ChangeExtension replaces or appends the extension of
   the file named by lpPath, a buffer of cbPath bytes; lpExtension may start
   with "*." or ".". Returns 0 and leaves the path unchanged when it names no
   file (empty, ending in a separator, "." or "..") or when the result would
   not fit the buffer. */
BOOL ChangeExtension(LPSTR lpPath, int16_t cbPath, LPCSTR lpExtension);
BOOL GetHelpFilePath(LPSTR lpBuffer, int16_t cbBuffer);

/* Profile rectangles (profile_rect.cpp). GetListField copies field nField
   (counted from 1; 1 or less gives the first) of lpSource into lpDest, a
   buffer of cbDest bytes; a longer field is cut to cbDest - 1 characters.
   ReadProfileRect reads "left,top,right,bottom" and returns 1 when all four
   fields were there, 0 at the first missing one (earlier fields stay set). */
void GetListField(LPSTR lpDest, int16_t cbDest, LPCSTR lpSource, char chSeparator, int16_t nField);
BOOL ReadProfileRect(LPCSTR lpSection, LPCSTR lpKey, LPRECT lpRect, LPCSTR lpFileName);

/* Window placement (fit_screen.cpp): pulls a window's position and size into
   the screen. */
void FitToScreen(int16_t* x, int16_t* y, int16_t* width, int16_t* height);

/* The files around an initialisation file (ini_files.cpp). The target is the
   file the name reaches with its links followed (up to 127 characters); the
   new file is NAME.$$$ beside it and the old one, while it is replaced,
   NAME.$$1 (other scratch extensions when the target has one of these). */
#define INI_NAME_SIZE 132 /* a name _lfollow gives (128 bytes) and room for a scratch extension */

typedef struct tagINIFILENAMES {
    char szTarget[128];
    char szNew[INI_NAME_SIZE];
    char szOld[INI_NAME_SIZE];
} INIFILENAMES, *LPINIFILENAMES;

#define SCRATCH_FREE 0    /* no file of that name */
#define SCRATCH_OWN 1     /* a scratch file of the program's own: it may be replaced */
#define SCRATCH_FOREIGN 2 /* anything else: left alone */

BOOL GetIniFileNames(LPCSTR lpFileName, LPINIFILENAMES lpNames);
/* Where a plain create would write a file: no file there yet, or a plain
   file that this task may write. Folders, devices and read-only files are not. */
BOOL IsIniTargetWritable(LPCSTR lpTarget);
/* bMayBeCut: the file may end in a cut line (the new file of a stopped save). */
int16_t GetScratchState(LPCSTR lpPath, BOOL bMayBeCut);
/* A save stopped between its two renames leaves no target and the old file
   as NAME.$$1: when the target is missing and NAME.$$1 is the program's own,
   it is renamed back. 1 when a file was put back. */
BOOL RestoreAsideFile(const INIFILENAMES* lpNames);
BOOL RestoreIniFile(LPCSTR lpFileName);

/* The initialisation file writer (ini_writer.cpp). The entries go to a new
   file beside the target; CloseIniFile puts it in the target's place only
   when every byte was written, so a failed save keeps the old file whole.
   CreateIniFile writes nothing where a plain create would not have written
   a file, or where a scratch name is taken by a file not the program's own.
   WriteIniEntry writes a section header whenever the section differs from
   the last one written, so the entries of a section must follow one another. */
BOOL CreateIniFile(LPCSTR lpFileName);
BOOL WriteIniEntry(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue);
BOOL WriteIniRect(LPCSTR lpSection, LPCSTR lpKey, const RECT* lpRect);
BOOL CloseIniFile(void);

/* Message boxes (message_box.cpp): shows string nStringId, used as a
   wvsprintf format for the further arguments, in an information box with
   the caption MessageCaption, and returns when the user has closed it. */
void StringMessageBox(HWND hOwner, int nStringId, ...);
