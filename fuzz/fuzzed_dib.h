// A device-independent bitmap decoded from fuzz input: a header of any kind
// and size (an info header, a core header, or an info header followed by
// more bytes), the colour table the header declares and the rows of image
// bits, each in a block of exactly the size the header promises, so that a
// GDI call reading past what it was given is caught.
#pragma once

#include <cstdint>
#include <memory>

#include "fuzz/input_reader.h"
#include "platform/win16.h"

namespace fuzz {

// A heap block of exactly `size` bytes (a vector may hold more than its
// size, which would hide a read past the end from AddressSanitizer).
class ExactBlock {
public:
    void reset(std::size_t size) {
        m_bytes.reset(new uint8_t[size]());
        m_size = size;
    }
    uint8_t* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    std::size_t m_size = 0;
};

class FuzzedDib {
public:
    // Reads the header's fields and the colour table from the input.
    void read(InputReader& in);

    // The header with its colour table, as the bits' description.
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_info.data()); }
    // A BITMAPINFOHEADER of its own (the argument that CreateDIBitmap reads
    // 40 bytes of): the first 40 bytes of the header and what follows it,
    // so that a core header shows its size of 12 there.
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(m_header.data()); }
    UINT usage() const { return m_usage; }
    int height() const { return m_height; }

    // The bits of `rows` rows read from the input (rows < 0: the header's
    // height), in a block of at least one byte; nullptr when they would take
    // more than kMaxBitsBytes.
    const void* bits(InputReader& in, long rows);

    static constexpr std::size_t kMaxBitsBytes = std::size_t{8} << 20;

private:
    ExactBlock m_info;    // the header and the colour table, nothing more
    ExactBlock m_header;  // sizeof(BITMAPINFOHEADER) bytes
    ExactBlock m_bits;  // exactly the rows asked for
    UINT m_usage = DIB_RGB_COLORS;
    long m_width = 0;
    long m_height = 0;
    int m_bit_count = 0;
};

// Sizes of bitmaps and extents: small ones, the edges of 16 bits, and
// nothing so large that a valid bitmap of it would take more than a few
// dozen megabytes.
inline constexpr int16_t kFuzzSizes[] = {0,   1,   2,   3,   7,   8,    15,    16,    17,     31,
                                         32,  33,  64,  100, 255, 256,  -1,    -2,    -32768, 32767};

}  // namespace fuzz
