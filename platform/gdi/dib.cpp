// Reading DIB headers and colour tables, and the row converters.
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/caller_memory.h"
#include "platform/gdi/dc.h"

namespace gdi {

namespace {

// Turns a caller's DIB header and colour table into a DibView, and its rows into XRGB pixels.
// from_info() checks each size against the caller's memory block before reading, and resolves the
// colour table once, so convert() needs neither the DC nor the usage. convert() checks no bounds:
// its caller must keep to the rows that rows_held() reports and to the width.
constexpr uint32_t xrgb(BYTE red, BYTE green, BYTE blue) {
    return (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
}

// memcpy, because the caller's data may have any alignment; T must be trivially copyable.
template <class T>
T read_at(const uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

}  // namespace

std::optional<DibView> DibView::from_info(const BITMAPINFO* info, UINT usage, const DeviceContext* dc) {
    if (info == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return std::nullopt;
    if (usage == DIB_PAL_COLORS && dc == nullptr) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(info);
    const std::size_t held = caller_bytes(info);
    if (held < sizeof(DWORD)) return std::nullopt;
    const DWORD size = read_at<DWORD>(bytes);
    DibView view;
    int planes = 0;
    std::size_t table_entries = 0;
    std::size_t entry_size = 0;
    if (size == sizeof(BITMAPCOREHEADER)) {
        if (held < sizeof(BITMAPCOREHEADER)) return std::nullopt;
        const auto core = read_at<BITMAPCOREHEADER>(bytes);
        view.m_width = core.bcWidth;
        view.m_height = core.bcHeight;
        planes = core.bcPlanes;
        view.m_bits = core.bcBitCount;
        // The depth is validated only further down; the limit of 8 keeps the shift small until
        // then.
        table_entries = view.m_bits <= 8 ? (std::size_t{1} << view.m_bits) : 0;
        entry_size = sizeof(RGBTRIPLE);
    } else if (size >= sizeof(BITMAPINFOHEADER)) {
        if (held < sizeof(BITMAPINFOHEADER)) return std::nullopt;
        const auto header = read_at<BITMAPINFOHEADER>(bytes);
        // Top-down DIBs (negative height) and compressed ones are not read.
        if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight <= 0 ||
            header.biWidth > 0x7FFF || header.biHeight > 0x7FFF) {
            return std::nullopt;
        }
        view.m_width = static_cast<int>(header.biWidth);
        view.m_height = static_cast<int>(header.biHeight);
        planes = header.biPlanes;
        view.m_bits = header.biBitCount;
        if (view.m_bits <= 8) {
            const std::size_t full = std::size_t{1} << view.m_bits;
            // With 8 bits, a biClrUsed of 0x10010 gives 16 entries, and 300 is cut to 256, the
            // size of m_colours.
            const std::size_t count = header.biClrUsed == 0 ? full : LOWORD(header.biClrUsed);
            table_entries = std::min(count, full);
        }
        entry_size = sizeof(RGBQUAD);
    } else {
        return std::nullopt;
    }
    const int b = view.m_bits;
    if (planes != 1 || (b != 1 && b != 4 && b != 8 && b != 24) || view.m_width <= 0 || view.m_height <= 0) {
        return std::nullopt;
    }
    // Rounds the row's bits up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, so 8
    // units or 32 bytes.
    view.m_stride = ((static_cast<std::size_t>(view.m_width) * b + 31) / 32) * 4;

    // The table follows the header; all of what is read must lie in the block.
    if (usage == DIB_PAL_COLORS) entry_size = sizeof(WORD);
    // size is compared first so that held - size cannot wrap below zero.
    if (size > held || table_entries * entry_size > held - size) return std::nullopt;
    const uint8_t* table = bytes + size;
    for (std::size_t i = 0; i < table_entries; ++i) {
        const uint8_t* e = table + i * entry_size;
        if (usage == DIB_PAL_COLORS) {
            // The colour is stored, not the index, so a later palette change does not reach this
            // view.
            view.m_colours[i] = dc->resolve(PALETTEINDEX(read_at<WORD>(e)));
        } else {
            view.m_colours[i] = xrgb(e[2], e[1], e[0]);  // blue, green, red (, reserved)
        }
    }
    return view;
}

int DibView::rows_held(const void* bits) const {
    // Needs a view from from_info(), whose stride is at least 4. With a stride of 32, 100 bytes
    // hold 3 rows; the cap at m_height also keeps the cast in range.
    return static_cast<int>(std::min<std::size_t>(caller_bytes(bits) / m_stride, static_cast<std::size_t>(m_height)));
}

void DibView::convert(const uint8_t* row, int x0, int n, uint32_t* out) const {
    switch (m_bits) {
    case 24: {
        const uint8_t* p = row + static_cast<std::size_t>(x0) * 3;
        for (int i = 0; i < n; ++i, p += 3) out[i] = xrgb(p[2], p[1], p[0]);
        return;
    }
    case 8:
        // A byte cannot index past the 256 entries, whatever the table's length.
        for (int i = 0; i < n; ++i) out[i] = m_colours[row[x0 + i]];
        return;
    case 4:
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            const uint8_t byte = row[x >> 1];
            // The high nibble is the left pixel: x = 3 takes the low nibble of byte 1.
            out[i] = m_colours[(x & 1) ? (byte & 0x0F) : (byte >> 4)];
        }
        return;
    case 1:
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            // The top bit is the leftmost pixel: x = 10 takes byte 1 shifted right by 5.
            out[i] = m_colours[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
        return;
    default:
        return;
    }
}

}  // namespace gdi
