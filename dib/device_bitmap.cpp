/* The device-dependent bitmap that the BitBlt and zoom benchmarks copy,
   made from a packed DIB with its palette realised on the screen. */
#include "dib/dib.h"

HBITMAP MakeDeviceBitmap(HGLOBAL hDib, HPALETTE hPalette)
{
    HCURSOR hOldCursor;
    HPALETTE hOldPalette = 0;
    BYTE* lpDib;
    HBITMAP hBitmap;
    HDC hdc;

    hOldCursor = SetCursor(LoadCursor(0, IDC_WAIT));
    lpDib = hDib ? (BYTE*)GlobalLock(hDib) : NULL;
    if (!lpDib) {
        SetCursor(hOldCursor);
        return 0;
    }
    hdc = GetDC(0);
    if (hPalette) {
        hOldPalette = SelectPalette(hdc, hPalette, FALSE);
        RealizePalette(hdc);
    }
    hBitmap = CreateDIBitmap(hdc, (const BITMAPINFOHEADER*)lpDib, CBM_INIT,
                             lpDib + ((const BITMAPINFOHEADER*)lpDib)->biSize + DibColorTableSize(lpDib),
                             (const BITMAPINFO*)lpDib, DIB_RGB_COLORS);
    if (hPalette)
        SelectPalette(hdc, hOldPalette, FALSE);
    ReleaseDC(0, hdc);
    GlobalUnlock(hDib);
    SetCursor(hOldCursor);
    return hBitmap;
}
