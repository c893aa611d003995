// A DIB file to be written, field by field: the genuine test bitmap's
// headers as numbers that a corpus recipe may set to anything, and the
// rules by which the file's colour table and image bits are laid out so
// that the program's loader finds them, with the image bytes balanced so
// that their byte sum still passes the program's check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dibcorpus {

struct InfoFields {
    uint32_t size = 40;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t planes = 1;
    uint16_t bit_count = 8;
    uint32_t compression = 0;
    uint32_t size_image = 0;
    uint32_t x_pels = 0;
    uint32_t y_pels = 0;
    uint32_t clr_used = 0;
    uint32_t clr_important = 0;
};

struct CoreFields {
    uint32_t size = 12;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t planes = 1;
    uint16_t bit_count = 8;
};

// The genuine file taken apart: its headers, colour table (4-byte entries)
// and image bits, and the byte sum the check wants.
struct Genuine {
    InfoFields info;
    std::string table;
    std::string bits;
    uint16_t sum = 0;
};

// Takes the genuine file apart; nullopt unless it is a "BM" file with a
// 40-byte info header whose bits lie where bfOffBits says.
std::optional<Genuine> parse_genuine(const std::string& file);

// The signed byte sum of `bytes`, kept in 16 bits (the program's check).
uint16_t byte_sum(const std::string& bytes);

struct Draft {
    bool file_header = true;  // the 14-byte "BM" header first
    uint16_t type = 0x4D42;
    uint32_t bf_size = 0;  // 0: the file's length
    uint16_t reserved = 0;
    std::optional<uint32_t> off_bits;  // default: where the bits are written
    bool core = false;  // a 12-byte core header with 3-byte entries
    InfoFields info;
    CoreFields core_fields;
    std::optional<uint32_t> bits_at;       // file offset of the bits; default: after the table
    std::optional<uint64_t> image_length;  // default: what the loader sums
    std::optional<std::size_t> cut;        // the file cut to this many bytes
};

// A draft of the genuine file itself (all of its fields as they are).
Draft genuine_draft(const Genuine& genuine);

struct Written {
    std::string bytes;
    // True when the image bytes lie where the loader reads them and their
    // byte sum is the genuine one: if the loader takes the file, the
    // benchmarks run on it.
    bool balanced = false;
};

Written write(const Draft& draft, const Genuine& genuine);

}  // namespace dibcorpus
