// Raster operations as X GC functions. A GC function is the truth table of
// (source, destination) as a ROP2 is of (pen, destination), with its bits
// in the other order: GXcopy is 0011 where R2_COPYPEN's table is 1100. On
// a true-colour visual a pixel's bits are its colour's, so a function gives
// exactly the ROP2's result (plane by plane, as GDI's masks do).
#pragma once

#include <cstdint>

namespace x11drv {

constexpr int reverse_4_bits(unsigned t) {
    return static_cast<int>(((t & 1) << 3) | ((t & 2) << 1) | ((t & 4) >> 1) | ((t & 8) >> 3));
}

// The function of ROP2 `rop2` (1..16; R2_COPYPEN for anything else).
constexpr int x_function_of_rop2(int rop2) {
    if (rop2 < 1 || rop2 > 16) rop2 = 13;
    return reverse_4_bits(static_cast<unsigned>(rop2 - 1));
}

// A ternary ROP with a solid pattern is a function of (source, destination)
// on each plane, one where the pattern's bit is set and one where it is clear.
struct Rop3Functions {
    int pattern_set;
    int pattern_clear;
};
constexpr Rop3Functions x_functions_of_rop3(uint8_t code) {
    return {reverse_4_bits(code >> 4), reverse_4_bits(code & 0x0F)};
}

}  // namespace x11drv
