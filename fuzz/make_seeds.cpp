// vistrum_fuzz_seeds: writes the fuzz targets' seed corpora, one folder per
// target, from the program's own files: the genuine test bitmap and variants
// of it in every layout the loader reads, the resource script, the README's
// scripts and command lines, and the initialisation file as the program
// writes it.
//
//   vistrum_fuzz_seeds OUTPUT_DIR VISTRUM.DIB README.md vistrum.rc
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/script.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_seed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

uint32_t get(const Bytes& b, std::size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

void put(Bytes& b, std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

Bytes le(uint32_t value, int size) {
    Bytes b(static_cast<std::size_t>(size), '\0');
    put(b, 0, value, size);
    return b;
}

// The genuine bitmap taken apart: an 8-bit "BM" file with a 256-entry table.
struct Dib {
    uint32_t width = 0, height = 0;
    Bytes table;                           // 4-byte entries
    std::vector<std::vector<uint8_t>> rows;  // pixel indices, bottom row first
};

std::size_t row_bytes(uint32_t width, int bits) { return ((width * bits + 31) / 32) * 4; }

bool take_apart(const Bytes& file, Dib& dib) {
    if (file.size() < 54 || file.compare(0, 2, "BM") != 0 || get(file, 14, 4) != 40 || get(file, 28, 2) != 8) {
        return false;
    }
    dib.width = get(file, 18, 4);
    dib.height = get(file, 22, 4);
    const uint32_t colours = get(file, 46, 4) != 0 ? get(file, 46, 4) : 256;
    dib.table = file.substr(54, colours * 4);
    const std::size_t stride = row_bytes(dib.width, 8);
    const std::size_t bits = get(file, 10, 4);
    if (file.size() < bits + stride * dib.height) return false;
    for (uint32_t y = 0; y < dib.height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(file.data() + bits + y * stride);
        dib.rows.emplace_back(row, row + dib.width);
    }
    return true;
}

// The picture packed at `bits` bits a pixel: for 24 the table's colours,
// for fewer the low bits of each index.
Bytes pack(const Dib& dib, int bits) {
    Bytes out;
    for (const auto& row : dib.rows) {
        Bytes packed(row_bytes(dib.width, bits), '\0');
        for (uint32_t x = 0; x < dib.width; ++x) {
            const uint8_t index = row[x];
            if (bits == 24) {
                packed.replace(x * 3, 3, dib.table.substr(index * 4u, 3));
            } else {
                const int per_byte = 8 / bits;
                const int shift = 8 - bits * (1 + static_cast<int>(x % per_byte));
                packed[x / per_byte] = static_cast<char>(packed[x / per_byte] |
                                                         ((index & ((1 << bits) - 1)) << shift));
            }
        }
        out += packed;
    }
    return out;
}

Bytes info_header(uint32_t width, uint32_t height, int bits, uint32_t colours_used, uint32_t size_image) {
    return le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(bits, 2) + le(0, 4) + le(size_image, 4) +
           le(0, 4) + le(0, 4) + le(colours_used, 4) + le(0, 4);
}

Bytes file_header(uint32_t off_bits) { return "BM" + le(0, 4) + le(0, 4) + le(off_bits, 4); }

// A "BM" file of the picture at `bits` bits a pixel with `colours` table entries.
Bytes bm_file(const Dib& dib, int bits, uint32_t colours) {
    const Bytes image = pack(dib, bits);
    const Bytes head = info_header(dib.width, dib.height, bits, colours, static_cast<uint32_t>(image.size()));
    const Bytes table = dib.table.substr(0, colours * 4);
    return file_header(static_cast<uint32_t>(14 + head.size() + table.size())) + head + table + image;
}

bool write_dib_seeds(const fs::path& out, const Bytes& genuine) {
    Dib dib;
    if (!take_apart(genuine, dib)) {
        std::fprintf(stderr, "vistrum_fuzz_seeds: the test bitmap is not the 8-bit BM file it should be\n");
        return false;
    }
    const fs::path folder = out / "dib_bitmap";
    Bytes no_offset = genuine;
    put(no_offset, 10, 0, 4);
    Bytes no_size = genuine;
    put(no_size, 34, 0, 4);
    Bytes few_colours = genuine;  // 20 entries; the bits stay where bfOffBits says
    put(few_colours, 46, 20, 4);
    Bytes core_table;
    for (std::size_t i = 0; i < dib.table.size(); i += 4) core_table += dib.table.substr(i, 3);
    const Bytes core_head = le(12, 4) + le(dib.width, 2) + le(dib.height, 2) + le(1, 2) + le(8, 2);
    const Bytes image = pack(dib, 8);
    // A picture of more than 32768 bytes of bits, read in pieces.
    Dib large = dib;
    large.width = dib.width * 2;
    large.height = dib.height * 3;
    large.rows.clear();
    for (uint32_t y = 0; y < large.height; ++y) {
        std::vector<uint8_t> row = dib.rows[y % dib.height];
        row.insert(row.end(), row.begin(), row.end());
        large.rows.push_back(row);
    }
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"genuine.dib", genuine},
        {"no-file-header.dib", genuine.substr(14)},
        {"offbits-zero.dib", no_offset},
        {"size-image-zero.dib", no_size},
        {"twenty-colours.dib", few_colours},
        {"core-header.dib", file_header(static_cast<uint32_t>(14 + 12 + core_table.size())) + core_head +
                                core_table + image},
        {"bits24.dib", bm_file(dib, 24, 0)},
        {"bits4.dib", bm_file(dib, 4, 16)},
        {"bits1.dib", bm_file(dib, 1, 2)},
        {"truncated.dib", genuine.substr(0, genuine.size() - image.size() / 2)},
        {"large.dib", bm_file(large, 8, 256)},
    };
    for (const auto& s : seeds) {
        if (!write_seed(folder, s.name, s.bytes)) return false;
    }
    return true;
}

// Programs for the GDI target: a 100 x 100 canvas (size entry 13), then
// each of the first 16 operation bytes once with arguments from a fixed
// pattern, and all of them in a row.
bool write_gdi_seeds(const fs::path& out, const Bytes& genuine) {
    constexpr int kOperations = 16;
    const fs::path folder = out / "gdi_blit";
    Bytes all = Bytes(1, '\x0D');
    for (int op = 0; op < kOperations; ++op) {
        Bytes program = Bytes(1, '\x0D') + static_cast<char>(op);
        for (int i = 0; i < 48; ++i) program += static_cast<char>((op * 37 + i * 11) & 0x7F);
        all += program.substr(1);
        if (!write_seed(folder, "operation-" + std::to_string(op), program)) return false;
    }
    // The test bitmap's bytes as a program: its header and table are
    // plausible arguments and colour tables.
    return write_seed(folder, "all-operations", all) && write_seed(folder, "test-bitmap", genuine);
}

// The initialisation file as the program writes it, and WIN.INI with the
// redirection key.
bool write_profile_seeds(const fs::path& out) {
    const Bytes ini = "\r\n[Ixo Benchmarks for Windows]\r\nSize=88,66,728,546\r\n";
    const Bytes win_ini = "[windows]\r\nload=\r\n\r\n[Ixo Benchmarks for Windows]\r\nOptions=C:\\OTHER.INI\r\n";
    const Bytes mixed = "; a comment\n[ Ixo Benchmarks for Windows ]\nsize = \" 1, 2 ,3,4\" \n[other]\nSize=5\x1A"
                        "[after the end]\n";
    // Flag 1 (write the rectangle), the rectangle, then the entries.
    const Bytes rect = le(88, 2) + le(66, 2) + le(728, 2) + le(546, 2);
    const Bytes writes = Bytes(1, '\x01') + rect + "Ixo Benchmarks for Windows\tOptions\tC:\\OTHER.INI\n"
                                                   "second\tkey\tvalue\nSECOND\tKey\tnot read: the first wins\n";
    return write_seed(out / "profile_read", "vistrum.ini", ini) &&
           write_seed(out / "profile_read", "win.ini", win_ini) &&
           write_seed(out / "profile_read", "mixed.ini", mixed) &&
           write_seed(out / "settings_write", "program-entries", writes) &&
           write_seed(out / "settings_write", "rectangle-only", Bytes(1, '\x01') + rect);
}

// The README's indented blocks: those that are scripts, and the command
// lines of build/bin/vistrum (the arguments after it, separated by zeros
// after the environment byte of the options target).
bool write_readme_seeds(const fs::path& out, const std::string& readme) {
    std::vector<std::string> blocks(1);
    std::istringstream lines(readme);
    std::string line;
    int command_lines = 0;
    while (std::getline(lines, line)) {
        if (line.compare(0, 4, "    ") != 0) {
            if (!blocks.back().empty()) blocks.emplace_back();
            continue;
        }
        std::string text = line.substr(4);
        blocks.back() += text + "\n";
        const std::string program = "build/bin/vistrum";
        if (text.compare(0, program.size(), program) != 0) continue;
        text = text.substr(0, text.find('#'));
        std::istringstream words(text.substr(program.size()));
        std::string args = Bytes(1, '\x1A'), word;
        bool first = true;
        while (words >> word) {
            if (!first) args += '\0';
            args += word;
            first = false;
        }
        if (!write_seed(out / "options", "readme-" + std::to_string(++command_lines), args)) return false;
    }
    int scripts = 0;
    for (const std::string& block : blocks) {
        std::vector<host::ScriptAction> actions;
        std::string error;
        if (block.empty() || !host::parse_script(block, "README.md", actions, error)) continue;
        if (!write_seed(out / "script", "readme-" + std::to_string(++scripts), block)) return false;
    }
    if (scripts == 0 || command_lines == 0) {
        std::fprintf(stderr, "vistrum_fuzz_seeds: the README shows no script or no command line\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: vistrum_fuzz_seeds OUTPUT_DIR VISTRUM.DIB README.md vistrum.rc\n");
        return 2;
    }
    const fs::path out = argv[1];
    const Bytes genuine = read_file(argv[2]);
    const bool ok = write_dib_seeds(out, genuine) && write_gdi_seeds(out, genuine) && write_profile_seeds(out) &&
                    write_readme_seeds(out, read_file(argv[3])) &&
                    write_seed(out / "rc", "vistrum.rc", read_file(argv[4]));
    return ok ? 0 : 1;
}
