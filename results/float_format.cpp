/* Fixed-point formatting for the result dialogs. The platform's wsprintf has
   no floating point, so "%4.2f" is done here, exactly: the value is taken
   apart into a whole mantissa and a power of two, multiplied out into a big
   number of 16-bit words, and rounded half up on its exact decimal digits
   (0.125 gives 0.13, where a round-to-even formatter gives 0.12). */
#include "results/results.h"

#define BIG_WORDS 80       /* 1280 bits: a double's mantissa and exponent times 10^MAX_DECIMALS */
#define MAX_DECIMALS 40    /* a larger precision is taken as this */
#define MAX_DIGITS 400     /* the decimal digits of the largest double, and the decimals */
#define FIELD_SIZE (MAX_DIGITS + 8)

/* A whole number of BIG_WORDS 16-bit words, lowest first. */
typedef struct tagBIGNUM {
    WORD words[BIG_WORDS];
} BIGNUM;

static void BigMultiplySmall(BIGNUM* lpBig, WORD wFactor)
{
    DWORD dwCarry = 0;
    int i;

    for (i = 0; i < BIG_WORDS; i++) {
        dwCarry += (DWORD)lpBig->words[i] * wFactor;
        lpBig->words[i] = LOWORD(dwCarry);
        dwCarry >>= 16;
    }
}

/* Shifts left by nBits; the sizes above keep every bit that can occur. */
static void BigShiftLeft(BIGNUM* lpBig, int nBits)
{
    int nWords = nBits / 16, nRest = nBits % 16, i;

    for (i = BIG_WORDS - 1; i >= 0; i--) {
        DWORD dwValue = 0;
        if (i - nWords >= 0)
            dwValue = (DWORD)lpBig->words[i - nWords] << nRest;
        if (nRest && i - nWords - 1 >= 0)
            dwValue |= lpBig->words[i - nWords - 1] >> (16 - nRest);
        lpBig->words[i] = LOWORD(dwValue);
    }
}

/* Shifts right by nBits and returns the last bit shifted out (the bit worth
   one half of the new lowest unit), which is what rounding half up adds. */
static WORD BigShiftRight(BIGNUM* lpBig, int nBits)
{
    int nWords = nBits / 16, nRest = nBits % 16, i;
    WORD wHalf = 0;

    if (nBits > 0 && nBits <= BIG_WORDS * 16)
        wHalf = (lpBig->words[(nBits - 1) / 16] >> ((nBits - 1) % 16)) & 1;
    for (i = 0; i < BIG_WORDS; i++) {
        DWORD dwValue = 0;
        if (i + nWords < BIG_WORDS)
            dwValue = lpBig->words[i + nWords] >> nRest;
        if (nRest && i + nWords + 1 < BIG_WORDS)
            dwValue |= (DWORD)lpBig->words[i + nWords + 1] << (16 - nRest);
        lpBig->words[i] = LOWORD(dwValue);
    }
    return wHalf;
}

static void BigAddSmall(BIGNUM* lpBig, WORD wValue)
{
    DWORD dwCarry = wValue;
    int i;

    for (i = 0; i < BIG_WORDS && dwCarry; i++) {
        dwCarry += lpBig->words[i];
        lpBig->words[i] = LOWORD(dwCarry);
        dwCarry >>= 16;
    }
}

/* Divides by wDivisor and returns the remainder. */
static WORD BigDivideSmall(BIGNUM* lpBig, WORD wDivisor)
{
    DWORD dwRest = 0;
    int i;

    for (i = BIG_WORDS - 1; i >= 0; i--) {
        dwRest = (dwRest << 16) | lpBig->words[i];
        lpBig->words[i] = (WORD)(dwRest / wDivisor);
        dwRest %= wDivisor;
    }
    return (WORD)dwRest;
}

static BOOL BigIsZero(const BIGNUM* lpBig)
{
    int i;

    for (i = 0; i < BIG_WORDS; i++)
        if (lpBig->words[i])
            return FALSE;
    return TRUE;
}

/* Writes the decimal digits of lpBig (destroying it) into lpDigits, at least
   nMinDigits of them with leading zeros; returns their count. */
static int BigToDigits(BIGNUM* lpBig, char* lpDigits, int nMinDigits)
{
    char Reversed[MAX_DIGITS];
    int nCount = 0, i;

    do {
        Reversed[nCount++] = (char)('0' + BigDivideSmall(lpBig, 10));
    } while (!BigIsZero(lpBig) && nCount < MAX_DIGITS);
    while (nCount < nMinDigits && nCount < MAX_DIGITS)
        Reversed[nCount++] = '0';
    for (i = 0; i < nCount; i++)
        lpDigits[i] = Reversed[nCount - 1 - i];
    return nCount;
}

/* Takes a finite value above zero apart into dwHigh * 2^32 + dwLow (a whole
   number below 2^53) times 2^*lpExponent. Exact: scaling by two never
   rounds within the range of doubles, and the parts are whole numbers. */
static void SplitDouble(double dValue, DWORD* lpHigh, DWORD* lpLow, int* lpExponent)
{
    int nExponent = 0;

    while (dValue >= 9007199254740992.0) { /* 2^53 */
        dValue *= 0.5;
        nExponent++;
    }
    while (dValue < 4503599627370496.0) { /* 2^52 */
        dValue *= 2.0;
        nExponent--;
    }
    *lpHigh = (DWORD)(dValue / 4294967296.0);
    *lpLow = (DWORD)(dValue - (double)*lpHigh * 4294967296.0);
    *lpExponent = nExponent;
}

/* The digits of |dValue| rounded half up to nDecimals places, with the
   decimal point (and a point alone when bPoint and no decimals). */
static int FormatMagnitude(double dValue, int nDecimals, BOOL bPoint, char* lpOut)
{
    char Digits[MAX_DIGITS];
    BIGNUM Big;
    DWORD dwHigh = 0, dwLow = 0;
    int nExponent = 0, nDigits, nWhole, nLength = 0, i;

    for (i = 0; i < BIG_WORDS; i++)
        Big.words[i] = 0;
    if (dValue > 0.0) {
        SplitDouble(dValue, &dwHigh, &dwLow, &nExponent);
        Big.words[0] = LOWORD(dwLow);
        Big.words[1] = HIWORD(dwLow);
        Big.words[2] = LOWORD(dwHigh);
        Big.words[3] = HIWORD(dwHigh);
    }
    for (i = 0; i < nDecimals; i++)
        BigMultiplySmall(&Big, 10);
    if (nExponent >= 0)
        BigShiftLeft(&Big, nExponent);
    else
        BigAddSmall(&Big, BigShiftRight(&Big, -nExponent));

    nDigits = BigToDigits(&Big, Digits, nDecimals + 1);
    nWhole = nDigits - nDecimals;
    for (i = 0; i < nWhole; i++)
        lpOut[nLength++] = Digits[i];
    if (nDecimals > 0 || bPoint)
        lpOut[nLength++] = '.';
    for (i = nWhole; i < nDigits; i++)
        lpOut[nLength++] = Digits[i];
    return nLength;
}

/* Appends chValue to the output while there is room for it and the zero. */
static void PutChar(LPSTR lpOutput, UINT cbOutput, UINT* lpLength, char chValue)
{
    if (*lpLength + 1 < cbOutput)
        lpOutput[(*lpLength)++] = chValue;
}

/* One "%[flags][width][.precision]f" field of dValue. */
static void PutFixedField(LPSTR lpOutput, UINT cbOutput, UINT* lpLength, double dValue,
                          LPCSTR lpFlags, int nFlags, int nWidth, int nDecimals)
{
    char Field[FIELD_SIZE];
    char chSign = 0;
    BOOL bLeft = FALSE, bZero = FALSE, bPoint = FALSE, bFinite;
    int nBody, nPad, i;

    for (i = 0; i < nFlags; i++) {
        if (lpFlags[i] == '-') bLeft = TRUE;
        else if (lpFlags[i] == '0') bZero = TRUE;
        else if (lpFlags[i] == '#') bPoint = TRUE;
        else if (lpFlags[i] == '+') chSign = '+';
        else if (lpFlags[i] == ' ' && chSign == 0) chSign = ' ';
    }

    bFinite = dValue == dValue && dValue - dValue == 0.0; /* not NaN, not infinite */
    if (dValue < 0.0) {
        chSign = '-';
        dValue = -dValue;
    }
    if (!bFinite) {
        const char* lpWord = dValue == dValue ? "inf" : "nan";
        for (nBody = 0; lpWord[nBody]; nBody++)
            Field[nBody] = lpWord[nBody];
        bZero = FALSE;
    } else {
        nBody = FormatMagnitude(dValue, nDecimals, bPoint, Field);
    }

    nPad = nWidth - nBody - (chSign ? 1 : 0);
    if (!bLeft && !bZero)
        for (; nPad > 0; nPad--)
            PutChar(lpOutput, cbOutput, lpLength, ' ');
    if (chSign)
        PutChar(lpOutput, cbOutput, lpLength, chSign);
    if (!bLeft && bZero)
        for (; nPad > 0; nPad--)
            PutChar(lpOutput, cbOutput, lpLength, '0');
    for (i = 0; i < nBody; i++)
        PutChar(lpOutput, cbOutput, lpLength, Field[i]);
    for (; nPad > 0; nPad--)
        PutChar(lpOutput, cbOutput, lpLength, ' ');
}

static BOOL IsDigit(char chValue)
{
    return chValue >= '0' && chValue <= '9';
}

/* Reads a decimal count, saturating at 9999 (no field is that wide). */
static int ReadCount(LPCSTR* lplpFormat)
{
    int nValue = 0;

    while (IsDigit(**lplpFormat)) {
        if (nValue < 9999)
            nValue = nValue * 10 + (**lplpFormat - '0');
        (*lplpFormat)++;
    }
    return nValue > 9999 ? 9999 : nValue;
}

int16_t FormatFloat(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, double dValue)
{
    UINT nLength = 0;
    BOOL bDone = FALSE;

    if (cbOutput == 0)
        return 0;
    while (*lpFormat) {
        LPCSTR lpStart = lpFormat, lpFlags;
        int nFlags = 0, nWidth = 0, nDecimals = 6;

        if (*lpFormat != '%') {
            PutChar(lpOutput, cbOutput, &nLength, *lpFormat++);
            continue;
        }
        lpFormat++;
        if (*lpFormat == '%') {
            PutChar(lpOutput, cbOutput, &nLength, '%');
            lpFormat++;
            continue;
        }
        lpFlags = lpFormat;
        while (*lpFormat == '-' || *lpFormat == '0' || *lpFormat == '#' || *lpFormat == '+' ||
               *lpFormat == ' ') {
            lpFormat++;
            nFlags++;
        }
        nWidth = ReadCount(&lpFormat);
        if (*lpFormat == '.') {
            lpFormat++;
            nDecimals = ReadCount(&lpFormat);
        }
        if (nDecimals > MAX_DECIMALS)
            nDecimals = MAX_DECIMALS;
        if (*lpFormat == 'l' || *lpFormat == 'L')
            lpFormat++;
        if ((*lpFormat == 'f' || *lpFormat == 'F') && !bDone) {
            PutFixedField(lpOutput, cbOutput, &nLength, dValue, lpFlags, nFlags, nWidth, nDecimals);
            lpFormat++;
            bDone = TRUE;
            continue;
        }
        /* Not the one floating field: copied as it stands, since there is no
           argument for it. */
        if (*lpFormat)
            lpFormat++;
        while (lpStart < lpFormat)
            PutChar(lpOutput, cbOutput, &nLength, *lpStart++);
    }
    lpOutput[nLength] = 0;
    return (int16_t)nLength;
}
