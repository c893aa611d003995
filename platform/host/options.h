// The host's command line: `vistrum [options] [program command line]`.
// Options come first and start with "--"; the first other argument (or what
// follows "--") begins the program's command line, whose words are joined by
// single blanks.
#pragma once

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/host/run_benchmarks.h"

namespace host {

constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 1024;
constexpr int kMinScreenWidth = 320;
constexpr int kMinScreenHeight = 200;
constexpr int kMaxScreenSide = 8192;
constexpr int kMaxRepeat = 1000;

// What the defaults are worked out from; empty strings stand for unset
// variables.
struct Environment {
    std::string display;          // $DISPLAY
    std::string vistrum_windows;  // $VISTRUM_WINDOWS
    std::string xdg_config_home;  // $XDG_CONFIG_HOME
    std::string home;             // $HOME
    std::string executable_dir;   // the folder of the running executable
};

// Who draws: GDI's software driver into memory, or the X11 driver through
// the X server (which needs the x11 display).
enum class Driver { Soft, X11 };

// "soft" or "x11", as the option, the report and the journal write it.
const char* driver_name(Driver driver);

struct Options {
    display::Kind display = display::Kind::Headless;
    Driver driver = Driver::Soft;
    int screen_width = kDefaultScreenWidth;
    int screen_height = kDefaultScreenHeight;
    std::string windows_dir;
    std::string program_dir;
    // Whether --windows-dir or --program-dir named the folder (--run works in
    // a scratch copy of a folder that was not named).
    bool windows_dir_given = false;
    bool program_dir_given = false;
    std::string script;        // empty: no script
    std::string journal;       // empty: no journal
    std::string snapshot_dir = ".";  // where `snapshot` writes relative names
    std::string command_line;  // the program's, UTF-8
    bool help = false;

    // --run: the benchmark report. Without --display it is headless.
    bool run = false;
    std::vector<const RunBenchmark*> run_benchmarks;  // in the order asked for
    const PresetSize* run_size = &preset_sizes()[0];  // 640x480
    int repeat = 1;
    bool json = false;
    bool warmup = true;        // with repeat > 1: one untimed round first (--no-warmup: none)
    std::string picture_dir;   // --snapshot-dir with --run: each benchmark's client area as PNG
    std::string svg;           // --svg=FILE with --run or --compare: the chart

    // --compare OLD.json NEW.json: two reports side by side; no program runs.
    bool compare = false;
    std::string compare_old;
    std::string compare_new;
};

// Reads the arguments after the executable's name. False with a one-line
// message (without the program name) in `error`.
bool parse_options(const std::vector<std::string>& args, const Environment& env, Options& out,
                   std::string& error);

Environment current_environment();

// The text --help prints.
std::string usage_text();

}  // namespace host
