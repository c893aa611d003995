// Device-independent bitmaps as the program hands them over: a header
// (BITMAPINFOHEADER or BITMAPCOREHEADER), a colour table and rows of 1, 4,
// 8 or 24 bits per pixel, bottom-up, each padded to 32 bits. DibView reads
// them and converts rows to XRGB pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/api/gdi.h"

namespace gdi {

class DeviceContext;

class DibView {
public:
    // The view of a header with its colour table; nullopt for a header this
    // system cannot read (size, planes, depth, compression, dimensions) and
    // for a header or table that lies past the end of the caller's memory
    // block. DIB_PAL_COLORS tables are indices into `dc`'s palette (they need
    // a DC).
    //
    // The table of an info header holds the low 16 bits of biClrUsed entries
    // (2^bits when biClrUsed is 0), as the 16-bit colour count of the program
    // that loaded it says; of those the first 2^bits are read. A core header's
    // table holds 2^bits entries.
    static std::optional<DibView> from_info(const BITMAPINFO* info, UINT usage, const DeviceContext* dc);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bits_per_pixel() const { return m_bits; }
    std::size_t stride() const { return m_stride; }  // bytes per row

    // The whole rows that the caller's memory holds from `bits` on.
    int rows_held(const void* bits) const;

    // Pixels x0 .. x0+n-1 (inside the width) of the row that starts at `row`.
    void convert(const uint8_t* row, int x0, int n, uint32_t* out) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    std::size_t m_stride = 0;
    std::array<uint32_t, 256> m_colours{};  // entries past the table are black
};

}  // namespace gdi
