// Raster operations. A ROP2 combines the pen (or brush) colour P with the
// destination D; for a fixed P every ROP2 is D & and_mask ^ xor_mask, so the
// sixteen codes are one table of how the two masks derive from P, and the
// kernels need no branch per code.
#pragma once

#include <cstdint>
#include <optional>

namespace gdi {

constexpr uint32_t kColourBits = 0x00FFFFFF;  // an XRGB pixel's colour; the top byte stays 0

// A solid paint for the kernels: dst = (dst & and_mask) ^ xor_mask.
struct Paint {
    uint32_t and_mask = 0;
    uint32_t xor_mask = 0;
    bool is_store() const { return and_mask == 0; }               // dst = xor_mask
    bool is_nop() const { return and_mask == kColourBits && xor_mask == 0; }
    uint32_t apply(uint32_t dst) const { return (dst & and_mask) ^ xor_mask; }
    friend bool operator==(const Paint&, const Paint&) = default;
};

namespace detail {
// A mask is base ^ (pixel & pen): 0, the pen, its inverse or all ones.
struct Rop2Terms {
    uint32_t and_base, and_pen, xor_base, xor_pen;
};
extern const Rop2Terms kRop2Terms[16];  // by code - 1 (rop.cpp)
}  // namespace detail

// The paint of ROP2 `code` (1..16) with colour `pixel`; R2_COPYPEN for a
// code out of range (callers validate codes where they are set).
inline Paint make_paint(int rop2, uint32_t pixel) {
    if (rop2 < 1 || rop2 > 16) rop2 = 13;
    const detail::Rop2Terms& t = detail::kRop2Terms[rop2 - 1];
    return {t.and_base ^ (pixel & t.and_pen), t.xor_base ^ (pixel & t.xor_pen)};
}
inline Paint store_paint(uint32_t pixel) { return {0, pixel & kColourBits}; }

// ROP2 straight from its truth table (bit 2*P+D of code-1 is the result):
// the obviously right form the reference path uses.
uint32_t rop2_reference(int rop2, uint32_t pen, uint32_t dst);

// A ternary raster operation straight from its truth table (bit 4P + 2S + D
// of `code` is the result), bit by bit: the reference form, and the
// fallback for operations without a loop of their own.
uint32_t rop3_reference(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dst);

// The ROP2 a ternary raster operation reduces to when it ignores the source,
// as PatBlt needs; nullopt when it uses the source.
std::optional<int> rop3_to_rop2(uint32_t rop3);

}  // namespace gdi
