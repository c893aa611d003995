/* Queries on a DIB header in memory: the colour count, the colour table's
   size and the image size, for info headers and core headers alike. */
#include <string.h>

#include "dib/dib.h"

// Both header kinds begin with a 32-bit size, so it can be read before the kind is known.
static BOOL IsCoreHeader(const void* lpHeader)
{
    DWORD dwSize;

    memcpy(&dwSize, lpHeader, sizeof(dwSize));
    return dwSize == sizeof(BITMAPCOREHEADER);
}

WORD DibColorCount(const void* lpHeader)
{
    WORD wBitCount;

    if (IsCoreHeader(lpHeader)) {
        BITMAPCOREHEADER bc;
        memcpy(&bc, lpHeader, sizeof(bc));
        wBitCount = bc.bcBitCount;
    } else {
        BITMAPINFOHEADER bi;
        memcpy(&bi, lpHeader, sizeof(bi));
        // A stated count wins over the bit count: an 8-bit DIB with biClrUsed 236 has 236 entries,
        // and with 0 it has 256.
        if (bi.biClrUsed != 0)
            return LOWORD(bi.biClrUsed);
        wBitCount = bi.biBitCount;
    }
    switch (wBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

WORD DibColorTableSize(const void* lpHeader)
{
    // For 256 colours this gives 768 bytes after a core header and 1024 after an info header.
    WORD wEntrySize = IsCoreHeader(lpHeader) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    return (WORD)(DibColorCount(lpHeader) * wEntrySize);
}

DWORD DibImageSize(const BITMAPINFOHEADER* lpHeader)
{
    // Rows are padded to 32 bits: 5 pixels of 24 bits make 120 bits, rounded to 128, so 16 bytes.
    DWORD dwRowBytes = (((DWORD)lpHeader->biWidth * (DWORD)lpHeader->biBitCount + 31) & ~(DWORD)31) / 8;
    return dwRowBytes * (DWORD)lpHeader->biHeight;
}

BOOL GetDibHeader(HGLOBAL hDib, BITMAPINFOHEADER* lpHeader)
{
    void* lpDib;

    if (!hDib)
        return FALSE;
    lpDib = GlobalLock(hDib);
    if (!lpDib)
        return FALSE;
    memcpy(lpHeader, lpDib, sizeof(*lpHeader));
    // Only the caller's copy is completed, not the block. A core header is left alone because its
    // fields lie elsewhere.
    if (lpHeader->biSize != sizeof(BITMAPCOREHEADER)) {
        if (lpHeader->biSizeImage == 0)
            lpHeader->biSizeImage = DibImageSize(lpHeader);
        if (lpHeader->biClrUsed == 0)
            lpHeader->biClrUsed = DibColorCount(lpHeader);
    }
    GlobalUnlock(hDib);
    return TRUE;
}
