// The ROP2 table and the ROP3 reduction.
#include "platform/gdi/rop.h"

#include <array>

namespace gdi {
namespace detail {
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

// A term as base ^ (P & pen): Zero 0, Pen P, NotPen ~P, One all ones.
constexpr uint32_t base_of(Term t) { return t == Term::NotPen || t == Term::One ? kColourBits : 0; }
constexpr uint32_t pen_of(Term t) { return t == Term::Pen || t == Term::NotPen ? kColourBits : 0; }

constexpr Rop2Terms terms_of(const Rop2Masks& m) {
    return {base_of(m.and_term), pen_of(m.and_term), base_of(m.xor_term), pen_of(m.xor_term)};
}

}  // namespace

const Rop2Terms kRop2Terms[16] = {
    terms_of(kRop2Table[0]),  terms_of(kRop2Table[1]),  terms_of(kRop2Table[2]),  terms_of(kRop2Table[3]),
    terms_of(kRop2Table[4]),  terms_of(kRop2Table[5]),  terms_of(kRop2Table[6]),  terms_of(kRop2Table[7]),
    terms_of(kRop2Table[8]),  terms_of(kRop2Table[9]),  terms_of(kRop2Table[10]), terms_of(kRop2Table[11]),
    terms_of(kRop2Table[12]), terms_of(kRop2Table[13]), terms_of(kRop2Table[14]), terms_of(kRop2Table[15]),
};

}  // namespace detail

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
