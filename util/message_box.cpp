/* Message boxes from the string table: the text is a string used as a
   format, the caption always MessageCaption. */
#include "app/globals.h"
#include "util/util.h"

/* The string id is an int, not a WORD, so that va_start names a parameter
   that undergoes no promotion. */

#define MESSAGE_SIZE 128

void StringMessageBox(HWND hOwner, int nStringId, ...)
{
    char szFormat[MESSAGE_SIZE];
    char szText[MESSAGE_SIZE];
    va_list args;

    LoadString(AppInstance, (UINT)nStringId, szFormat, MESSAGE_SIZE);
    va_start(args, nStringId);
    wvsprintf(szText, MESSAGE_SIZE, szFormat, args);
    va_end(args);
    MessageBox(hOwner, szText, MessageCaption, MB_OK | MB_ICONINFORMATION);
}
