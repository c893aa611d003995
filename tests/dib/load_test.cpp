// Loading DIB files into a packed DIB: the formats accepted, the layout of
// the block, the files refused, and nothing left behind on any path.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "tests/dib/dib_files.h"

namespace {

using namespace dib_test;

struct Accepted {
    const char* what;
    std::string file;
    uint16_t entries;     // colour-table entries in the block
    uint32_t clr_used;    // biClrUsed in the block
    uint32_t size_image;  // biSizeImage in the block
    std::string bits;     // what the block's image bits start with
};

const std::vector<Accepted>& accepted() {
    static const std::vector<Accepted> cases = {
        // No file header: the info header comes first, the bits follow the table.
        {"info header alone", info_header(4, 1, 8) + colour_table(256, 4) + image(4), 256, 256, 4, image(4)},
        // "BM" with bfOffBits 0: the bits follow the table as well.
        {"bfOffBits 0", file_header(0) + info_header(4, 1, 8) + colour_table(256, 4) + image(4), 256, 256, 4,
         image(4)},
        // bfOffBits counts from the file header; what lies between is skipped.
        {"bfOffBits", file_header(14 + 40 + 80 + 6) + info_header(4, 1, 8, 20) + colour_table(20, 4) + "junk!!" +
                          image(4, 7),
         20, 20, 4, image(4, 7)},
        // 24 bits: no colour table, the bits follow the header; rows of 6 bytes padded to 8.
        {"24 bits", info_header(2, 2, 24) + image(16), 0, 0, 16, image(16)},
        // A core header: 3-byte entries widened, 4 bytes per row of 3 pixels.
        {"core 3x2x8", core_header(3, 2, 8) + colour_table(256, 3) + image(8), 256, 256, 8, image(8)},
        // One pixel at 1 bit still takes a 32-bit word per row.
        {"1 bit, 1 wide", info_header(1, 3, 1) + colour_table(2, 4) + image(12), 2, 2, 12, image(12)},
        // Only biClrUsed's low 16 bits count: 65536 means no table.
        {"biClrUsed 65536", info_header(4, 1, 8, 65536) + image(4), 0, 65536, 4, image(4)},
        // A size whose low 16 bits are 12 is read as a core header through and
        // through: its colour count comes from the core bit count, not from the
        // table bytes where an info header would hold biClrUsed.
        {"core header size 0x1000C", core_header(3, 2, 8, 0x1000C) + colour_table(256, 3) + image(8), 256, 256, 8,
         image(8)},
        // More than 32768 bytes of bits arrive whole, read in pieces.
        {"60000 bytes of bits", info_header(200, 100, 24) + image(60000), 0, 0, 60000, image(60000)},
        // A file that ends inside the image still loads; the byte sum judges it.
        {"ends inside the image", info_header(4, 2, 8, 2) + colour_table(2, 4) + image(5), 2, 2, 8, image(5)},
    };
    return cases;
}

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.what; }

class LoadAccepted : public DibFiles, public ::testing::WithParamInterface<Accepted> {};

TEST_P(LoadAccepted, PacksHeaderTableAndBits) {
    const Accepted& c = GetParam();
    HGLOBAL hDib = load(c.file);
    ASSERT_NE(hDib, 0);
    EXPECT_EQ(GlobalSize(hDib), 40u + 4u * c.entries + c.size_image);

    const BYTE* block = static_cast<const BYTE*>(GlobalLock(hDib));
    ASSERT_NE(block, nullptr);
    BITMAPINFOHEADER bi;
    std::memcpy(&bi, block, sizeof(bi));
    EXPECT_EQ(bi.biSize, 40u);
    EXPECT_EQ(bi.biClrUsed, c.clr_used);
    EXPECT_EQ(bi.biSizeImage, c.size_image);
    EXPECT_EQ(DibColorCount(block), c.entries);
    EXPECT_EQ(DibColorTableSize(block), 4 * c.entries);
    EXPECT_EQ(std::memcmp(block + 40 + 4 * c.entries, c.bits.data(), c.bits.size()), 0);
    GlobalUnlock(hDib);

    BITMAPINFOHEADER copy;
    ASSERT_TRUE(GetDibHeader(hDib, &copy));
    EXPECT_EQ(std::memcmp(&copy, &bi, sizeof(bi)), 0);
    GlobalFree(hDib);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadAccepted, ::testing::ValuesIn(accepted()),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(DibFiles, CoreHeaderBecomesAnInfoHeader) {
    HGLOBAL hDib = load(core_header(3, 2, 8) + colour_table(256, 3) + image(8));
    ASSERT_NE(hDib, 0);
    const BYTE* block = static_cast<const BYTE*>(GlobalLock(hDib));
    BITMAPINFOHEADER bi;
    std::memcpy(&bi, block, sizeof(bi));
    EXPECT_EQ(bi.biWidth, 3);
    EXPECT_EQ(bi.biHeight, 2);
    EXPECT_EQ(bi.biPlanes, 1);
    EXPECT_EQ(bi.biBitCount, 8);
    EXPECT_EQ(bi.biClrImportant, 256u);
    EXPECT_EQ(bi.biCompression, 0u);
    // Every triple (i, i+1, i+2) became the quad (i, i+1, i+2, 0).
    for (int i = 0; i < 256; ++i) {
        const BYTE* quad = block + 40 + 4 * i;
        ASSERT_EQ(quad[0], BYTE(i)) << i;
        ASSERT_EQ(quad[1], BYTE(i + 1)) << i;
        ASSERT_EQ(quad[2], BYTE(i + 2)) << i;
        ASSERT_EQ(quad[3], 0) << i;
    }
    GlobalUnlock(hDib);
    GlobalFree(hDib);
}

TEST_F(DibFiles, InfoTableEntriesAreKeptAsRead) {
    HGLOBAL hDib = load(info_header(4, 1, 8, 3) + colour_table(3, 4) + image(4));
    ASSERT_NE(hDib, 0);
    const BYTE* block = static_cast<const BYTE*>(GlobalLock(hDib));
    EXPECT_EQ(std::memcmp(block + 40, colour_table(3, 4).data(), 12), 0);  // reserved 0xAA kept
    GlobalUnlock(hDib);
    GlobalFree(hDib);
}

struct Refused {
    const char* what;
    std::string file;
};

TEST_F(DibFiles, RefusedFilesGiveNoHandle) {
    const Refused cases[] = {
        // Not a header size of either kind.
        {"header size 108", info_header(4, 1, 8, 0, 0, 108) + colour_table(256, 4) + image(4)},
        // 40 bytes are read from the header's start whatever its kind.
        {"core file under 40 bytes", core_header(1, 1, 1) + colour_table(2, 3) + image(4)},
        // Not even a file header's worth.
        {"six bytes", "BM" + le(0, 4)},
        {"empty file", ""},
        // A table of 16384 entries does not fit the 16-bit table size.
        {"16384 colours", info_header(4, 1, 8, 16384) + image(4)},
        // The drawing reads 2 rows of 4 bytes; the file claims 4.
        {"image size too small", info_header(4, 2, 8, 0, 4) + colour_table(256, 4) + image(8)},
        // The rows need more than 4 GB: the wrapped image size would be too small.
        {"image size past 32 bits", info_header(0x10000000, 0x100, 24) + image(64)},
        // Bytes per row times rows wraps 64 bits to 0: the image size of 4 would pass.
        {"image size past 64 bits", info_header(0x80000000u, 0x80000000u, 32, 0, 4) + image(4)},
        // Header, table and a huge image size would wrap the block size.
        {"block size past 32 bits", info_header(1, 1, 8, 0, 0xFFFFFFF0u) + colour_table(256, 4) + image(4)},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.file), 0);
    }
    EXPECT_EQ(LoadDibFile("C:\\MISSING.DIB"), 0);
}

TEST_F(DibFiles, AFailedAllocationLeavesNothing) {
    const std::string file = info_header(4, 1, 8) + colour_table(256, 4) + image(4);
    for (unsigned nth : {1u, 2u}) {  // the header block, then growing it
        SCOPED_TRACE(nth);
        kernel::fail_allocation(kernel::MemoryKind::Global, nth);
        EXPECT_EQ(load(file), 0);
        kernel::clear_allocation_failures();
    }
}

TEST_F(DibFiles, ReadDibHeaderLeavesTheFileAtTheBits) {
    kernel_test::write_file(program("TEST.DIB"),
                            "pre" + file_header(14 + 40 + 8 + 2) + info_header(1, 1, 1) + colour_table(2, 4) + "xx" +
                                "BITS");
    HFILE hFile = _lopen("C:\\TEST.DIB", OF_READ);
    ASSERT_NE(hFile, HFILE_ERROR);
    _llseek(hFile, 3, 0);  // the DIB starts where the file stands
    HGLOBAL hHeader = ReadDibHeader(hFile);
    ASSERT_NE(hHeader, 0);
    EXPECT_EQ(GlobalSize(hHeader), 48u);
    char bits[4];
    EXPECT_EQ(_lread(hFile, bits, 4), 4);
    EXPECT_EQ(std::string(bits, 4), "BITS");
    GlobalFree(hHeader);
    _lclose(hFile);
}

TEST_F(DibFiles, ReadDibHeaderTakesBfOffBitsFromTheStartWithoutOverflow) {
    // The DIB starts 3 bytes in; its bfOffBits is the largest positive LONG.
    // The sum lies past what a LONG holds: the seek is refused, the header
    // still arrives (the byte sum decides about the bits).
    kernel_test::write_file(program("TEST.DIB"),
                            "pre" + file_header(0x7FFFFFFF) + info_header(1, 1, 1) + colour_table(2, 4) + "BITS");
    HFILE hFile = _lopen("C:\\TEST.DIB", OF_READ);
    ASSERT_NE(hFile, HFILE_ERROR);
    _llseek(hFile, 3, 0);
    HGLOBAL hHeader = ReadDibHeader(hFile);
    ASSERT_NE(hHeader, 0);
    EXPECT_EQ(GlobalSize(hHeader), 48u);
    GlobalFree(hHeader);
    _lclose(hFile);
}

TEST_F(DibFiles, ReadLargeBlockGivesTheCountOnlyWhenAllArrived) {
    const std::string data = image(70000);
    kernel_test::write_file(program("BIG.BIN"), data);
    const struct {
        uint32_t count;
        uint32_t result;
    } cases[] = {
        {32768, 32768},  // one whole piece
        {70000, 70000},  // three pieces, the last one short
        {70001, 0},      // the last piece comes short
        {0, 0},          // nothing asked, nothing read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<BYTE> buffer(c.count + 1);
        HFILE hFile = _lopen("C:\\BIG.BIN", OF_READ);
        ASSERT_NE(hFile, HFILE_ERROR);
        EXPECT_EQ(ReadLargeBlock(hFile, buffer.data(), c.count), c.result);
        if (c.result != 0) {
            EXPECT_EQ(std::memcmp(buffer.data(), data.data(), c.count), 0);
        }
        _lclose(hFile);
    }
}

}  // namespace
