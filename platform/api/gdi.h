// GDI: device contexts, pens, brushes, fonts, palettes, regions, bitmaps, lines,
// shapes, text and the mapping modes.
//
// Coordinates are logical units (signed 16 bits); right and bottom edges of
// rectangles are excluded. Colours are COLORREF 0x00BBGGRR; PALETTEINDEX(i)
// names entry i of the DC's selected palette (the 20 static colours unless
// another palette is selected), PALETTERGB the colour itself on this
// true-colour display.
#pragma once

#include "platform/api/types.h"

// --- Colours -------------------------------------------------------------------
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFFUL

// --- Stock objects ---------------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// --- Pens and brushes --------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1        // not supported yet: CreatePen refuses it
#define PS_DOT 2         // not supported yet
#define PS_DASHDOT 3     // not supported yet
#define PS_DASHDOTDOT 4  // not supported yet
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x is the width; y is not used
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int16_t lbHatch;
};
typedef LOGBRUSH* LPLOGBRUSH;

HPEN CreatePen(int16_t nPenStyle, int16_t nWidth, COLORREF crColor);  // 0 for an unknown style
HPEN CreatePenIndirect(const LOGPEN* lpLogPen);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush);  // BS_SOLID and BS_NULL
HGDIOBJ GetStockObject(int16_t nIndex);                   // 0 for an unknown index
// Selects a pen, brush or font and returns the previously selected object of
// that kind; 0 for a bad DC or object handle. A region is copied as the clip
// region, as SelectClipRgn does, and the result is its region type (below).
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
// Refuses (returns 0 for) stock objects and objects still selected into a DC.
BOOL DeleteObject(HGDIOBJ hObject);
// Copies LOGPEN, LOGBRUSH or (for a palette) the WORD entry count; returns
// the bytes copied, 0 for a bad handle.
int16_t GetObject(HGDIOBJ hObject, int16_t nCount, void* lpObject);

// --- Palettes (the display is true colour: realising maps nothing) ----------------
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
typedef PALETTEENTRY* LPPALETTEENTRY;

struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow the header
};
typedef LOGPALETTE* LPLOGPALETTE;

HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette);  // 0 for no entries or a bad version
HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL bForceBackground);
UINT RealizePalette(HDC hDC);  // entries mapped into the system palette: 0 on true colour
UINT GetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, LPPALETTEENTRY lpEntries);

// --- Regions -------------------------------------------------------------------------
// A region is a set of pixels. Rectangles exclude their right and bottom
// edges; one whose right or bottom does not exceed its left or top is empty.
// Calls that describe a region give its type: NULLREGION (empty),
// SIMPLEREGION (one rectangle) or COMPLEXREGION, or ERROR for bad handles or
// arguments, which change nothing.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom);
HRGN CreateRectRgnIndirect(const RECT* lpRect);
// The pixels Ellipse draws in the same box with a one-pixel pen; corners in any order.
HRGN CreateEllipticRgn(int16_t left, int16_t top, int16_t right, int16_t bottom);
HRGN CreateEllipticRgnIndirect(const RECT* lpRect);
// hDest = hSrc1 <mode> hSrc2 (RGN_COPY ignores hSrc2); hDest may be either source.
int16_t CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int16_t nCombineMode);
// ERROR, the region unchanged, when it would leave the 16-bit coordinate range.
int16_t OffsetRgn(HRGN hRgn, int16_t x, int16_t y);
BOOL PtInRegion(HRGN hRgn, int16_t x, int16_t y);
BOOL RectInRegion(HRGN hRgn, const RECT* lpRect);  // TRUE when any pixel of the rectangle is in the region
int16_t GetRgnBox(HRGN hRgn, LPRECT lpRect);        // all zero for an empty region
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2);               // the same pixels; FALSE for a bad handle

// The painting calls take the region in logical coordinates and draw with
// the brush alone, whatever the ROP2 mode (as FillRect): FillRgn with the
// given brush, PaintRgn with the selected one. FrameRgn draws a border
// inside the region, nWidth wide on the left and right sides and nHeight
// high at the top and bottom. InvertRgn inverts the region's pixels.
BOOL FillRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush);
BOOL PaintRgn(HDC hDC, HRGN hRgn);
BOOL FrameRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush, int16_t nWidth, int16_t nHeight);
BOOL InvertRgn(HDC hDC, HRGN hRgn);

// Copies the region (device coordinates: pixels from the DC's origin) as the
// DC's clip region, so the program may delete its own region at once;
// drawing lands only where it and the part of the window USER lets the DC
// draw on meet. hRgn 0 removes the clip region. Returns the type of what the
// DC may now draw on, ERROR for a bad handle (the clip stays as it was).
int16_t SelectClipRgn(HDC hDC, HRGN hRgn);
// The bounds (logical coordinates) of what the DC may draw on, and its type.
int16_t GetClipBox(HDC hDC, LPRECT lpRect);

// --- Drawing -------------------------------------------------------------------------
DWORD MoveTo(HDC hDC, int16_t x, int16_t y);  // the old position: x low word, y high word
DWORD GetCurrentPosition(HDC hDC);
BOOL LineTo(HDC hDC, int16_t x, int16_t y);   // the end point is not drawn
// Outline with the pen, inside with the brush; corners in any order. A shape
// of zero width or height draws nothing. With the null pen the filled area is
// one pixel smaller to the right and bottom, as the pen's share is left out.
BOOL Rectangle(HDC hDC, int16_t left, int16_t top, int16_t right, int16_t bottom);
BOOL Ellipse(HDC hDC, int16_t left, int16_t top, int16_t right, int16_t bottom);
// USER's in Windows; here beside the other fills. An empty or inverted
// rectangle fills nothing. Ignores the ROP2 mode.
int16_t FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush);

// Raster operations of PatBlt: those that use only the brush and the screen.
#define PATCOPY 0x00F00021UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL
// A negative width or height extends the rectangle to the left or upward.
// FALSE for a raster operation that needs a source.
BOOL PatBlt(HDC hDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, DWORD dwRop);

COLORREF GetPixel(HDC hDC, int16_t x, int16_t y);  // CLR_INVALID outside the clip region
COLORREF SetPixel(HDC hDC, int16_t x, int16_t y, COLORREF crColor);  // colour set, or CLR_INVALID

// --- Raster operations of lines and shapes (ROP2) --------------------------------------
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

int16_t SetROP2(HDC hDC, int16_t nDrawMode);  // the previous mode; 0 for a bad code
int16_t GetROP2(HDC hDC);

// --- Text attributes -------------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

COLORREF SetTextColor(HDC hDC, COLORREF crColor);  // the previous colour
COLORREF GetTextColor(HDC hDC);
COLORREF SetBkColor(HDC hDC, COLORREF crColor);
COLORREF GetBkColor(HDC hDC);
int16_t SetBkMode(HDC hDC, int16_t nBkMode);  // the previous mode; 0 for a bad mode
int16_t GetBkMode(HDC hDC);
WORD SetTextAlign(HDC hDC, WORD wFlags);  // the previous flags
WORD GetTextAlign(HDC hDC);

// --- Text ------------------------------------------------------------------------------
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define OEM_CHARSET 255
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
// In TEXTMETRIC's tmPitchAndFamily the low bit is set for a variable-pitch font.
#define TMPF_FIXED_PITCH 0x01

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// Text is Windows-1252 bytes drawn with the selected font, aligned to (x, y)
// by the text-align flags; OPAQUE mode fills the text's cell with the
// background colour first.
BOOL TextOut(HDC hDC, int16_t x, int16_t y, LPCSTR lpString, int16_t nCount);
BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lpMetrics);
DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int16_t nCount);  // width low word, height high word

// DrawText formats text in a rectangle. '&' underlines the next character
// (the mnemonic) and "&&" is a literal '&' unless DT_NOPREFIX is given.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// nCount -1 means a zero-terminated string. Returns the height of the text
// drawn (logical units); DT_CALCRECT measures into lpRect and draws nothing.
int16_t DrawText(HDC hDC, LPCSTR lpString, int16_t nCount, LPRECT lpRect, WORD wFormat);

// --- Mapping modes -----------------------------------------------------------------------
#define MM_TEXT 1
#define MM_LOMETRIC 2    // the metric modes are not supported yet: SetMapMode refuses them
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

int16_t SetMapMode(HDC hDC, int16_t nMapMode);  // the previous mode; 0 when refused
int16_t GetMapMode(HDC hDC);
// Each returns the previous values, x in the low word and y in the high word.
// The extents change only in MM_ISOTROPIC and MM_ANISOTROPIC; zero extents
// are refused (the call returns 0 and changes nothing).
DWORD SetWindowOrg(HDC hDC, int16_t x, int16_t y);
DWORD SetWindowExt(HDC hDC, int16_t x, int16_t y);
DWORD SetViewportOrg(HDC hDC, int16_t x, int16_t y);
DWORD SetViewportExt(HDC hDC, int16_t x, int16_t y);
DWORD GetWindowOrg(HDC hDC);
DWORD GetWindowExt(HDC hDC);
DWORD GetViewportOrg(HDC hDC);
DWORD GetViewportExt(HDC hDC);
BOOL DPtoLP(HDC hDC, LPPOINT lpPoints, int16_t nCount);
BOOL LPtoDP(HDC hDC, LPPOINT lpPoints, int16_t nCount);

// --- Bitmaps ---------------------------------------------------------------------------
// A device bitmap is a block of true-colour pixels (32 bits each) or, with
// one plane of one bit, a monochrome bitmap. A memory DC (CreateCompatibleDC)
// draws into the bitmap selected into it; it starts with a 1x1 monochrome
// bitmap. SelectObject(memdc, hbm) returns the previous bitmap (0 when the
// bitmap is selected into another DC). DeleteDC frees the DC, never the
// bitmap selected into it.
struct BITMAP {
    int16_t bmType;        // 0
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;  // bytes per row (even)
    BYTE bmPlanes;
    BYTE bmBitsPixel;      // 1 or 32
    void* bmBits;          // nullptr: the bits are GDI's
};
typedef BITMAP* LPBITMAP;

#pragma pack(push, 2)
// The headers of device-independent bitmaps are laid out as in the file.
struct BITMAPFILEHEADER {
    WORD bfType;  // 'BM'
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes");

struct BITMAPINFOHEADER {
    DWORD biSize;  // 40
    LONG biWidth;
    LONG biHeight;  // rows stored bottom-up
    WORD biPlanes;  // 1
    WORD biBitCount;  // 1, 4, 8 or 24
    DWORD biCompression;  // BI_RGB
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;  // 0: 2^biBitCount colours for 1, 4 and 8 bits
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // the colour table follows the header
};
typedef BITMAPINFO* LPBITMAPINFO;

struct BITMAPCOREHEADER {
    DWORD bcSize;  // 12
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12, "BITMAPCOREHEADER is 12 bytes");

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};
static_assert(sizeof(RGBTRIPLE) == 3, "RGBTRIPLE is 3 bytes");

#define BI_RGB 0L
#define CBM_INIT 4L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1  // the colour table holds WORD indices into the DC's palette

// Raster operations that combine a source with the destination.
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define SRCERASE 0x00440328UL
#define NOTSRCCOPY 0x00330008UL
#define NOTSRCERASE 0x001100A6UL
#define MERGEPAINT 0x00BB0226UL

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

HDC CreateCompatibleDC(HDC hDC);  // hDC 0: compatible with the screen
BOOL DeleteDC(HDC hDC);           // a memory DC; FALSE for others
HBITMAP CreateCompatibleBitmap(HDC hDC, int16_t nWidth, int16_t nHeight);
// nPlanes 1 with nBitCount 1 (monochrome, rows of 16-bit words) or 32;
// lpBits (may be 0) holds the rows top-down.
HBITMAP CreateBitmap(int16_t nWidth, int16_t nHeight, BYTE nPlanes, BYTE nBitCount, const void* lpBits);
// A device bitmap the size of the DIB; with CBM_INIT its pixels are the DIB's.
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* lpInfoHeader, DWORD dwUsage, const void* lpInitBits,
                       const BITMAPINFO* lpInitInfo, UINT wUsage);
// Draws scan lines startScan..startScan+numScans of the DIB (counted from the
// bottom) held in lpBits, pixel for pixel (the mapping places it, never
// scales it); returns the number of those scan lines in the picture (and in
// lpBits' memory block), 0 on error.
int16_t SetDIBitsToDevice(HDC hDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, int16_t xSrc,
                          int16_t ySrc, UINT nStartScan, UINT nNumScans, const void* lpBits,
                          const BITMAPINFO* lpBitsInfo, UINT wUsage);
// hSrcDC may be 0 for a raster operation that uses no source.
BOOL BitBlt(HDC hDestDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HDC hSrcDC, int16_t xSrc,
            int16_t ySrc, DWORD dwRop);
// Negative widths or heights (of either rectangle) mirror the picture.
BOOL StretchBlt(HDC hDestDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HDC hSrcDC, int16_t xSrc,
                int16_t ySrc, int16_t nSrcWidth, int16_t nSrcHeight, DWORD dwRop);
int16_t SetStretchBltMode(HDC hDC, int16_t nStretchMode);  // the previous mode; 0 for a bad mode
int16_t GetStretchBltMode(HDC hDC);
// USER's in Windows. Moves the pixels of lprcScroll (0: the whole DC) by
// dx, dy, landing only inside lprcClip (0: anywhere) and the DC's visible
// region; the area uncovered (logical coordinates) goes into hrgnUpdate
// and its bounds into lprcUpdate (either may be 0).
BOOL ScrollDC(HDC hDC, int16_t dx, int16_t dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);
