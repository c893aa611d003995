/* Reads a DIB file, with or without its 14-byte file header and with an info
   or a core header, into one packed block: a 40-byte info header, 4-byte
   colour entries and the image bits. */
#include <string.h>

#include "dib/dib.h"

#define DIB_FILE_TYPE 0x4D42 /* "BM" */
#define DIB_PIECE 32768U
/* A table larger than this does not fit the 16-bit table size (count x 4). */
#define DIB_MAX_COLORS 16383

/* The image size that width, height and bit count need, or 0xFFFFFFFF when
   it does not fit 32 bits. The drawing reads every row, so a file whose
   image size is smaller than this is refused. */
static DWORD NeededImageSize(const BITMAPINFOHEADER* lpHeader)
{
    uint64_t qwRowBytes = (((uint64_t)(DWORD)lpHeader->biWidth * lpHeader->biBitCount + 31) / 32) * 4;
    uint64_t qwSize;

    /* Checked before the product, which could wrap 64 bits. */
    if (qwRowBytes > 0xFFFFFFFFULL)
        return 0xFFFFFFFFUL;
    qwSize = qwRowBytes * (DWORD)lpHeader->biHeight;
    return qwSize > 0xFFFFFFFFULL ? 0xFFFFFFFFUL : (DWORD)qwSize;
}

/* Builds the info header from a core header's first 12 bytes and gives its
   colour count, which follows from the core bit count alone. */
static WORD InfoFromCore(BITMAPINFOHEADER* lpInfo, const BYTE* lpRaw)
{
    BITMAPCOREHEADER bc;
    WORD wColors;

    memcpy(&bc, lpRaw, sizeof(bc));
    memset(lpInfo, 0, sizeof(*lpInfo));
    lpInfo->biSize = sizeof(BITMAPINFOHEADER);
    lpInfo->biWidth = (LONG)(DWORD)bc.bcWidth;
    lpInfo->biHeight = (LONG)(DWORD)bc.bcHeight;
    lpInfo->biPlanes = bc.bcPlanes;
    lpInfo->biBitCount = bc.bcBitCount;
    wColors = DibColorCount(lpInfo);
    lpInfo->biClrUsed = wColors;
    lpInfo->biClrImportant = wColors;
    return wColors;
}

/* Reads the colour table into lpTable: 4-byte entries as they stand, or
   3-byte core entries widened in place from the last to the first. What
   the file lacks stays 0. */
static void ReadColorTable(HFILE hFile, BYTE* lpTable, WORD wColors, BOOL bCore)
{
    int i;

    if (!bCore) {
        _lread(hFile, lpTable, (UINT)(wColors * sizeof(RGBQUAD)));
        return;
    }
    _lread(hFile, lpTable, (UINT)(wColors * sizeof(RGBTRIPLE)));
    for (i = wColors - 1; i >= 0; i--) {
        BYTE* lpQuad = lpTable + i * sizeof(RGBQUAD);
        const BYTE* lpTriple = lpTable + i * sizeof(RGBTRIPLE);
        BYTE bBlue = lpTriple[0], bGreen = lpTriple[1], bRed = lpTriple[2];
        lpQuad[0] = bBlue;
        lpQuad[1] = bGreen;
        lpQuad[2] = bRed;
        lpQuad[3] = 0;
    }
}

HGLOBAL ReadDibHeader(HFILE hFile)
{
    BITMAPFILEHEADER bf;
    BITMAPINFOHEADER bi;
    BYTE raw[sizeof(BITMAPINFOHEADER)];
    LONG lStart;
    WORD wColors;
    BOOL bCore;
    HGLOBAL hDib;
    BYTE* lpDib;

    lStart = _llseek(hFile, 0, 1);
    if (lStart < 0)
        return 0;
    if (_lread(hFile, &bf, sizeof(bf)) != sizeof(bf))
        return 0;
    if (bf.bfType != DIB_FILE_TYPE) {
        bf.bfOffBits = 0;
        _llseek(hFile, lStart, 0);
    }
    if (_lread(hFile, raw, sizeof(raw)) != sizeof(raw))
        return 0;

    /* The kind is decided by the size's low 16 bits, and the colour count is
       taken from the fields of that kind: a size of 0x1000C is a core header
       whose table is not sized by bytes an info header would call biClrUsed. */
    memcpy(&bi, raw, sizeof(bi));
    switch (LOWORD(bi.biSize)) {
    case sizeof(BITMAPCOREHEADER):
        bCore = TRUE;
        wColors = InfoFromCore(&bi, raw);
        _llseek(hFile, -(LONG)(sizeof(raw) - sizeof(BITMAPCOREHEADER)), 1);
        break;
    case sizeof(BITMAPINFOHEADER):
        bCore = FALSE;
        bi.biSize = sizeof(BITMAPINFOHEADER); /* the bits lie 40 bytes + table in */
        wColors = DibColorCount(&bi);
        break;
    default:
        return 0;
    }
    if (wColors > DIB_MAX_COLORS)
        return 0;
    if (bi.biSizeImage == 0)
        bi.biSizeImage = DibImageSize(&bi);
    if (bi.biClrUsed == 0)
        bi.biClrUsed = wColors;
    if (NeededImageSize(&bi) == 0xFFFFFFFFUL || bi.biSizeImage < NeededImageSize(&bi))
        return 0;

    hDib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(bi) + (DWORD)wColors * sizeof(RGBQUAD));
    if (!hDib)
        return 0;
    lpDib = (BYTE*)GlobalLock(hDib);
    if (!lpDib) {
        GlobalFree(hDib);
        return 0;
    }
    memcpy(lpDib, &bi, sizeof(bi));
    if (wColors != 0)
        ReadColorTable(hFile, lpDib + sizeof(bi), wColors, bCore);
    /* Added without sign: a sum past a LONG makes a negative offset that the
       seek refuses. */
    if (bf.bfOffBits != 0)
        _llseek(hFile, (LONG)((DWORD)lStart + bf.bfOffBits), 0);
    GlobalUnlock(hDib);
    return hDib;
}

DWORD ReadLargeBlock(HFILE hFile, void* lpDest, DWORD dwCount)
{
    BYTE* lpByte = (BYTE*)lpDest;
    DWORD dwLeft = dwCount;

    while (dwLeft > DIB_PIECE) {
        if (_lread(hFile, lpByte, (UINT)DIB_PIECE) != DIB_PIECE)
            return 0;
        lpByte += DIB_PIECE;
        dwLeft -= DIB_PIECE;
    }
    if (_lread(hFile, lpByte, (UINT)dwLeft) != dwLeft)
        return 0;
    return dwCount;
}

HGLOBAL LoadDibFile(LPCSTR lpPath)
{
    BITMAPINFOHEADER bi;
    HFILE hFile;
    HGLOBAL hDib, hGrown;
    BYTE* lpDib;
    uint64_t qwFull;

    hFile = _lopen(lpPath, OF_READ);
    if (hFile == HFILE_ERROR)
        return 0;
    hDib = ReadDibHeader(hFile);
    if (!hDib) {
        _lclose(hFile);
        return 0;
    }
    GetDibHeader(hDib, &bi);
    /* A sum past 32 bits would grow the block too little for the bits. */
    qwFull = (uint64_t)bi.biSize + DibColorTableSize(&bi) + bi.biSizeImage;
    hGrown = qwFull > 0xFFFFFFFFULL ? 0 : GlobalReAlloc(hDib, (DWORD)qwFull, 0);
    if (!hGrown) {
        GlobalFree(hDib);
        _lclose(hFile);
        return 0;
    }
    hDib = hGrown;
    lpDib = (BYTE*)GlobalLock(hDib);
    if (!lpDib) {
        GlobalFree(hDib);
        _lclose(hFile);
        return 0;
    }
    /* A file that ends inside the image still gives a bitmap: the byte sum
       decides whether it may be used. */
    ReadLargeBlock(hFile, lpDib + bi.biSize + DibColorTableSize(lpDib), bi.biSizeImage);
    GlobalUnlock(hDib);
    _lclose(hFile);
    return hDib;
}
