// What `--run` knows of the program, as a user knows it from the menus: the
// nine benchmarks (name, command, key, result dialog) and the four window
// sizes of "&Optionen", and how the user names them on the command line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct RunBenchmark {
    std::string_view name;      // the menu text without '&', UTF-8
    int command;                // its command id B; the result fields are B+1..B+3
    std::string_view key;       // its key, in the script's key names
    std::string_view result_template;  // the result dialog's template, as the journal names it
    bool built;                 // part of the default list
};

std::span<const RunBenchmark> run_benchmarks();

// The file name of a benchmark's picture under --snapshot-dir: its name in
// ASCII lower case, umlauts spelled out, '-' for a blank ("dialog-boxen.png").
std::string picture_file_name(const RunBenchmark& benchmark);

// The result dialog's caption, "Ergebnis: NAME" (UTF-8).
std::string result_caption(const RunBenchmark& benchmark);

// Resolves LIST (names or command ids, comma-separated, blanks around an item
// ignored) in its order; repeats allowed. Names match without regard to case
// and with umlauts spelled out ("fuellen" is "Füllen"). An empty LIST is the
// default: every benchmark marked built. False with a one-line message.
bool resolve_run_list(std::string_view list, std::vector<const RunBenchmark*>& out, std::string& error);

struct PresetSize {
    int width;
    int height;
    std::string_view mnemonic;  // the item's mnemonic key in "&Optionen"
};

std::span<const PresetSize> preset_sizes();

// The preset named "WxH" (or "WXH"); nullptr when it is not one of the four.
const PresetSize* find_preset(std::string_view text);

}  // namespace host
