/* Reading a rectangle stored in a private profile file as four
   comma-separated numbers, "left,top,right,bottom". */
#include "util/util.h"

#define PROFILE_VALUE_SIZE 256 /* the profile value: 255 characters and a zero */
#define LIST_FIELD_SIZE 8      /* one field: any signed 16-bit decimal fits in 7 */

void GetListField(LPSTR lpDest, int16_t cbDest, LPCSTR lpSource, char chSeparator, int16_t nField)
{
    int16_t n;

    while (*lpSource != '\0' && nField > 1) {
        while (*lpSource != '\0' && *lpSource != chSeparator)
            lpSource++;
        if (*lpSource == chSeparator)
            lpSource++;
        nField--;
    }

    if (cbDest <= 0)
        return;
    /* A field longer than the buffer is cut to what fits. */
    for (n = 0; n < cbDest - 1 && lpSource[n] != '\0' && lpSource[n] != chSeparator; n++)
        lpDest[n] = lpSource[n];
    lpDest[n] = '\0';
}

/* Like atoi: blanks and tabs, an optional sign, decimal digits up to the first
   other character. Accumulated in 32 bits (unsigned, so that it wraps instead
   of overflowing); the low 16 bits are the result. */
static int16_t FieldToInt(LPCSTR lpField)
{
    uint32_t value = 0;
    BOOL negative = FALSE;

    while (*lpField == ' ' || *lpField == '\t')
        lpField++;
    if (*lpField == '+' || *lpField == '-') {
        negative = *lpField == '-';
        lpField++;
    }
    while (*lpField >= '0' && *lpField <= '9') {
        value = value * 10 + (uint32_t)(*lpField - '0');
        lpField++;
    }
    if (negative)
        value = 0 - value;
    return (int16_t)LOWORD(value);
}

BOOL ReadProfileRect(LPCSTR lpSection, LPCSTR lpKey, LPRECT lpRect, LPCSTR lpFileName)
{
    char value[PROFILE_VALUE_SIZE];
    char field[LIST_FIELD_SIZE];
    int16_t* fields[4];
    int16_t n;

    fields[0] = &lpRect->left;
    fields[1] = &lpRect->top;
    fields[2] = &lpRect->right;
    fields[3] = &lpRect->bottom;

    value[0] = '\0';
    GetPrivateProfileString(lpSection, lpKey, "", value, sizeof(value), lpFileName);
    for (n = 1; n <= 4; n++) {
        GetListField(field, sizeof(field), value, ',', n);
        if (field[0] == '\0')
            return 0;
        *fields[n - 1] = FieldToInt(field);
    }
    return 1;
}
