// The ROP2 masks agree with the truth tables, and PatBlt's ROP3 codes
// reduce to the ROP2 they mean.
#include "platform/gdi/rop.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/api/gdi.h"

namespace {

// R2_BLACK to R2_WHITE are the consecutive values 1 to 16, so the loop reaches each binary raster
// operation. The fixed seed makes a failing pair come back on the next run.
TEST(Rop, MasksAgreeWithTheTruthTableForEveryCode) {
    std::mt19937 rng(7);
    for (int code = R2_BLACK; code <= R2_WHITE; ++code) {
        for (int i = 0; i < 200; ++i) {
            const uint32_t pen = rng() & gdi::kColourBits, dst = rng() & gdi::kColourBits;
            ASSERT_EQ(gdi::make_paint(code, pen).apply(dst), gdi::rop2_reference(code, pen, dst)) << "code " << code;
        }
    }
}

TEST(Rop, TheCodesMeanWhatTheirNamesSay) {
    // The low bytes 0xCC and 0x0F contain all four pairings of a pen bit with a destination bit,
    // so no two codes can give the same result. For example, p & d is 0x00000C and p ^ d is
    // 0x0AFAC3.
    const uint32_t p = 0x00F0CC, d = 0x0A0A0F, m = gdi::kColourBits;
    const std::pair<int, uint32_t> cases[] = {
        {R2_BLACK, 0},           {R2_WHITE, m},           {R2_COPYPEN, p},         {R2_NOTCOPYPEN, ~p & m},
        {R2_NOP, d},             {R2_NOT, ~d & m},        {R2_XORPEN, p ^ d},      {R2_NOTXORPEN, ~(p ^ d) & m},
        {R2_MASKPEN, p & d},     {R2_MERGEPEN, p | d},    {R2_NOTMASKPEN, ~(p & d) & m},
        {R2_NOTMERGEPEN, ~(p | d) & m}, {R2_MASKNOTPEN, ~p & d}, {R2_MASKPENNOT, p & ~d & m},
        {R2_MERGENOTPEN, (~p | d) & m}, {R2_MERGEPENNOT, (p | ~d) & m},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(gdi::rop2_reference(code, p, d), expected) << code;
    EXPECT_TRUE(gdi::make_paint(R2_COPYPEN, p).is_store());
    EXPECT_TRUE(gdi::make_paint(R2_NOP, p).is_nop());
}

TEST(Rop, PatBltCodesReduceToRop2AndSourceCodesDoNot) {
    const std::pair<uint32_t, int> cases[] = {
        {PATCOPY, R2_COPYPEN}, {PATINVERT, R2_XORPEN}, {DSTINVERT, R2_NOT},
        {BLACKNESS, R2_BLACK}, {WHITENESS, R2_WHITE},
    };
    for (auto [rop3, rop2] : cases) EXPECT_EQ(gdi::rop3_to_rop2(rop3), rop2) << std::hex << rop3;
    // A ROP3 code keeps its truth table in bits 16 to 23. The table 0xCC changes with the source
    // bit, so no mix of pen and destination can replace it, and the optional must be empty.
    EXPECT_FALSE(gdi::rop3_to_rop2(0x00CC0020).has_value());  // SRCCOPY
    EXPECT_FALSE(gdi::rop3_to_rop2(0x00660046).has_value());  // SRCINVERT
}

}  // namespace
