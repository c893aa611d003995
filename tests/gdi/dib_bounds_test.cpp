// DIBs whose headers claim more than their memory blocks hold: GDI reads
// only what lies in the caller's block, and counts colours as the program does.
#include "tests/gdi/dib_builder.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class DibBounds : public Screen {
protected:
    // Draws `dib` at (0, 0) through SetDIBitsToDevice and at (32, 0) through
    // CreateDIBitmap and a memory DC, as the program does.
    int16_t draw_both_ways(int width, int height, const uint8_t* bits, const BITMAPINFO* info, UINT usage) {
        const int16_t scans = SetDIBitsToDevice(m_dc, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height),
                                                0, 0, 0, static_cast<UINT>(height), bits, info, usage);
        const HBITMAP bitmap = CreateDIBitmap(m_dc, &info->bmiHeader, CBM_INIT, bits, info, usage);
        if (bitmap != 0) {
            copy_bitmap_to(m_dc, 32, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), bitmap);
            DeleteObject(bitmap);
        }
        return scans;
    }
};

std::vector<uint8_t> le32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

TEST_F(DibBounds, TheColourCountIsTheLow16BitsOfBiClrUsed) {
    // A packed DIB as the loader makes it: the table holds as many entries as
    // the low 16 bits of biClrUsed say; pixel values past the table are black.
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 8; ++i) colours.push_back(0x203040 + i * 0x101010);
    const TestDib dib = make_dib(8, 32, 32, colours, [](int x, int y) { return static_cast<uint32_t>((x + y) % 8); });
    const struct {
        DWORD clr_used;
        uint32_t entries;
    } cases[] = {
        {0x10000, 0},     // the low half is 0: no table at all, not 256 entries
        {0x10002, 2},     // two entries
        {0x08000005, 5},  // five
        {8, 8},           // every value has its colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clr_used);
        BITMAPINFOHEADER h = dib.header()->bmiHeader;
        h.biClrUsed = c.clr_used;
        std::vector<uint8_t> header(sizeof(h));
        std::memcpy(header.data(), &h, sizeof(h));
        const std::vector<uint8_t> table(dib.info.begin() + 40, dib.info.begin() + 40 + 4 * c.entries);
        const GlobalBytes block(concat({header, table, dib.bits}));
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_EQ(draw_both_ways(32, 32, block.data() + 40 + 4 * c.entries, block.info(), DIB_RGB_COLORS), 32);
        Image expected(kWidth, kHeight, kWhite);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const uint32_t v = dib.value(x, y);
                expected.at(x, y) = expected.at(32 + x, y) = v < c.entries ? colours[v] : kBlack;
            }
        }
        EXPECT_TRUE(images_equal(capture(), expected, "dib_clr_used_" + std::to_string(c.clr_used)));
    }
}

TEST_F(DibBounds, AHeaderOrTableThatTheBlockDoesNotHoldIsRefused) {
    const TestDib dib = sample_dib(8, 4, 4);  // 256 entries
    const std::vector<uint8_t> header(dib.info.begin(), dib.info.begin() + 40);
    const std::vector<uint8_t> table16(dib.info.begin() + 40, dib.info.begin() + 40 + 16 * 4);
    std::vector<uint8_t> far_table = dib.info;
    std::memcpy(far_table.data(), le32(0x1000C).data(), 4);
    std::vector<uint8_t> core = concat({le32(12), {4, 0, 4, 0, 1, 0, 8, 0}});
    core.resize(12 + 16 * 3, 0x55);
    std::vector<uint8_t> indices = header;
    indices.resize(40 + 16 * 2, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t block;  // bytes in the block
        UINT usage;
    } cases[] = {
        {"a header cut short", header, 20, DIB_RGB_COLORS},
        {"a size field cut short", header, 3, DIB_RGB_COLORS},
        {"256 entries claimed, 16 held", concat({header, table16}), 40 + 16 * 4, DIB_RGB_COLORS},
        {"the table 0x1000C bytes in", far_table, far_table.size(), DIB_RGB_COLORS},
        {"a core header's 256 triples, 16 held", core, core.size(), DIB_RGB_COLORS},
        {"256 palette indices claimed, 16 held", indices, indices.size(), DIB_PAL_COLORS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GlobalBytes block(c.bytes, c.block);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_EQ(SetDIBitsToDevice(m_dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), block.info(), c.usage), 0);
        EXPECT_EQ(HBITMAP(CreateDIBitmap(m_dc, &block.info()->bmiHeader, CBM_INIT, dib.bits.data(), block.info(),
                                         c.usage)),
                  0);
        EXPECT_EQ(capture().count(kWhite), kWidth * kHeight);
    }
    // The bitmap's own header (not the colour description) cut short.
    const GlobalBytes short_header(header, 24);
    EXPECT_EQ(HBITMAP(CreateDIBitmap(m_dc, &short_header.info()->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS)), 0);
}

TEST_F(DibBounds, OnlyTheRowsInTheBitsBlockAreRead) {
    // An 8 x 6 picture of 24-byte rows; the bits block holds fewer rows than
    // the call offers, the last of them cut.
    const TestDib dib = sample_dib(24, 8, 6);
    const struct {
        const char* what;
        UINT start, count;
        std::size_t rows_held;
        int scans;
        int first_row, last_row;  // top-down picture rows drawn, inclusive
    } cases[] = {
        {"the bottom three of six", 0, 6, 3, 3, 3, 5},
        {"scans 2 and 3 of 2 to 5", 2, 4, 2, 2, 2, 3},
        {"not one whole row", 0, 6, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> rows(dib.bits.begin() + c.start * dib.stride(), dib.bits.end());
        const GlobalBytes bits(rows, c.rows_held * dib.stride() + 5);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        EXPECT_EQ(SetDIBitsToDevice(m_dc, 1, 1, 8, 6, 0, 0, c.start, c.count, bits.data(), dib.header(),
                                    DIB_RGB_COLORS),
                  c.scans);
        Image expected(kWidth, kHeight, kWhite);
        for (int y = c.first_row; y <= c.last_row; ++y) {
            for (int x = 0; x < 8; ++x) expected.at(1 + x, 1 + y) = dib.colour(x, y);
        }
        EXPECT_TRUE(images_equal(capture(), expected, std::string("dib_rows_") + std::to_string(c.rows_held)));
    }
    // CreateDIBitmap: the rows the block lacks stay black.
    const GlobalBytes bits(dib.bits, 3 * dib.stride() + 5);
    PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
    const HBITMAP bitmap = CreateDIBitmap(m_dc, &dib.header()->bmiHeader, CBM_INIT, bits.data(), dib.header(),
                                          DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0);
    EXPECT_TRUE(copy_bitmap_to(m_dc, 1, 1, 8, 6, bitmap));
    EXPECT_TRUE(DeleteObject(bitmap));
    Image expected(kWidth, kHeight, kWhite);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) expected.at(1 + x, 1 + y) = y < 3 ? kBlack : dib.colour(x, y);
    }
    EXPECT_TRUE(images_equal(capture(), expected, "dib_bitmap_rows"));
}

}  // namespace
}  // namespace gdi_test
