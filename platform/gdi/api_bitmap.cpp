// Memory DCs and the creation of device bitmaps.
#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/caller_memory.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

using namespace gdi;

// Makes and destroys memory DCs and creates device bitmaps, either blank or filled from the
// caller's pixels. The two functions that fill a bitmap take the same path: they check the
// arguments, get a handle from create_bitmap, look the Bitmap up by it and call the display
// driver's put_rows. The driver calls back with a row, a start column and a count, and the
// callback writes that many pixels in the surface's form. The region given to put_rows leaves out
// the rows that the caller's block does not hold.
HDC CreateCompatibleDC(HDC hDC) {
    // A null hDC is accepted; any other is only checked to exist, as nothing of it goes into the
    // new DC.
    if (hDC != 0 && lookup_dc(hDC) == nullptr) return 0;
    return kernel::handle_create(DeviceContext::kKind, std::make_unique<DeviceContext>(DeviceContext::Memory{}));
}

BOOL DeleteDC(HDC hDC) {
    const DeviceContext* dc = lookup_dc(hDC);
    // Window DCs end through ReleaseDC and EndPaint.
    if (dc == nullptr || !dc->is_memory()) return FALSE;
    return kernel::handle_destroy(hDC, DeviceContext::kKind) ? TRUE : FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int16_t nWidth, int16_t nHeight) {
    const DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return 0;
    return create_bitmap(nWidth, nHeight, dc->is_monochrome());
}

HBITMAP CreateBitmap(int16_t nWidth, int16_t nHeight, BYTE nPlanes, BYTE nBitCount, const void* lpBits) {
    if (nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) return 0;
    const HBITMAP handle = create_bitmap(nWidth, nHeight, nBitCount == 1);
    Bitmap* bitmap = kernel::handle_get<Bitmap>(handle);
    // Without lpBits the bitmap is returned as created; a failed creation returns the handle that
    // create_bitmap gave.
    if (bitmap == nullptr || lpBits == nullptr) return handle;
    const Surface& s = bitmap->surface();
    const auto* bytes = static_cast<const uint8_t*>(lpBits);
    // Also the divisor for the rows held: at 4 bytes a row, a block of 10 bytes gives 10 / 4 = 2
    // rows, and the partial third is not read.
    const std::size_t row_bytes = static_cast<std::size_t>(bitmap->width_bytes());
    // Rows past the end of the caller's block stay black.
    const int rows = static_cast<int>(std::min<std::size_t>(caller_bytes(lpBits) / row_bytes, s.height));
    const bool monochrome = bitmap->is_monochrome();
    display_driver().put_rows(s, Region(Rect{0, 0, s.width, rows}), [&](int y, int left, int n, uint32_t* out) {
        const uint8_t* row = bytes + static_cast<std::size_t>(y) * row_bytes;
        for (int x = left; x < left + n; ++x, ++out) {
            // For x = 10, x >> 3 picks byte 1 and the shift is 7 - 2 = 5, so bit 5 of that byte
            // decides the pixel.
            if (monochrome) {
                // Bit 1 is white, the leftmost pixel the top bit.
                *out = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? kColourBits : 0;
            } else {
                uint32_t pixel;
                // Copied bytewise because the caller's block need not be aligned for a uint32_t.
                std::memcpy(&pixel, row + static_cast<std::size_t>(x) * sizeof pixel, sizeof pixel);
                *out = pixel & kColourBits;
            }
        }
    });
    return handle;
}

HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* lpInfoHeader, DWORD dwUsage, const void* lpInitBits,
                       const BITMAPINFO* lpInitInfo, UINT wUsage) {
    const DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || lpInfoHeader == nullptr || caller_bytes(lpInfoHeader) < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER header;
    std::memcpy(&header, lpInfoHeader, sizeof(header));
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight <= 0 ||
        header.biWidth > 0x7FFF || header.biHeight > 0x7FFF) {
        return 0;
    }
    std::optional<DibView> dib;
    // The picture's description is checked before the bitmap exists, so a bad one returns 0
    // without leaving a bitmap behind.
    if (dwUsage & CBM_INIT) {
        if (lpInitBits == nullptr) return 0;
        dib = DibView::from_info(lpInitInfo, wUsage, dc);
        if (!dib) return 0;
    }
    const HBITMAP handle = create_bitmap(static_cast<int>(header.biWidth), static_cast<int>(header.biHeight),
                                         dc->is_monochrome());
    Bitmap* bitmap = kernel::handle_get<Bitmap>(handle);
    if (bitmap == nullptr || !dib) return handle;
    // The picture fills the bitmap from its top-left corner as far as both
    // reach; rows that the caller's block does not hold stay black.
    const Surface& s = bitmap->surface();
    const int width = std::min(s.width, dib->width()), height = std::min(s.height, dib->height());
    const int held = dib->rows_held(lpInitBits);
    const auto* bits = static_cast<const uint8_t*>(lpInitBits);
    const bool monochrome = bitmap->is_monochrome();
    // DIB rows are stored bottom first, so a short block lacks the top ones: with a DIB height of
    // 10 and 8 rows held, the picture starts at row 2.
    const Rect picture{0, std::max(0, dib->height() - held), width, height};
    display_driver().put_rows(s, Region(picture), [&](int y, int left, int n, uint32_t* out) {
        // With a DIB height of 10, y = 9 reads stored row 0 and y = 2 reads stored row 7.
        const std::size_t from_bottom = static_cast<std::size_t>(dib->height() - 1 - y);
        dib->convert(bits + from_bottom * dib->stride(), left, n, out);
        if (monochrome) to_monochrome(out, n);
    });
    return handle;
}
