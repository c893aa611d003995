// The ROP2 table and the ROP3 reduction.
#include "platform/gdi/rop.h"

#include <array>

namespace gdi {
namespace {

// How a mask derives from the pen colour P.
enum class Term : uint8_t { Zero, Pen, NotPen, One };

struct Rop2Masks {
    Term and_term;
    Term xor_term;
};

// Indexed by code - 1 (R2_BLACK .. R2_WHITE).
constexpr std::array<Rop2Masks, 16> kRop2Table = {{
    {Term::Zero, Term::Zero},      // R2_BLACK        0
    {Term::NotPen, Term::NotPen},  // R2_NOTMERGEPEN  ~(P | D)
    {Term::NotPen, Term::Zero},    // R2_MASKNOTPEN   ~P & D
    {Term::Zero, Term::NotPen},    // R2_NOTCOPYPEN   ~P
    {Term::Pen, Term::Pen},        // R2_MASKPENNOT   P & ~D
    {Term::One, Term::One},        // R2_NOT          ~D
    {Term::One, Term::Pen},        // R2_XORPEN       P ^ D
    {Term::Pen, Term::One},        // R2_NOTMASKPEN   ~(P & D)
    {Term::Pen, Term::Zero},       // R2_MASKPEN      P & D
    {Term::One, Term::NotPen},     // R2_NOTXORPEN    ~(P ^ D)
    {Term::One, Term::Zero},       // R2_NOP          D
    {Term::Pen, Term::NotPen},     // R2_MERGENOTPEN  ~P | D
    {Term::Zero, Term::Pen},       // R2_COPYPEN      P
    {Term::NotPen, Term::One},     // R2_MERGEPENNOT  P | ~D
    {Term::NotPen, Term::Pen},     // R2_MERGEPEN     P | D
    {Term::Zero, Term::One},       // R2_WHITE        1
}};

uint32_t term_value(Term term, uint32_t pen) {
    switch (term) {
    case Term::Zero: return 0;
    case Term::Pen: return pen & kColourBits;
    case Term::NotPen: return ~pen & kColourBits;
    case Term::One: return kColourBits;
    }
    return 0;
}

}  // namespace

Paint make_paint(int rop2, uint32_t pixel) {
    if (rop2 < 1 || rop2 > 16) rop2 = 13;
    const Rop2Masks& masks = kRop2Table[static_cast<std::size_t>(rop2 - 1)];
    return {term_value(masks.and_term, pixel), term_value(masks.xor_term, pixel)};
}

uint32_t rop2_reference(int rop2, uint32_t pen, uint32_t dst) {
    const unsigned table = static_cast<unsigned>(rop2 - 1);
    uint32_t result = 0;
    if (table & 8) result |= pen & dst;
    if (table & 4) result |= pen & ~dst;
    if (table & 2) result |= ~pen & dst;
    if (table & 1) result |= ~pen & ~dst;
    return result & kColourBits;
}

uint32_t rop3_reference(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dst) {
    // The union of the operation's minterms.
    uint32_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((code >> bit) & 1) {
            result |= ((bit & 4) ? pattern : ~pattern) & ((bit & 2) ? source : ~source) & ((bit & 1) ? dst : ~dst);
        }
    }
    return result & kColourBits;
}

std::optional<int> rop3_to_rop2(uint32_t rop3) {
    // Bit 4P + 2S + D of the operation's high byte is its result.
    const unsigned table = (rop3 >> 16) & 0xFF;
    unsigned rop2_table = 0;
    for (unsigned p = 0; p < 2; ++p) {
        for (unsigned d = 0; d < 2; ++d) {
            const unsigned without_source = (table >> (4 * p + d)) & 1;
            const unsigned with_source = (table >> (4 * p + 2 + d)) & 1;
            if (without_source != with_source) return std::nullopt;
            rop2_table |= without_source << (2 * p + d);
        }
    }
    return static_cast<int>(rop2_table) + 1;
}

}  // namespace gdi
