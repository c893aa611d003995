// The byte-sum check, the shipped test bitmap, and the palette made from a
// DIB's colour table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/dib/dib_files.h"

namespace {

using namespace dib_test;

TEST(DibByteSum, SignedBytesWrapAt16Bits) {
    const struct {
        std::string bytes;
        WORD sum;
    } cases[] = {
        {"", 0},                               // no bytes
        {std::string(10, '\0'), 0},            // all zero
        {std::string(2, '\x80'), 0xFF00},      // 0x80 counts as -128
        {std::string(3, '\xFF'), 0xFFFD},      // 0xFF counts as -1
        {std::string(300, '\x7F'), 0x94D4},    // 300 x 127 wraps at 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(DibByteSum(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size()), c.sum);
    }
}

TEST_F(DibFiles, CheckTestBitmapSumsTheImageBitsOnly) {
    // Same bits under different headers and tables: both pass the same sum.
    const std::string bits = std::string(2, '\x80') + std::string(2, '\x01');
    HGLOBAL a = load(info_header(4, 1, 8, 2) + colour_table(2, 4) + bits);
    HGLOBAL b = load(file_header(0) + info_header(2, 1, 16) + bits);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    for (HGLOBAL hDib : {a, b}) {
        EXPECT_TRUE(CheckTestBitmap(hDib, 0xFF02));
        EXPECT_FALSE(CheckTestBitmap(hDib, 0xFF00));
        GlobalFree(hDib);
    }
    EXPECT_FALSE(CheckTestBitmap(0, 0));
}

TEST_F(DibFiles, TheShippedTestBitmapPassesItsCheck) {
    const char* bin = std::getenv("VISTRUM_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    std::filesystem::copy_file(std::filesystem::path(bin) / "VISTRUM.DIB", program("VISTRUM.DIB"));
    HGLOBAL hDib = LoadDibFile("C:\\VISTRUM.DIB");
    ASSERT_NE(hDib, 0);
    EXPECT_TRUE(CheckTestBitmap(hDib, TestBitmapSum));
    BITMAPINFOHEADER bi;
    ASSERT_TRUE(GetDibHeader(hDib, &bi));
    EXPECT_EQ(bi.biWidth, 100);
    EXPECT_EQ(bi.biHeight, 80);
    EXPECT_EQ(bi.biBitCount, 8);
    EXPECT_EQ(bi.biClrUsed, 256u);
    GlobalFree(hDib);
}

// A packed DIB in memory: header and table, no bits needed for a palette.
std::vector<BYTE> packed(uint16_t bits, int entries) {
    const std::string bytes = info_header(1, 1, bits, 0) + colour_table(entries, 4);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

std::vector<PALETTEENTRY> entries_of(HPALETTE hPalette, UINT count) {
    std::vector<PALETTEENTRY> out(count + 1);
    EXPECT_EQ(GetPaletteEntries(hPalette, 0, count + 1, out.data()), count);
    out.resize(count);
    return out;
}

TEST(PaletteFromHeader, TakesTheColourTable) {
    const std::vector<BYTE> dib = packed(8, 256);
    HPALETTE hPalette = PaletteFromHeader(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()));
    ASSERT_NE(hPalette, 0);
    const std::vector<PALETTEENTRY> pal = entries_of(hPalette, 256);
    for (int i = 0; i < 256; ++i) {  // the table holds blue i, green i + 1, red i + 2
        ASSERT_EQ(pal[i].peRed, BYTE(i + 2)) << i;
        ASSERT_EQ(pal[i].peGreen, BYTE(i + 1)) << i;
        ASSERT_EQ(pal[i].peBlue, BYTE(i)) << i;
        ASSERT_EQ(pal[i].peFlags, 0) << i;
    }
    DeleteObject(hPalette);
}

TEST(PaletteFromHeader, TwentyFourBitsGetTheColourCube) {
    const std::vector<BYTE> dib = packed(24, 0);
    HPALETTE hPalette = PaletteFromHeader(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()));
    ASSERT_NE(hPalette, 0);
    const std::vector<PALETTEENTRY> pal = entries_of(hPalette, 256);
    const struct {
        int index;
        BYTE r, g, b;
    } cases[] = {
        {0, 0, 0, 0},         // the first entry is black
        {37, 36, 36, 85},     // red level 1, green level 1, blue level 1
        {110, 109, 109, 170},  // red level 3, green level 3, blue level 2
        {255, 255, 255, 255},  // the last entry is white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pal[c.index].peRed, c.r);
        EXPECT_EQ(pal[c.index].peGreen, c.g);
        EXPECT_EQ(pal[c.index].peBlue, c.b);
    }
    DeleteObject(hPalette);
}

TEST(PaletteFromHeader, ATableTooLargeForTheRecordGivesNoPalette) {
    // The scratch record is (entries + 2) x 4 bytes: from 16382 entries on it
    // does not fit 16 bits, and the local heap holds less still.
    const struct {
        WORD entries;
        bool palette;
    } cases[] = {
        {16383, false},  // 65540 bytes: would wrap to 4
        {16382, false},  // 65536 bytes: would wrap to 0
        {16379, false},  // 65524 bytes: fits 16 bits, not the 65520-byte local heap
        {4096, true},    // 16392 bytes: a palette
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        const std::string dib = info_header(1, 1, 8, c.entries) + colour_table(c.entries, 4);
        const HPALETTE hPalette = PaletteFromHeader(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()));
        EXPECT_EQ(hPalette != 0, c.palette);
        if (hPalette) {
            EXPECT_EQ(GetPaletteEntries(hPalette, 0, 0, nullptr), c.entries);
            DeleteObject(hPalette);
        }
    }
    EXPECT_EQ(kernel::local_heap_used(), 0u);
}

TEST(PaletteFromHeader, NoPaletteWithoutTableOrForOtherHeaders) {
    const std::string core = core_header(1, 1, 8) + colour_table(256, 4);
    const struct {
        const char* what;
        std::string header;
    } cases[] = {
        {"16 bits", info_header(1, 1, 16)},
        {"32 bits", info_header(1, 1, 32)},
        {"a core header", core},
        {"header size 108", info_header(1, 1, 8, 0, 0, 108) + colour_table(256, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PaletteFromHeader(reinterpret_cast<const BITMAPINFOHEADER*>(c.header.data())), 0);
    }
    EXPECT_EQ(PaletteFromHeader(nullptr), 0);
    EXPECT_EQ(PaletteFromDib(0), 0);
}

}  // namespace
