// vistrum_fuzz_seeds: writes the fuzz targets' seed corpora, one folder per
// target, from the program's own files: the genuine test bitmap (for the
// GDI target; the bitmap target's seeds are the bad-bitmap corpus, written
// by vistrum_dibcorpus), the resource script, the README's scripts and
// command lines, and the initialisation file as the program writes it.
//
//   vistrum_fuzz_seeds OUTPUT_DIR VISTRUM.DIB README.md vistrum.rc
#include <cstdint>
#include <cstdio>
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

void put(Bytes& b, std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

Bytes le(uint32_t value, int size) {
    Bytes b(static_cast<std::size_t>(size), '\0');
    put(b, 0, value, size);
    return b;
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
    const bool ok = write_gdi_seeds(out, genuine) && write_profile_seeds(out) &&
                    write_readme_seeds(out, read_file(argv[3])) &&
                    write_seed(out / "rc", "vistrum.rc", read_file(argv[4]));
    return ok ? 0 : 1;
}
