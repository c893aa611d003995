// Decoding a DIB from fuzz input.
#include "fuzz/fuzzed_dib.h"

#include <algorithm>
#include <cstring>

namespace fuzz {
namespace {

// Turns fuzz bytes into a DIB header with its colour table, and then into image bits. The tables
// below repeat ordinary values, so that odd ones come up less often. read() has to run before
// bits(), which sizes the rows from the width, height and bit count that read() kept. Both take
// from the same reader, so the order of reads decides what each input byte means.
constexpr WORD kBitCounts[] = {1, 4, 8, 24, 1, 4, 8, 24, 0, 2, 16, 32};
constexpr WORD kPlanes[] = {1, 1, 1, 1, 1, 1, 0, 2};
constexpr DWORD kCompressions[] = {BI_RGB, BI_RGB, BI_RGB, BI_RGB, 1, 2};
constexpr DWORD kColoursUsed[] = {0, 0, 0, 1, 2, 15, 16, 200, 255, 256, 257, 0x3FFF, 0x10000};
constexpr UINT kUsages[] = {DIB_RGB_COLORS, DIB_RGB_COLORS, DIB_RGB_COLORS, DIB_PAL_COLORS, 2};

enum class HeaderKind { Info, Core, LongInfo };
constexpr HeaderKind kHeaderKinds[] = {HeaderKind::Info, HeaderKind::Info, HeaderKind::Info, HeaderKind::Core,
                                       HeaderKind::LongInfo};

}  // namespace

void FuzzedDib::read(InputReader& in) {
    const HeaderKind kind = in.pick(kHeaderKinds);
    m_width = in.pick(kFuzzSizes);
    m_height = in.pick(kFuzzSizes);
    m_bit_count = in.pick(kBitCounts);
    const WORD planes = in.pick(kPlanes);
    m_usage = in.pick(kUsages);

    // The colour table holds as many entries as the header declares:
    // biClrUsed when it is not 0, else one per value of a pixel of 8 bits
    // or fewer.
    std::size_t header_size = sizeof(BITMAPINFOHEADER);
    DWORD colours_used = 0;
    if (kind == HeaderKind::Core) {
        header_size = sizeof(BITMAPCOREHEADER);
        // A core header's sizes are unsigned 16-bit, so -1 becomes 65535 here and bits() works
        // with the size the header declares.
        m_width = static_cast<uint16_t>(m_width);
        m_height = static_cast<uint16_t>(m_height);
    } else {
        if (kind == HeaderKind::LongInfo) header_size += in.byte() % 64 + 1;
        colours_used = in.pick(kColoursUsed);
    }
    std::size_t entries = colours_used;
    // A bit count of 4 gives 16 entries and 0 gives one; above 8 bits there is no table unless
    // biClrUsed asks for one.
    if (entries == 0 && m_bit_count <= 8) entries = std::size_t{1} << m_bit_count;
    const std::size_t entry_size = m_usage == DIB_PAL_COLORS ? sizeof(WORD)
                                   : kind == HeaderKind::Core ? sizeof(RGBTRIPLE)
                                                              : sizeof(RGBQUAD);
    m_info.reset(header_size + entries * entry_size);

    if (kind == HeaderKind::Core) {
        BITMAPCOREHEADER bc{};
        bc.bcSize = sizeof(BITMAPCOREHEADER);
        bc.bcWidth = static_cast<WORD>(m_width);
        bc.bcHeight = static_cast<WORD>(m_height);
        bc.bcPlanes = planes;
        bc.bcBitCount = static_cast<WORD>(m_bit_count);
        std::memcpy(m_info.data(), &bc, sizeof(bc));
    } else {
        BITMAPINFOHEADER bi{};
        bi.biSize = static_cast<DWORD>(header_size);
        bi.biWidth = m_width;
        bi.biHeight = m_height;
        bi.biPlanes = planes;
        bi.biBitCount = static_cast<WORD>(m_bit_count);
        bi.biCompression = in.pick(kCompressions);
        bi.biClrUsed = colours_used;
        std::memcpy(m_info.data(), &bi, sizeof(bi));
    }
    // In a long header the 1 to 64 bytes after the first 40 keep the zeros from reset().
    in.fill(m_info.data() + header_size, entries * entry_size);
    m_header.reset(sizeof(BITMAPINFOHEADER));
    // The block can be shorter than 40 bytes: a 1-bit core header with two RGB triples has 18, and
    // the rest stays zero.
    std::memcpy(m_header.data(), m_info.data(), std::min(m_header.size(), m_info.size()));
}

const void* FuzzedDib::bits(InputReader& in, long rows) {
    // The height itself may be negative, which counts as no rows below.
    if (rows < 0) rows = m_height;
    // Rows of a depth this system might read are as long as the width
    // needs; for the others any block will do, since none may be read.
    std::size_t stride = 0;
    if (m_width > 0 && (m_bit_count == 1 || m_bit_count == 4 || m_bit_count == 8 || m_bit_count == 16 ||
                        m_bit_count == 24 || m_bit_count == 32)) {
        // Rows are padded to 4 bytes: 17 pixels of 24 bits are 408 bits, so 52 bytes.
        stride = ((static_cast<std::size_t>(m_width) * m_bit_count + 31) / 32) * 4;
    }
    std::size_t size = stride * static_cast<std::size_t>(rows > 0 ? rows : 0);
    if (size > kMaxBitsBytes) return nullptr;
    // One byte keeps the result distinct from the nullptr that means too large.
    if (size == 0) size = 1;
    m_bits.reset(size);
    in.fill(m_bits.data(), size);
    return m_bits.data();
}

}  // namespace fuzz
