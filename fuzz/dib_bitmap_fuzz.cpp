// Fuzz target: the input is the test bitmap file. It is loaded as the
// bitmap benchmarks load it, and then everything they do with it is done:
// the byte sum, the header copy, the palette and the device bitmap, copies
// at its own size and stretched (mirrored too), the DIB drawn straight onto
// the window, and the diagonal scrolls. The byte sum is computed but its
// verdict is not obeyed: a crafted file can always meet it, so every file
// is drawn.
#include <cstddef>
#include <cstdint>

#include "dib/dib.h"
#include "fuzz/fuzz_platform.h"

namespace {

struct Place {
    int16_t x, y, width, height;
};

// Where the bitmap is copied at its own size (width and height 0 stand for
// the bitmap's).
constexpr Place kBlits[] = {
    {0, 225, 0, 0},      // the BitBlt benchmark's first copy on a 640 x 480 client area
    {540, 400, 0, 0},    // the far corner for a 100 x 80 bitmap
    {-50, -40, 0, 0},    // partly above and left of the client area
    {600, 450, 0, 0},    // partly past its right and bottom
    {-32768, 32767, 0, 0},  // the ends of the 16-bit range
};

// Where it is stretched to: the zoom benchmark's rectangles, mirrored and
// empty ones among them. Each drawn pixel costs the fuzzer time, so the
// rectangles at the ends of the range lie outside the client area, where
// only their arithmetic is exercised.
constexpr Place kStretches[] = {
    {0, 92, 360, 295},     // the zoom benchmark's first copy
    {373, 167, -67, 262},  // its second: mirrored left to right
    {525, 83, -48, 328},   // its third
    {100, 100, -100, -80}, // mirrored both ways
    {10, 10, 0, 50},       // no width: nothing is drawn
    {0, 0, -32768, -32768},       // a mirror as large as the range allows, up and left of the area
    {32767, 32767, 32767, 32767},  // past the bottom right, overflowing the range
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::drawing_window();
    fuzz::write_file(fuzz::program_file("VISTRUM.DIB"), data, size);
    const fuzz::AliveCheck alive("dib_bitmap");

    const HWND hwnd = fuzz::drawing_window();
    HDC hdc = GetDC(hwnd);
    HGLOBAL hDib = LoadDibFile("C:\\VISTRUM.DIB");
    if (hDib) {
        BITMAPINFOHEADER bi;
        CheckTestBitmap(hDib, TestBitmapSum);
        GetDibHeader(hDib, &bi);
        const int16_t bw = static_cast<int16_t>(LOWORD(bi.biWidth));
        const int16_t bh = static_cast<int16_t>(LOWORD(bi.biHeight));

        HPALETTE hPalette = PaletteFromDib(hDib);
        HBITMAP hBitmap = MakeDeviceBitmap(hDib, hPalette);
        for (const Place& p : kBlits) {
            BlitDeviceBitmap(hdc, p.x, p.y, p.width ? p.width : bw, p.height ? p.height : bh, hBitmap, 0, 0,
                             SRCCOPY);
        }
        for (const Place& p : kStretches) {
            StretchDeviceBitmap(hdc, p.x, p.y, p.width, p.height, hBitmap, 0, 0, bw, bh, SRCCOPY);
        }
        // The scroll benchmark's drawing: the whole picture, then a band of
        // it (its source rows are counted from the bottom).
        DibToDevice(hdc, 0, 0, bw, bh, hDib, 0, 0, DIB_RGB_COLORS);
        DibToDevice(hdc, 0, 0, bw, 40, hDib, 0, 10, DIB_RGB_COLORS);

        RECT rcScroll, rcClip, rcUpdate;
        SetRect(&rcScroll, 1, 1, 640, 480);
        SetRect(&rcClip, 1, 1, 640, 480);
        ScrollDC(hdc, 2, 2, &rcScroll, &rcClip, 0, &rcUpdate);
        ScrollDC(hdc, -2, -2, &rcScroll, &rcClip, 0, &rcUpdate);

        if (hBitmap) DeleteObject(hBitmap);
        if (hPalette) DeleteObject(hPalette);
        GlobalFree(hDib);
    }
    ReleaseDC(hwnd, hdc);
    return 0;
}
