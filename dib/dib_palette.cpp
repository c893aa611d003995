/* The logical palette of a DIB: its colour table, or for a 24-bit DIB a
   fixed 8 x 8 x 4 colour cube. */
#include <string.h>

#include "dib/dib.h"

#define PALETTE_VERSION 0x300
#define CUBE_COLORS 256

/* A zero-filled scratch record for wEntries entries, with one to spare. A
   record whose size does not fit the 16-bit size of a local block (from
   16382 entries on) is not made: no palette rather than a short block. */
static HLOCAL AllocPaletteRecord(WORD wEntries, LPLOGPALETTE* lplpPal)
{
    DWORD dwBytes = ((DWORD)wEntries + 2) * sizeof(PALETTEENTRY);
    HLOCAL hPal;

    if (dwBytes > 0xFFFFUL)
        return 0;
    hPal = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, (UINT)dwBytes);
    if (!hPal)
        return 0;
    *lplpPal = (LPLOGPALETTE)LocalLock(hPal);
    if (!*lplpPal) {
        LocalFree(hPal);
        return 0;
    }
    (*lplpPal)->palVersion = PALETTE_VERSION;
    (*lplpPal)->palNumEntries = wEntries;
    return hPal;
}

static HPALETTE CreateFromRecord(HLOCAL hPal, LPLOGPALETTE lpPal)
{
    HPALETTE hPalette = CreatePalette(lpPal);
    LocalUnlock(hPal);
    LocalFree(hPal);
    return hPalette;
}

HPALETTE PaletteFromHeader(const BITMAPINFOHEADER* lpHeader)
{
    LPLOGPALETTE lpPal;
    LPPALETTEENTRY lpEntry;
    HLOCAL hPal;
    WORD wColors, i;
    int r, g, b;

    if (!lpHeader || lpHeader->biSize != sizeof(BITMAPINFOHEADER))
        return 0;
    wColors = DibColorCount(lpHeader);
    if (wColors != 0) {
        const RGBQUAD* lpTable = (const RGBQUAD*)(lpHeader + 1);
        hPal = AllocPaletteRecord(wColors, &lpPal);
        if (!hPal)
            return 0;
        lpEntry = lpPal->palPalEntry;
        for (i = 0; i < wColors; i++) {
            lpEntry[i].peRed = lpTable[i].rgbRed;
            lpEntry[i].peGreen = lpTable[i].rgbGreen;
            lpEntry[i].peBlue = lpTable[i].rgbBlue;
            lpEntry[i].peFlags = 0;
        }
        return CreateFromRecord(hPal, lpPal);
    }
    if (lpHeader->biBitCount == 24) {
        hPal = AllocPaletteRecord(CUBE_COLORS, &lpPal);
        if (!hPal)
            return 0;
        lpEntry = lpPal->palPalEntry;
        i = 0;
        for (r = 0; r < 8; r++)
            for (g = 0; g < 8; g++)
                for (b = 0; b < 4; b++, i++) {
                    lpEntry[i].peRed = (BYTE)((r * 9362) / 256);
                    lpEntry[i].peGreen = (BYTE)((g * 9362) / 256);
                    lpEntry[i].peBlue = (BYTE)(b * 85);
                    lpEntry[i].peFlags = 0;
                }
        return CreateFromRecord(hPal, lpPal);
    }
    return 0;
}

HPALETTE PaletteFromDib(HGLOBAL hDib)
{
    const BITMAPINFOHEADER* lpHeader;
    HPALETTE hPalette;

    if (!hDib)
        return 0;
    lpHeader = (const BITMAPINFOHEADER*)GlobalLock(hDib);
    if (!lpHeader)
        return 0;
    hPalette = PaletteFromHeader(lpHeader);
    GlobalUnlock(hDib);
    return hPalette;
}
