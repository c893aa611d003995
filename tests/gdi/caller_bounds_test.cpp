// Palette records and bitmap bits in the caller's memory blocks: GDI reads
// and writes only inside the block, whatever count the caller gives.
#include "tests/gdi/dib_builder.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class CallerBounds : public Screen {};

// A LOGPALETTE claiming `claimed` entries, of which `held` lie in its block.
std::vector<uint8_t> palette_record(WORD claimed, std::size_t held) {
    std::vector<uint8_t> bytes(4 + 4 * held);
    const WORD words[2] = {0x300, claimed};
    std::memcpy(bytes.data(), words, sizeof(words));
    for (std::size_t i = 0; i < held; ++i) bytes[4 + 4 * i] = static_cast<uint8_t>(i + 1);  // red i + 1
    return bytes;
}

TEST_F(CallerBounds, CreatePaletteRefusesARecordLongerThanItsBlock) {
    const struct {
        const char* what;
        WORD claimed;
        std::size_t held;
        bool palette;
    } cases[] = {
        {"every entry held", 16, 16, true},
        {"one entry held, one claimed", 1, 1, true},
        {"16 claimed, 8 held", 16, 8, false},
        {"65535 claimed, 1 held", 0xFFFF, 1, false},
        {"no entry held", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GlobalBytes record(palette_record(c.claimed, c.held));
        const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(record.data()));
        EXPECT_EQ(palette != 0, c.palette);
        if (palette != 0) {
            EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), c.claimed);
            PALETTEENTRY last{};
            EXPECT_EQ(GetPaletteEntries(palette, c.claimed - 1, 1, &last), 1u);
            EXPECT_EQ(last.peRed, c.claimed);
            EXPECT_TRUE(DeleteObject(palette));
        }
    }
    // Too short for the two words themselves.
    const GlobalBytes stub(palette_record(1, 1), 3);
    EXPECT_EQ(CreatePalette(reinterpret_cast<const LOGPALETTE*>(stub.data())), 0);
}

TEST_F(CallerBounds, GetPaletteEntriesFillsNoMoreThanTheBlockHolds) {
    const GlobalBytes record(palette_record(16, 16));
    const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(record.data()));
    ASSERT_NE(palette, 0);
    // Room for 3 entries and 2 bytes; 10 are asked for.
    const GlobalBytes out(std::vector<uint8_t>(14, 0xEE));
    auto* entries = reinterpret_cast<PALETTEENTRY*>(const_cast<uint8_t*>(out.data()));
    EXPECT_EQ(GetPaletteEntries(palette, 2, 10, entries), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[i].peRed, 3 + i) << i;
    EXPECT_EQ(out.data()[12], 0xEE);  // the part entry left alone
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(CallerBounds, CreateBitmapReadsOnlyTheRowsInItsBlock) {
    // A 4 x 3 colour bitmap of 16-byte rows; the block holds one row and 8 bytes.
    std::vector<uint8_t> rows(3 * 16);
    for (std::size_t i = 0; i < rows.size(); i += 4) rows[i + 2] = 0xFF;  // red
    const GlobalBytes bits(rows, 16 + 8);
    const HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, bits.data());
    ASSERT_NE(bitmap, 0);
    EXPECT_TRUE(copy_bitmap_to(m_dc, 0, 0, 4, 3, bitmap));
    EXPECT_TRUE(DeleteObject(bitmap));
    Image expected(kWidth, kHeight, kWhite);
    expected.fill_rect(0, 0, 4, 1, 0xFF0000);
    expected.fill_rect(0, 1, 4, 3, kBlack);
    EXPECT_TRUE(images_equal(capture(), expected, "create_bitmap_rows"));
}

}  // namespace
}  // namespace gdi_test
