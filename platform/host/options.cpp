// The option table and its parser; defaults come from the environment.
#include "platform/host/options.h"

#include "platform/host/concat.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace host {
namespace {

using Setter = bool (*)(std::string_view value, Options& out, std::string& error);

// Whether an option takes a value: never, always (as --name=V or --name V),
// or only as --name=V (so that what follows can be the program's command line).
enum class Value { None, Required, OnlyWithEquals };

// One row of the option table. parse_options finds the row by name, gathers the value as the kind
// allows and then calls the setter.
struct OptionEntry {
    std::string_view name;  // without the leading "--"
    Value value;
    // A setter that returns false has filled the error text, and parsing stops there. Options that
    // take no value hand their setter an empty one.
    Setter set;
};

// Records only the request. check_run_options and the driver check in parse_options may still
// replace it once every option is known.
bool set_display(std::string_view value, Options& out, std::string& error) {
    if (value == "headless") {
        out.display = display::Kind::Headless;
    } else if (value == "x11") {
        out.display = display::Kind::X11;
    } else {
        error = concat({"--display must be headless or x11, not '", value, "'"});
        return false;
    }
    return true;
}

// set_driver reads this table from name to value and driver_name from value to name, so a new
// driver needs one row here for both directions.
constexpr struct {
    Driver driver;
    const char* name;
} kDrivers[] = {{Driver::Soft, "soft"}, {Driver::X11, "x11"}};

bool set_driver(std::string_view value, Options& out, std::string& error) {
    for (const auto& d : kDrivers) {
        if (value == d.name) {
            out.driver = d.driver;
            return true;
        }
    }
    error = concat({"--driver must be soft or x11, not '", value, "'"});
    return false;
}

// Accepts only a whole number that fills the text: "12x" stops before the end, an overflowing
// number sets ec, and from_chars takes neither leading blanks nor a plus sign. Both bounds are
// inclusive. On failure out keeps its old value, which lets a caller pass a field that holds a
// default.
bool parse_number(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Width and height have their own lower limits but share the upper one.
bool parse_side(std::string_view text, int low, int& out) { return parse_number(text, low, kMaxScreenSide, out); }

// Splits at the first x of either case: "800x600" gives "800" and "600", while "800x600x2" leaves
// "600x2" for the height, which fails as a number.
bool set_screen(std::string_view value, Options& out, std::string& error) {
    const size_t x = value.find_first_of("xX");
    int width = 0;
    int height = 0;
    // The test for npos must come first: npos + 1 wraps to 0, and the height would then be read
    // from the whole text.
    if (x == std::string_view::npos || !parse_side(value.substr(0, x), kMinScreenWidth, width) ||
        !parse_side(value.substr(x + 1), kMinScreenHeight, height)) {
        error = concat({"--screen must be WIDTHxHEIGHT from ", std::to_string(kMinScreenWidth), "x",
                        std::to_string(kMinScreenHeight), " to ", std::to_string(kMaxScreenSide), "x",
                        std::to_string(kMaxScreenSide), ", not '", value, "'"});
        return false;
    }
    // Written only after both sides have passed, so a bad height never leaves a new width beside
    // the old height.
    out.screen_width = width;
    out.screen_height = height;
    return true;
}

// The field is a template argument and not a captured value, because a table row holds a plain
// function pointer. Each text option gets its own instance. An empty value does not arrive here:
// parse_options turns it away first.
template <std::string Options::*Field>
bool set_text(std::string_view value, Options& out, std::string&) {
    out.*Field = std::string(value);
    return true;
}

bool set_help(std::string_view, Options& out, std::string&) {
    out.help = true;
    return true;
}

// A bare --run arrives with an empty list, whereas "--run=" is refused in parse_options before
// this is called.
bool set_run(std::string_view list, Options& out, std::string& error) {
    out.run = true;
    return resolve_run_list(list, out.run_benchmarks, error);
}

bool set_json(std::string_view, Options& out, std::string&) {
    out.json = true;
    return true;
}

// parse_number writes straight into the option, which is fine because it leaves it alone when the
// text is refused.
bool set_repeat(std::string_view value, Options& out, std::string& error) {
    if (!parse_number(value, 1, kMaxRepeat, out.repeat)) {
        error = concat({"--repeat must be a whole number from 1 to ", std::to_string(kMaxRepeat), ", not '", value,
                        "'"});
        return false;
    }
    return true;
}

// Keeps a pointer to the preset instead of a copy of its numbers. check_run_options and main
// dereference it, so a lookup that finds nothing has to end the parsing here.
bool set_size(std::string_view value, Options& out, std::string& error) {
    out.run_size = find_preset(value);
    if (out.run_size != nullptr) return true;
    std::string sizes;
    for (const PresetSize& p : preset_sizes()) {
        // The separator is blank for the first size only, since the text is still empty then.
        sizes += concat({sizes.empty() ? "" : ", ", std::to_string(p.width), "x", std::to_string(p.height)});
    }
    error = concat({"--size must be one of the preset sizes ", sizes, ", not '", value, "'"});
    return false;
}

// main also asks for more than one repeat before it warms up, so with a single round this changes
// nothing.
bool set_no_warmup(std::string_view, Options& out, std::string&) {
    out.warmup = false;
    return true;
}

// The two report names are not this option's value. They end the option loop as ordinary words,
// and check_compare_options picks them up from there.
bool set_compare(std::string_view, Options& out, std::string&) {
    out.compare = true;
    return true;
}

// The names are also spelled out in the check functions and in parse_options, which look them up
// among the options seen; a renamed row must be renamed there too. Only run is OnlyWithEquals: in
// "--run /DEBUG" the second word stays the program's command line.
constexpr OptionEntry kOptions[] = {
    {"display", Value::Required, set_display},
    {"driver", Value::Required, set_driver},
    {"screen", Value::Required, set_screen},
    {"windows-dir", Value::Required, set_text<&Options::windows_dir>},
    {"program-dir", Value::Required, set_text<&Options::program_dir>},
    {"script", Value::Required, set_text<&Options::script>},
    {"journal", Value::Required, set_text<&Options::journal>},
    {"snapshot-dir", Value::Required, set_text<&Options::snapshot_dir>},
    {"run", Value::OnlyWithEquals, set_run},
    {"json", Value::None, set_json},
    {"repeat", Value::Required, set_repeat},
    {"size", Value::Required, set_size},
    {"no-warmup", Value::None, set_no_warmup},
    {"svg", Value::Required, set_text<&Options::svg>},
    {"compare", Value::None, set_compare},
    {"help", Value::None, set_help},
};

// Names must match exactly, in case and length; abbreviations are not found.
const OptionEntry* find_option(std::string_view name) {
    for (const OptionEntry& entry : kOptions) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Runs before any option is read, so a given option simply overwrites its default. The first
// variable that is not empty wins: with only HOME=/home/u the Windows directory is
// /home/u/.config/vistrum.
void apply_defaults(const Environment& env, Options& out) {
    out.display = env.display.empty() ? display::Kind::Headless : display::Kind::X11;
    if (!env.vistrum_windows.empty()) {
        out.windows_dir = env.vistrum_windows;
    } else if (!env.xdg_config_home.empty()) {
        out.windows_dir = concat({env.xdg_config_home, "/vistrum"});
    } else if (!env.home.empty()) {
        out.windows_dir = concat({env.home, "/.config/vistrum"});
    }
    out.program_dir = env.executable_dir;
}

// The report's options belong to --run, which is a run of its own: it
// plays no script, and it is headless unless a display is asked for.
bool check_run_options(const std::vector<std::string_view>& seen, Options& out, std::string& error) {
    auto given = [&](std::string_view name) { return std::find(seen.begin(), seen.end(), name) != seen.end(); };
    if (!out.run) {
        // svg is absent from this list because --compare takes it too; check_compare_options tests
        // that one.
        for (std::string_view name : {"json", "repeat", "size", "no-warmup"}) {
            if (given(name)) {
                error = concat({"--", name, " belongs to --run"});
                return false;
            }
        }
        return true;
    }
    if (given("script")) {
        error = "--run plays the benchmarks itself and takes no --script";
        return false;
    }
    // "--run Kurven" would make Kurven the program's command line and run
    // the default list: point to the form that was meant.
    std::vector<const RunBenchmark*> list;
    std::string unused;
    // Resolving is used purely as a test, and the list and its message are dropped. A command line
    // that does not resolve as a list passes through to the program.
    if (!out.command_line.empty() && resolve_run_list(out.command_line, list, unused)) {
        error = concat({"the list of --run follows '=': --run=", out.command_line});
        return false;
    }
    // The program fits a preset into the screen; a smaller window would draw
    // other shapes than the size asked for.
    if (out.run_size->width > out.screen_width || out.run_size->height > out.screen_height) {
        // A size equal to the screen is allowed: 1280x1024 fits a 1280x1024 screen.
        error = concat({"--size=", std::to_string(out.run_size->width), "x", std::to_string(out.run_size->height),
                        " does not fit the ", std::to_string(out.screen_width), "x",
                        std::to_string(out.screen_height), " screen"});
        return false;
    }
    // Undoes the X11 default that a set DISPLAY brings. This has to happen before the driver check
    // in parse_options, which turns the display back to X11 for --driver=x11.
    if (!given("display")) out.display = display::Kind::Headless;
    // An empty picture_dir means that no pictures are wanted, so the default snapshot folder alone
    // does not ask for them.
    if (given("snapshot-dir")) out.picture_dir = out.snapshot_dir;
    return true;
}

// --compare reads two reports and starts no program: it takes the two file
// names and --svg, nothing else.
bool check_compare_options(const std::vector<std::string_view>& seen, const std::vector<std::string>& words,
                           Options& out, std::string& error) {
    if (!out.compare) {
        if (!out.run && std::find(seen.begin(), seen.end(), "svg") != seen.end()) {
            error = "--svg belongs to --run or --compare";
            return false;
        }
        return true;
    }
    // Holds only options given before the first file name. Later ones are among the words, where
    // anything but --svg=FILE counts as a file and upsets the count of two.
    for (std::string_view name : seen) {
        if (name != "compare" && name != "svg") {
            error = concat({"--compare reads two reports and takes no --", name});
            return false;
        }
    }
    // `vistrum --compare OLD NEW --svg=FILE` reads as naturally as with
    // --svg first: an --svg= among the files is the option.
    std::vector<std::string> files;
    for (const std::string& word : words) {
        // "--svg=" is 6 characters long, so the name starts at 6. With nothing after the equals
        // sign the word is kept as a file, and the count below refuses it.
        if (word.rfind("--svg=", 0) == 0 && word.size() > 6) {
            out.svg = word.substr(6);
        } else {
            files.push_back(word);
        }
    }
    if (files.size() != 2) {
        error = "--compare needs two report files: --compare OLD.json NEW.json";
        return false;
    }
    out.compare_old = files[0];
    out.compare_new = files[1];
    // parse_options has already joined the file names into the command line, which has no use
    // here.
    out.command_line.clear();
    return true;
}

// An unset variable and an empty one look the same to callers, and apply_defaults skips both.
std::string env_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

const char* driver_name(Driver driver) {
    for (const auto& d : kDrivers) {
        if (d.driver == driver) return d.name;
    }
    // Reached only by a value that has no row in the table.
    return "soft";
}

// Works in order: defaults, options from left to right, the remaining words as command line, then
// the checks across options. Those checks come last because they need to know everything that was
// given. When it returns false, out may be partly filled.
bool parse_options(const std::vector<std::string>& args, const Environment& env, Options& out,
                   std::string& error) {
    out = Options{};
    apply_defaults(env, out);
    std::vector<std::string_view> seen;  // the options given, by name
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The "--" itself is dropped, so a command line may begin with a word that looks like an
        // option.
        if (arg == "--") {
            ++i;
            break;
        }
        // The first word without two dashes ends the options, and everything after it belongs to
        // the command line, even a word such as --json.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) break;
        const size_t equals = arg.find('=');
        // For "--screen=800x600" the equals sign is at 8, so 6 characters from position 2 give
        // "screen".
        const std::string_view name = std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionEntry* entry = find_option(name);
        if (entry == nullptr) {
            error = concat({"unknown option '", arg, "' (see --help)"});
            return false;
        }
        std::string_view value;
        if (entry->value == Value::None) {
            if (equals != std::string::npos) {
                error = concat({"option --", name, " takes no value"});
                return false;
            }
        } else if (equals != std::string::npos) {
            value = std::string_view(arg).substr(equals + 1);
        } else if (entry->value == Value::Required && i + 1 < args.size()) {
            // The next argument is taken as it stands, even when it begins with two dashes. If
            // there is none, the value stays empty and is refused below.
            value = args[++i];
        }
        // Lets a bare --run through but refuses "--run=", where a list was announced and not
        // given.
        const bool needs_value = entry->value == Value::Required || equals != std::string::npos;
        if (entry->value != Value::None && needs_value && value.empty()) {
            error = concat({"option --", name, " needs a value"});
            return false;
        }
        // Setters run in the order given, so the last of a repeated option wins.
        if (!entry->set(value, out, error)) return false;
        seen.push_back(entry->name);
    }
    const std::vector<std::string> words(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    for (const std::string& word : words) {
        // Words are joined with one blank each; the borders between the shell's arguments are not
        // kept.
        if (!out.command_line.empty()) out.command_line += ' ';
        out.command_line += word;
    }
    // Leaves before the checks, so help is shown even when the options do not go together or no
    // Windows directory is known.
    if (out.help) return true;
    if (!check_compare_options(seen, words, out, error)) return false;
    // A comparison starts no program and needs neither folder, so it skips the checks below.
    if (out.compare) return true;
    auto given = [&](std::string_view name) { return std::find(seen.begin(), seen.end(), name) != seen.end(); };
    // With --run, main works in a scratch folder in place of each of these two that was not given.
    out.windows_dir_given = given("windows-dir");
    out.program_dir_given = given("program-dir");
    if (!check_run_options(seen, out, error)) return false;
    // The X11 driver draws into the live X window.
    if (out.driver == Driver::X11) {
        // Only an explicit headless display is a conflict; one that came from a default or from
        // --run is replaced below.
        if (given("display") && out.display != display::Kind::X11) {
            error = "--driver=x11 draws through the X server and needs the x11 display, "
                    "not --display=headless";
            return false;
        }
        out.display = display::Kind::X11;
    }
    if (out.windows_dir.empty()) {
        error = "no Windows directory: give --windows-dir or set VISTRUM_WINDOWS or HOME";
        return false;
    }
    if (out.program_dir.empty()) {
        error = "no program directory: give --program-dir";
        return false;
    }
    return true;
}

// Gathers all that parse_options needs from the process, so that the parser itself depends on
// nothing but its arguments.
Environment current_environment() {
    Environment env;
    env.display = env_value("DISPLAY");
    env.vistrum_windows = env_value("VISTRUM_WINDOWS");
    env.xdg_config_home = env_value("XDG_CONFIG_HOME");
    env.home = env_value("HOME");
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length. On
    // failure the folder stays empty, and parse_options then asks for --program-dir.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        std::string path(buffer, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        // An executable directly in the root has its slash at 0, and cutting there would leave an
        // empty folder name.
        env.executable_dir = slash == 0 ? "/" : path.substr(0, slash);
    }
    return env;
}

// Written by hand, not built from the table: a change to kOptions, the defaults, the limits, the
// preset sizes or the exit codes in main must be repeated here.
std::string usage_text() {
    return "usage: vistrum [options] [program command line]\n"
           "Runs Ixo Benchmarks für Windows; what follows the options is the program's\n"
           "command line (e.g. /DEBUG).\n"
           "\n"
           "  --display=headless|x11  where the screen is shown (default: x11 when DISPLAY\n"
           "                          is set, else headless)\n"
           "  --driver=soft|x11       who draws: soft (default), Vistrum's own rasterizer,\n"
           "                          or x11, the X server into the live window (needs\n"
           "                          the x11 display, which it picks)\n"
           "  --screen=WxH            the screen size (default 1280x1024)\n"
           "  --windows-dir=DIR       the folder of WIN.INI (default $VISTRUM_WINDOWS, else\n"
           "                          $XDG_CONFIG_HOME/vistrum, else ~/.config/vistrum;\n"
           "                          created when missing)\n"
           "  --program-dir=DIR       the folder that is drive C: (default: the folder of\n"
           "                          the executable)\n"
           "  --script=FILE           play the user's actions in FILE, one a line\n"
           "  --journal=FILE          write what a user would see to FILE (JSON Lines)\n"
           "  --snapshot-dir=DIR      where `snapshot` writes (default: the current folder)\n"
           "  --help                  show this text\n"
           "\n"
           "The benchmark report:\n"
           "  --run[=LIST]            run the benchmarks of LIST (menu names such as Linien\n"
           "                          or Fuellen, any case, or command ids 2100..2900,\n"
           "                          comma-separated; default: every benchmark built so\n"
           "                          far) by their keys, read each result dialog, close\n"
           "                          the program and print a table; headless unless\n"
           "                          --display or --driver=x11 is given; no --script\n"
           "  --json                  print the report as one JSON object\n"
           "  --repeat=N              run each benchmark N times (1..1000): median, min, max\n"
           "  --size=WxH              the window size picked first from the menu Optionen:\n"
           "                          640x480 (default), 800x600, 1024x768 or 1280x1024;\n"
           "                          it must fit the screen\n"
           "  --no-warmup             with --repeat above 1: no untimed warm-up round first\n"
           "  --snapshot-dir=DIR      with --run: each benchmark's client area as DIR/NAME.png\n"
           "  --svg=FILE              with --run: a bar chart of the times\n"
           "\n"
           "Comparing two reports (of --run --json):\n"
           "  --compare OLD NEW       per benchmark the old and new median time, the ratio\n"
           "                          new/old, whether it is beyond the noise, and whether\n"
           "                          the drawing differs\n"
           "  --svg=FILE              with --compare: a bar chart of the ratios\n"
           "\n"
           "Exit code: the program's own, 2 for a bad option or script, 1 when the display\n"
           "or a font is missing, 124 when a headless run did not end in time. With --run:\n"
           "0 when every benchmark showed a result, 3 when one did not, 1 when the run\n"
           "could not start or finish.\n";
}

}  // namespace host
