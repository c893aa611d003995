/* The check that tells the genuine test bitmap from any other file: the
   signed byte sum of its image bits, kept in 16 bits. */
#include <string.h>

#include "dib/dib.h"

/* The sum of the image bits of the VISTRUM.DIB that tools/mkdib writes. */
const WORD TestBitmapSum = 0x35FA;

WORD DibByteSum(const BYTE* lpBits, DWORD dwCount)
{
    WORD wSum = 0;
    DWORD i;

    for (i = 0; i < dwCount; i++)
        wSum = (WORD)(wSum + (WORD)(int16_t)(int8_t)lpBits[i]);
    return wSum;
}

BOOL CheckTestBitmap(HGLOBAL hDib, WORD wExpected)
{
    BITMAPINFOHEADER bi;
    BYTE* lpDib;
    WORD wSum;

    lpDib = hDib ? (BYTE*)GlobalLock(hDib) : NULL;
    if (!lpDib)
        return FALSE;
    memcpy(&bi, lpDib, sizeof(bi));
    wSum = DibByteSum(lpDib + bi.biSize + DibColorTableSize(lpDib), bi.biSizeImage);
    GlobalUnlock(hDib);
    return wSum == wExpected;
}
