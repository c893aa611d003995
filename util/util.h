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

/* The initialisation file writer (ini_writer.cpp). The entries go to a new
   file beside the target; CloseIniFile puts it in the target's place only
   when every byte was written, so a failed save keeps the old file whole.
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
