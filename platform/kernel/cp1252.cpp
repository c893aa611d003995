// Windows-1252 tables: the 32 characters of 0x80-0x9F that differ from
// Latin-1, and the lower-case table built once from the rules of the header.
#include "platform/kernel/cp1252.h"

#include <array>
#include <cstdint>

namespace kernel {
namespace {

// Unicode of bytes 0x80-0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80-0x9F the byte is its own code point: 0xE4 gives U+00E4, while 0x80 goes through the
// table to U+20AC.
char32_t to_unicode(unsigned char c) {
    return (c >= 0x80 && c < 0xA0) ? kHighControls[c - 0x80] : c;
}

// The inverse of to_unicode. The C1 controls that stand for undefined bytes are found by the table
// search too, so every byte survives a round trip.
std::optional<unsigned char> from_unicode(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Three bytes are enough because no code point from to_unicode exceeds 0xFFFF. U+20AC becomes E2
// 82 AC.
void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Starts from the identity, so a byte that no later rule touches folds to itself.
constexpr std::array<unsigned char, 256> make_lower_table() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 0x20);
    // In this range the small letter lies 0x20 higher, as 0xC4 to 0xE4. 0xD7 is left out because
    // it would otherwise fold to the division sign 0xF7.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 0x20);  // not the multiplication sign
    }
    table[0x8A] = 0x9A;  // Š
    table[0x8C] = 0x9C;  // Œ
    table[0x8E] = 0x9E;  // Ž
    table[0x9F] = 0xFF;  // Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kLower = make_lower_table();

}  // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_utf8(out, to_unicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> utf8_to_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        char32_t u = lead;
        if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            u = lead & 0x0F;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            u = lead & 0x1F;
        } else if (lead >= 0x80) {
            return std::nullopt;  // a stray continuation, an overlong lead, or beyond the BMP
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // rejected and not read past the view.
        if (i + length > utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            u = (u << 6) | (next & 0x3F);
        }
        if (length == 3 && u < 0x800) return std::nullopt;  // overlong
        // This also turns away surrogates such as ED A0 80, which pass the checks above but have
        // no byte in the table.
        std::optional<unsigned char> byte = from_unicode(u);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        i += length;
    }
    return out;
}

unsigned char cp1252_lower(unsigned char c) { return kLower[c]; }

bool cp1252_equal_ignoring_case(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so strings of different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter where char is signed: a byte from 0x80 up would otherwise be a negative
        // index.
        if (kLower[static_cast<unsigned char>(a[i])] != kLower[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

}  // namespace kernel
