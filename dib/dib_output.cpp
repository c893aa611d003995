/* Putting the test bitmap on a device context: the device bitmap at its own
   size or stretched, each through a memory context made for the one call,
   and the packed DIB drawn directly. */
#include "dib/dib.h"

BOOL BlitDeviceBitmap(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HBITMAP hBitmap,
                      int16_t xSrc, int16_t ySrc, DWORD dwRop)
{
    HDC hdcMem;
    BOOL bDone;

    if (!hdc || !hBitmap)
        return FALSE;
    hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, hBitmap);
    bDone = BitBlt(hdc, x, y, nWidth, nHeight, hdcMem, xSrc, ySrc, dwRop);
    DeleteDC(hdcMem);
    return bDone;
}

BOOL StretchDeviceBitmap(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HBITMAP hBitmap,
                         int16_t xSrc, int16_t ySrc, int16_t nSrcWidth, int16_t nSrcHeight, DWORD dwRop)
{
    HDC hdcMem;
    BOOL bDone;

    if (!hdc || !hBitmap)
        return FALSE;
    hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, hBitmap);
    bDone = StretchBlt(hdc, x, y, nWidth, nHeight, hdcMem, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    DeleteDC(hdcMem);
    return bDone;
}

BOOL DibToDevice(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HGLOBAL hDib,
                 int16_t xSrc, int16_t ySrc, UINT wUsage)
{
    const BITMAPINFOHEADER* lpHeader;
    const BYTE* lpBits;
    int16_t nRows, nLines;

    if (!hDib)
        return PatBlt(hdc, x, y, nWidth, nHeight, WHITENESS);
    lpHeader = (const BITMAPINFOHEADER*)GlobalLock(hDib);
    if (!lpHeader)
        return FALSE;
    lpBits = (const BYTE*)lpHeader + lpHeader->biSize + DibColorTableSize(lpHeader);
    nRows = (int16_t)LOWORD(lpHeader->biHeight);
    /* The DIB's rows count from the bottom. */
    nLines = SetDIBitsToDevice(hdc, x, y, nWidth, nHeight, xSrc, (int16_t)(nRows - ySrc - nHeight), 0,
                               (UINT)nRows, lpBits, (const BITMAPINFO*)lpHeader, wUsage);
    GlobalUnlock(hDib);
    return nLines != 0;
}
