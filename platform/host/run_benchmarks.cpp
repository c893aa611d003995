// The benchmark and preset tables of `--run`, and the matching of the names a
// user types.
#include "platform/host/run_benchmarks.h"

#include <charconv>

#include "platform/host/concat.h"

namespace host {
namespace {

// One row per benchmark of the menu "&Benchmarks". `built` marks the rows
// the default list runs: a row is marked when its benchmark lands (the
// dialog box benchmark when its test dialog's controls exist).
constexpr RunBenchmark kBenchmarks[] = {
    {"Linien", 2100, "F2", "LineResultBox", true},
    {"Rechtecke", 2200, "F3", "RectangleResultBox", true},
    {"Kurven", 2300, "F4", "CurveResultBox", true},
    {"BitBlt", 2400, "F5", "BitBltResultBox", true},
    {"Zoomen", 2500, "F6", "StretchBltResultBox", true},
    {"Scrollen", 2600, "F7", "ScrollResultBox", true},
    {"Füllen", 2700, "F8", "FillResultBox", true},
    {"Text", 2800, "F9", "TextResultBox", true},
    {"Dialog Boxen", 2900, "F10", "DialogResultBox", true},
};

// The first row is the default of Options::run_size, so the order matters. The text in each row is
// the character after '&' in the menu caption; 1280 has "2" because "1" already belongs to 1024.
constexpr PresetSize kPresets[] = {
    {640, 480, "6"},    // "&640 x 480"
    {800, 600, "8"},    // "&800 x 600"
    {1024, 768, "1"},   // "&1024 x 768"
    {1280, 1024, "2"},  // "1&280 x 1024"
};

// Folds a name for matching: ASCII letters to lower case, the German umlauts
// (either case) and ß to their spelled-out forms; other bytes stay.
std::string fold_name(std::string_view name) {
    // Unsigned, like the bytes it is compared with: as plain char, values from 0x80 up could be
    // negative and would not match.
    struct Spelling {
        unsigned char second_byte;  // after the UTF-8 lead byte 0xC3
        std::string_view spelled;
    };
    static constexpr Spelling kSpellings[] = {
        {0xA4, "ae"}, {0x84, "ae"}, {0xB6, "oe"}, {0x96, "oe"},
        {0xBC, "ue"}, {0x9C, "ue"}, {0x9F, "ss"},
    };
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The length test keeps a lone 0xC3 at the end of the name from reading past it; such a
        // byte is copied as it is.
        if (c == 0xC3 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            const Spelling* found = nullptr;
            for (const Spelling& s : kSpellings) {
                if (s.second_byte == next) found = &s;
            }
            // "Füllen" holds 0xC3 0xBC and becomes "fuellen", the same as a typed "Fuellen" or
            // "FÜLLEN". Other letters that start with 0xC3 fall through and keep both bytes.
            if (found != nullptr) {
                out += found->spelled;
                ++i;
                continue;
            }
        }
        // Plain arithmetic instead of tolower, so the result does not depend on the locale.
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return out;
}

// Returns a view into the same text, without a copy. Text of blanks only gives an empty view,
// which resolve_run_list reports as an empty name.
std::string_view trim_blanks(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An item that is a number throughout is compared with the command ids only, anything else with
// the folded names. "2700" and "fuellen" both find Füllen; "2700x" is taken as a name and finds
// nothing.
const RunBenchmark* find_benchmark(std::string_view item) {
    int id = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
    const bool is_number = ec == std::errc() && end == item.data() + item.size();
    const std::string folded = fold_name(item);
    for (const RunBenchmark& b : kBenchmarks) {
        if (is_number ? b.command == id : fold_name(b.name) == folded) return &b;
    }
    return nullptr;
}

std::string known_names() {
    std::string names;
    for (const RunBenchmark& b : kBenchmarks) {
        if (!names.empty()) names += ", ";
        names += b.name;
    }
    return names;
}

}  // namespace

// The table is static, so pointers to its rows stay valid for the whole process.
std::span<const RunBenchmark> run_benchmarks() { return kBenchmarks; }

// Folding makes the names plain ASCII: "Füllen" gives "fuellen.png" and "Dialog Boxen" gives
// "dialog-boxen.png".
std::string picture_file_name(const RunBenchmark& benchmark) {
    std::string name = fold_name(benchmark.name);
    for (char& c : name) {
        if (c == ' ') c = '-';
    }
    return name + ".png";
}

std::string result_caption(const RunBenchmark& benchmark) {
    return concat({"Ergebnis: ", benchmark.name});
}

// Keeps the order and the duplicates of the list: "Text, 2100,text" gives three entries. On false,
// `out` still holds the entries found before the bad one.
bool resolve_run_list(std::string_view list, std::vector<const RunBenchmark*>& out, std::string& error) {
    out.clear();
    // Only a truly empty list means the default; a single blank goes on to the loop and is
    // refused.
    if (list.empty()) {
        for (const RunBenchmark& b : kBenchmarks) {
            if (b.built) out.push_back(&b);
        }
        return true;
    }
    size_t start = 0;
    for (;;) {
        // After a trailing comma `start` equals the length, where substr still is valid and gives
        // an empty item, so "Linien," is an error.
        const size_t comma = list.find(',', start);
        const std::string_view item =
            trim_blanks(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (item.empty()) {
            error = concat({"--run has an empty name in '", list, "'"});
            return false;
        }
        const RunBenchmark* found = find_benchmark(item);
        if (found == nullptr) {
            error = concat({"--run: unknown benchmark '", item, "' (names: ", known_names(),
                            "; or command ids 2100 to 2900)"});
            return false;
        }
        out.push_back(found);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::span<const PresetSize> preset_sizes() { return kPresets; }

// Compares text, not numbers, so "0640x480" or a blank around the x is refused. The result points
// into the static table and can be kept.
const PresetSize* find_preset(std::string_view text) {
    for (const PresetSize& p : kPresets) {
        const std::string w = std::to_string(p.width);
        const std::string h = std::to_string(p.height);
        if (text == concat({w, "x", h}) || text == concat({w, "X", h})) return &p;
    }
    return nullptr;
}

}  // namespace host
