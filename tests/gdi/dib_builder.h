// Small DIBs made in the test: a header with its colour table and the
// bottom-up, 32-bit padded rows, from a function of (x, y) top-down.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/win16.h"

namespace gdi_test {

struct TestDib {
    int bpp = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> table;     // XRGB of each entry (1, 4 and 8 bits)
    std::vector<uint8_t> info;       // BITMAPINFOHEADER and the colour table
    std::vector<uint8_t> bits;
    std::function<uint32_t(int, int)> value;  // palette index, or XRGB for 24 bits

    const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    BITMAPINFOHEADER* mutable_header() { return reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
    // The XRGB colour of picture pixel (x, y), counted from the top.
    uint32_t colour(int x, int y) const { return bpp == 24 ? value(x, y) : table[value(x, y)]; }
    std::size_t stride() const { return ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4; }
};

inline TestDib make_dib(int bpp, int width, int height, std::vector<uint32_t> table,
                        std::function<uint32_t(int, int)> value) {
    TestDib dib{bpp, width, height, std::move(table), {}, {}, std::move(value)};
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = BI_RGB;
    h.biClrUsed = static_cast<DWORD>(dib.table.size());
    dib.info.resize(sizeof(h) + dib.table.size() * sizeof(RGBQUAD));
    std::memcpy(dib.info.data(), &h, sizeof(h));
    for (std::size_t i = 0; i < dib.table.size(); ++i) {
        const uint32_t c = dib.table[i];
        const RGBQUAD q{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
        std::memcpy(dib.info.data() + sizeof(h) + i * sizeof(RGBQUAD), &q, sizeof(q));
    }
    // Padding bytes are set so that a reader that looks at them shows it.
    dib.bits.assign(dib.stride() * static_cast<std::size_t>(height), 0xA5);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.bits.data() + static_cast<std::size_t>(height - 1 - y) * dib.stride();
        std::memset(row, 0, (static_cast<std::size_t>(width) * bpp + 7) / 8);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = dib.value(x, y);
            switch (bpp) {
            case 24: row[x * 3] = v & 0xFF; row[x * 3 + 1] = (v >> 8) & 0xFF; row[x * 3 + 2] = (v >> 16) & 0xFF; break;
            case 8: row[x] = static_cast<uint8_t>(v); break;
            case 4: row[x / 2] |= static_cast<uint8_t>((x & 1) ? v : v << 4); break;
            case 1: row[x / 8] |= static_cast<uint8_t>(v << (7 - x % 8)); break;
            }
        }
    }
    return dib;
}

// Bytes copied into a locked global memory block, as the program hands a DIB
// over: GDI knows where such a block ends. The block may be made shorter than
// the bytes (they are cut) or longer (the rest is zero).
class GlobalBytes {
public:
    explicit GlobalBytes(const std::vector<uint8_t>& bytes) : GlobalBytes(bytes, bytes.size()) {}
    GlobalBytes(const std::vector<uint8_t>& bytes, std::size_t block_size)
        : m_handle(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(block_size))),
          m_data(static_cast<uint8_t*>(GlobalLock(m_handle))) {
        if (m_data != nullptr) std::memcpy(m_data, bytes.data(), std::min(bytes.size(), block_size));
    }
    GlobalBytes(const GlobalBytes&) = delete;
    GlobalBytes& operator=(const GlobalBytes&) = delete;
    ~GlobalBytes() {
        GlobalUnlock(m_handle);
        GlobalFree(m_handle);
    }
    const uint8_t* data() const { return m_data; }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_data); }

private:
    HGLOBAL m_handle;
    uint8_t* m_data;
};

// Copies a device bitmap to (x, y) through a memory DC made for the copy, as
// the program does; TRUE when BitBlt did.
inline BOOL copy_bitmap_to(HDC dc, int16_t x, int16_t y, int16_t width, int16_t height, HBITMAP bitmap) {
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP old = SelectObject(memory, bitmap);
    const BOOL copied = BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return copied;
}

inline std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A DIB of each depth with distinct colours, for tables of cases.
inline TestDib sample_dib(int bpp, int width, int height) {
    switch (bpp) {
    case 1: return make_dib(1, width, height, {0x102030, 0xF0E0D0}, [](int x, int y) { return (x + 2 * y) % 3 == 0 ? 1u : 0u; });
    case 4: {
        std::vector<uint32_t> table;
        for (uint32_t i = 0; i < 16; ++i) table.push_back(i * 0x0F0D0B + 0x010203);
        return make_dib(4, width, height, table, [](int x, int y) { return static_cast<uint32_t>((x * 3 + y * 5) % 16); });
    }
    case 8: {
        std::vector<uint32_t> table;
        for (uint32_t i = 0; i < 256; ++i) table.push_back((i << 16) | ((255 - i) << 8) | (i * 7 % 256));
        return make_dib(8, width, height, table, [](int x, int y) { return static_cast<uint32_t>((x * 11 + y * 29) % 256); });
    }
    default:
        return make_dib(24, width, height, {}, [](int x, int y) {
            return static_cast<uint32_t>(((x * 37) % 256) << 16 | ((y * 53) % 256) << 8 | ((x * y) % 256));
        });
    }
}

}  // namespace gdi_test
