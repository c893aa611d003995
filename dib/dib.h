/* The test bitmap: reading a DIB file into one packed block (header, colour
   table, image bits), the byte-sum check that tells the genuine test bitmap
   from any other file, and the palette, device bitmap and output operations
   that the bitmap benchmarks draw with. */
#pragma once

#include "platform/win16.h"

/* The 16-bit byte sum of the image bits of VISTRUM.DIB, the test bitmap
   that the build writes beside the program (dib_sum.cpp). */
extern const WORD TestBitmapSum;

/* Loading (dib_load.cpp). A PackedDib is a moveable global block holding a
   40-byte BITMAPINFOHEADER, DibColorCount 4-byte RGBQUADs and biSizeImage
   bytes of image bits; the caller frees it with GlobalFree. */
HGLOBAL LoadDibFile(LPCSTR lpPath);
HGLOBAL ReadDibHeader(HFILE hFile);
DWORD ReadLargeBlock(HFILE hFile, void* lpDest, DWORD dwCount);
BOOL GetDibHeader(HGLOBAL hDib, BITMAPINFOHEADER* lpHeader);

/* Header queries on an info header or a core header (bcSize 12) in memory. */
WORD DibColorCount(const void* lpHeader);
WORD DibColorTableSize(const void* lpHeader);
/* Bytes per row times rows, in 32-bit arithmetic that wraps. */
DWORD DibImageSize(const BITMAPINFOHEADER* lpHeader);

/* The check (dib_sum.cpp): TRUE when the signed byte sum of the image bits,
   kept in 16 bits, equals wExpected. */
WORD DibByteSum(const BYTE* lpBits, DWORD dwCount);
BOOL CheckTestBitmap(HGLOBAL hDib, WORD wExpected);

/* Palette and device bitmap (dib_palette.cpp, device_bitmap.cpp). */
HPALETTE PaletteFromHeader(const BITMAPINFOHEADER* lpHeader);
HPALETTE PaletteFromDib(HGLOBAL hDib);
HBITMAP MakeDeviceBitmap(HGLOBAL hDib, HPALETTE hPalette);

/* Output (dib_output.cpp). */
BOOL BlitDeviceBitmap(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HBITMAP hBitmap,
                      int16_t xSrc, int16_t ySrc, DWORD dwRop);
BOOL StretchDeviceBitmap(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HBITMAP hBitmap,
                         int16_t xSrc, int16_t ySrc, int16_t nSrcWidth, int16_t nSrcHeight, DWORD dwRop);
BOOL DibToDevice(HDC hdc, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HGLOBAL hDib,
                 int16_t xSrc, int16_t ySrc, UINT wUsage);
