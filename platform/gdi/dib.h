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
    // system cannot read (size, planes, depth, compression, dimensions).
    // DIB_PAL_COLORS tables are indices into `dc`'s palette (they need a DC).
    static std::optional<DibView> from_info(const BITMAPINFO* info, UINT usage, const DeviceContext* dc);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bits_per_pixel() const { return m_bits; }
    std::size_t stride() const { return m_stride; }  // bytes per row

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
