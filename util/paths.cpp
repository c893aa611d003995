/* Companion-file paths: the help, initialisation and test bitmap files lie
   beside the executable and differ from it only in their extension. */
#include "util/util.h"

#include "app/globals.h"

/* The marks that end a backward scan for the extension. */
static BOOL IsPathMark(char ch)
{
    return ch == '.' || ch == ':' || ch == '\\' || ch == '/';
}

static BOOL IsPathSeparator(char ch)
{
    return ch == ':' || ch == '\\' || ch == '/';
}

/* The length of the zero-terminated text in a buffer of cbBuffer bytes, or
   -1 when the buffer holds no terminating zero. */
static int16_t BoundedLength(LPCSTR lpText, int16_t cbBuffer)
{
    int16_t n;

    for (n = 0; n < cbBuffer; n++)
        if (lpText[n] == '\0')
            return n;
    return -1;
}

BOOL ChangeExtension(LPSTR lpPath, int16_t cbPath, LPCSTR lpExtension)
{
    int16_t length;
    int16_t end;
    int16_t pos;

    if (lpExtension[0] == '*' && lpExtension[1] == '.')
        lpExtension++;
    if (lpExtension[0] == '.')
        lpExtension++;

    length = BoundedLength(lpPath, cbPath);
    if (length < 0)
        return 0;

    /* Back to the last mark; the first character is never tested. */
    end = length;
    pos = end;
    while (pos > 0 && !IsPathMark(lpPath[pos]))
        pos--;
    if (IsPathSeparator(lpPath[pos]))
        pos++;

    if (lpPath[pos] == '\0')
        return 0; /* empty, or ends with a separator */

    if (lpPath[pos] == '.') {
        /* A lone dot or two dots name a directory, not a file. */
        if (pos == length - 1 && (pos == 0 || IsPathMark(lpPath[pos - 1])))
            return 0;
        end = pos;
    }

    /* The dot, the extension and the zero must fit: a cut path would name
       another file. */
    if ((int32_t)end + 1 + lstrlen(lpExtension) + 1 > cbPath)
        return 0;

    lpPath[end] = '.';
    lstrcpy(lpPath + end + 1, lpExtension);
    return 1;
}

BOOL GetHelpFilePath(LPSTR lpBuffer, int16_t cbBuffer)
{
    if (cbBuffer <= 0)
        return 0;
    lpBuffer[0] = '\0'; /* no module name leaves an empty path */
    GetModuleFileName(AppInstance, lpBuffer, cbBuffer);
    return ChangeExtension(lpBuffer, cbBuffer, "HLP");
}
