/*
 * Runs host::parse_options on argument lists and made-up environments and checks either the
 * Options it fills in or the one-line error it gives. The tests but the last are tables walked by
 * a loop, with SCOPED_TRACE naming the row that fails. The settings a user would have in the shell
 * come from full_environment(), and a case clears a field of its copy to reach the next fallback.
 * Accepted rows assert the return value before they compare fields; refused rows check the return
 * value and the message and leave the Options alone.
 */
#include <gtest/gtest.h>

#include "platform/host/options.h"

namespace {

using host::Environment;
using host::Options;

// Gives the fields different values, so an expected path shows which source won: "/env/windows",
// "/xdg/vistrum" and "/home/u/.config/vistrum" cannot be mistaken for one another. Tests of a
// fallback copy this and clear the sources that rank higher.
Environment full_environment() {
    Environment env;
    // Being set is what makes x11 the default display; a copy with this cleared falls back to
    // headless.
    env.display = ":0";
    env.vistrum_windows = "/env/windows";
    env.xdg_config_home = "/xdg";
    env.home = "/home/u";
    // Comes back unchanged as program_dir in the rows that give no --program-dir.
    env.executable_dir = "/opt/vistrum/bin";
    return env;
}

// A row spells out its complete result, defaults included, so changing a default breaks the rows
// that rely on it and not just one test of that default.
struct GoodCase {
    const char* what;
    std::vector<std::string> args;
    Environment env;
    Options expected;  // only the fields compared below
};

// The six strings at the end have the same type, so two swapped arguments would still compile:
// keep to windows, program, script, journal, snapshots, command. Fields not set here keep the
// defaults of Options, and a new field needs both a parameter here and a comparison in the loop
// below to be tested.
Options expect(display::Kind kind, int w, int h, std::string windows, std::string program,
               std::string script, std::string journal, std::string snapshots, std::string command) {
    Options o;
    o.display = kind;
    o.screen_width = w;
    o.screen_height = h;
    o.windows_dir = std::move(windows);
    o.program_dir = std::move(program);
    o.script = std::move(script);
    o.journal = std::move(journal);
    o.snapshot_dir = std::move(snapshots);
    o.command_line = std::move(command);
    return o;
}

// Covers the defaults, both ways to write an option's value, and where the options end and the
// program's own command line begins.
TEST(Options, ParsesTheContract) {
    using display::Kind;
    // The three environments below are peeled in steps: this one loses only DISPLAY, only_xdg
    // loses VISTRUM_WINDOWS, and only_home loses that and XDG_CONFIG_HOME.
    Environment no_display = full_environment();
    no_display.display.clear();
    Environment only_xdg = full_environment();
    only_xdg.vistrum_windows.clear();
    // Has to be copied after the clear above. Taken from full_environment() instead, it would
    // still name /env/windows, and the HOME fallback would not be reached.
    Environment only_home = only_xdg;
    only_home.xdg_config_home.clear();

    // In the expected values "." is the snapshot directory when none is given, while empty script
    // and journal strings stand for options that were not named.
    const GoodCase cases[] = {
        // No arguments: x11 because DISPLAY is set; $VISTRUM_WINDOWS wins.
        {"defaults", {}, full_environment(),
         expect(Kind::X11, 1280, 1024, "/env/windows", "/opt/vistrum/bin", "", "", ".", "")},
        // Without DISPLAY the screen is headless.
        {"no DISPLAY", {}, no_display,
         expect(Kind::Headless, 1280, 1024, "/env/windows", "/opt/vistrum/bin", "", "", ".", "")},
        // The Windows directory falls back to XDG, then to HOME.
        {"xdg", {}, only_xdg,
         expect(Kind::X11, 1280, 1024, "/xdg/vistrum", "/opt/vistrum/bin", "", "", ".", "")},
        {"home", {}, only_home,
         expect(Kind::X11, 1280, 1024, "/home/u/.config/vistrum", "/opt/vistrum/bin", "", "", ".", "")},
        // Every option in its NAME=VALUE form.
        {"all options",
         {"--display=headless", "--screen=640x480", "--windows-dir=w", "--program-dir=p",
          "--script=s.txt", "--journal=j.jsonl", "--snapshot-dir=shots"},
         full_environment(), expect(Kind::Headless, 640, 480, "w", "p", "s.txt", "j.jsonl", "shots", "")},
        // The NAME VALUE form works too; the last of a repeated option wins.
        {"separate values", {"--screen", "800X600", "--display", "x11", "--display=headless"},
         full_environment(),
         expect(Kind::Headless, 800, 600, "/env/windows", "/opt/vistrum/bin", "", "", ".", "")},
        // What follows the options is the program's command line, joined by single blanks.
        {"command line", {"--display=headless", "/DEBUG", "more", "--words"}, full_environment(),
         expect(Kind::Headless, 1280, 1024, "/env/windows", "/opt/vistrum/bin", "", "", ".",
                "/DEBUG more --words")},
        // "--" ends the options, so the command line may start with "--".
        {"double dash", {"--", "--screen=1x1"}, full_environment(),
         expect(Kind::X11, 1280, 1024, "/env/windows", "/opt/vistrum/bin", "", "", ".", "--screen=1x1")},
        // The limits of the screen size are allowed.
        {"screen limits", {"--screen=320x200"}, full_environment(),
         expect(Kind::X11, 320, 200, "/env/windows", "/opt/vistrum/bin", "", "", ".", "")},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so a value left by the row before cannot make a missing default look
        // right.
        Options got;
        std::string error;
        // A refused row ends the test here, because its fields would not be worth comparing. The
        // checks that follow are EXPECTs, so a row with several wrong fields reports them
        // together.
        ASSERT_TRUE(host::parse_options(c.args, c.env, got, error)) << error;
        EXPECT_EQ(got.display, c.expected.display);
        EXPECT_EQ(got.screen_width, c.expected.screen_width);
        EXPECT_EQ(got.screen_height, c.expected.screen_height);
        EXPECT_EQ(got.windows_dir, c.expected.windows_dir);
        EXPECT_EQ(got.program_dir, c.expected.program_dir);
        EXPECT_EQ(got.script, c.expected.script);
        EXPECT_EQ(got.journal, c.expected.journal);
        EXPECT_EQ(got.snapshot_dir, c.expected.snapshot_dir);
        EXPECT_EQ(got.command_line, c.expected.command_line);
        EXPECT_FALSE(got.help);
    }
}

// A refusal is a false return and a message without a line break that contains the given part.
// Matching a part leaves the wording around it free to change.
TEST(Options, RefusesBadInputWithOneLine) {
    // With the three sources of the Windows directory gone, even an empty argument list is
    // refused. There is no built-in last resort, and the last row depends on that.
    Environment no_home = full_environment();
    no_home.vistrum_windows.clear();
    no_home.xdg_config_home.clear();
    no_home.home.clear();
    // The --screen rows probe the form and the limits. 320x200 is accepted in the test above, so
    // 319x200 fails for a single missing column; "640x480x" shows that text after a valid size is
    // not skipped.
    const struct {
        std::vector<std::string> args;
        Environment env;
        const char* message_part;
    } cases[] = {
        {{"--frobnicate"}, full_environment(), "unknown option '--frobnicate'"},
        {{"--display=wayland"}, full_environment(), "--display must be headless or x11"},
        {{"--screen=640"}, full_environment(), "--screen must be WIDTHxHEIGHT"},
        {{"--screen=640x"}, full_environment(), "--screen must be WIDTHxHEIGHT"},
        {{"--screen=-640x480"}, full_environment(), "--screen must be WIDTHxHEIGHT"},
        {{"--screen=319x200"}, full_environment(), "--screen must be WIDTHxHEIGHT"},   // too narrow
        {{"--screen=640x8193"}, full_environment(), "--screen must be WIDTHxHEIGHT"},  // too tall
        {{"--screen=640x480x"}, full_environment(), "--screen must be WIDTHxHEIGHT"},
        {{"--script="}, full_environment(), "option --script needs a value"},
        {{"--journal"}, full_environment(), "option --journal needs a value"},         // value missing at the end
        {{"--help=yes"}, full_environment(), "option --help takes no value"},
        {{"--driver=opengl"}, full_environment(), "--driver must be soft or x11, not 'opengl'"},
        // The X11 driver draws into the live window: no headless screen.
        {{"--driver=x11", "--display=headless"}, full_environment(), "--driver=x11 draws through the X server"},
        {{"--run", "--driver=x11", "--display=headless"}, full_environment(), "needs the x11 display"},
        {{}, no_home, "no Windows directory"},                                        // nowhere for WIN.INI
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message_part);
        Options got;
        std::string error;
        // What a refused parse leaves in got is not part of the contract and is not checked.
        EXPECT_FALSE(host::parse_options(c.args, c.env, got, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// --run changes the default display: DISPLAY is set in full_environment() and would give x11 by
// itself, yet the rows without --display expect Headless.
TEST(Options, ReadsTheRunOptions) {
    using display::Kind;
    // The default list: every benchmark.
    const std::vector<int> all = {2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900};
    const struct {
        const char* what;
        std::vector<std::string> args;
        Kind display;
        // Ids in the order of the list, not sorted: "Kurven,2100" must give 2300 and then 2100.
        std::vector<int> commands;
        // The width is enough to tell which preset was chosen, since the four presets are 640,
        // 800, 1024 and 1280 wide.
        int width, repeat;
        bool json;
        const char* command_line;
    } cases[] = {
        // --run alone: the default list at 640x480, headless although DISPLAY is set.
        {"defaults", {"--run"}, Kind::Headless, all, 640, 1, false, ""},
        // An explicit display is kept.
        {"x11", {"--display=x11", "--run"}, Kind::X11, all, 640, 1, false, ""},
        {"everything", {"--run=Kurven,2100", "--json", "--repeat=3", "--size=1024x768"}, Kind::Headless,
         {2300, 2100}, 1024, 3, true, ""},
        // --run takes its list only after '=': what follows is the command line.
        {"command line", {"--run", "/DEBUG"}, Kind::Headless, all, 640, 1, false, "/DEBUG"},
        {"repeat limits", {"--run", "--repeat", "1000"}, Kind::Headless, all, 640, 1000, false, ""},
        // The preset may fill the screen exactly.
        {"fits", {"--run", "--size=800x600", "--screen=800x600"}, Kind::Headless, all, 800, 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options got;
        std::string error;
        ASSERT_TRUE(host::parse_options(c.args, full_environment(), got, error)) << error;
        EXPECT_TRUE(got.run);
        EXPECT_EQ(got.display, c.display);
        std::vector<int> commands;
        // run_benchmarks holds pointers; comparing the ids instead makes a mismatch print as
        // readable numbers.
        for (const host::RunBenchmark* b : got.run_benchmarks) commands.push_back(b->command);
        EXPECT_EQ(commands, c.commands);
        // Relies on run_size being set whenever --run is given, by --size or else by the 640x480
        // default.
        EXPECT_EQ(got.run_size->width, c.width);
        EXPECT_EQ(got.repeat, c.repeat);
        EXPECT_EQ(got.json, c.json);
        EXPECT_EQ(got.command_line, c.command_line);
    }
    // Without --run there is no run.
    Options plain;
    // The environment is complete, so an empty argument list is accepted and only the missing
    // --run is under test.
    std::string error;
    ASSERT_TRUE(host::parse_options({}, full_environment(), plain, error)) << error;
    EXPECT_FALSE(plain.run);
}

// Values out of range are refused here, and so are options that do not go together: --json and
// --size without --run give an error instead of being ignored. The fit is checked with the
// defaults filled in, so a 600x400 screen, itself large enough to be accepted, fails against the
// 640x480 that --run takes when no --size is given. The --repeat rows stand just outside both ends
// of 1 to 1000.
TEST(Options, RefusesBadRunOptionsWithOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* message_part;
    } cases[] = {
        {{"--run=Kreise"}, "--run: unknown benchmark 'Kreise'"},
        {{"--run="}, "option --run needs a value"},
        {{"--run", "--script=s.txt"}, "takes no --script"},
        {{"--run", "Kurven"}, "the list of --run follows '=': --run=Kurven"},  // the list written apart
        {{"--run", "--size=640x400"}, "--size must be one of the preset sizes 640x480, 800x600, 1024x768, 1280x1024"},
        {{"--run", "--size=800x600", "--screen=640x480"}, "--size=800x600 does not fit the 640x480 screen"},
        {{"--run", "--screen=600x400"}, "--size=640x480 does not fit the 600x400 screen"},  // the default size too
        {{"--run", "--repeat=0"}, "--repeat must be a whole number from 1 to 1000"},
        {{"--run", "--repeat=1001"}, "--repeat must be a whole number from 1 to 1000"},
        {{"--run", "--repeat=two"}, "--repeat must be a whole number from 1 to 1000"},
        {{"--run", "--json=yes"}, "option --json takes no value"},
        {{"--json"}, "--json belongs to --run"},
        {{"--size=800x600"}, "--size belongs to --run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message_part);
        Options got;
        std::string error;
        EXPECT_FALSE(host::parse_options(c.args, full_environment(), got, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// An explicit --driver=x11 outranks the two things that would otherwise make the screen headless,
// a missing DISPLAY and --run. Only an explicit --display=headless contradicts it, and
// RefusesBadInputWithOneLine covers that.
TEST(Options, PicksTheDriverAndTheDisplayItNeeds) {
    using display::Kind;
    using host::Driver;
    // Without DISPLAY the default would be headless, so Kind::X11 in the row that uses this can
    // only come from the driver.
    Environment no_display = full_environment();
    no_display.display.clear();
    const struct {
        const char* what;
        std::vector<std::string> args;
        Environment env;
        Driver driver;
        Kind display;
    } cases[] = {
        {"the software driver by default", {}, full_environment(), Driver::Soft, Kind::X11},
        {"soft on a headless screen", {"--driver=soft", "--display=headless"}, full_environment(), Driver::Soft,
         Kind::Headless},
        // x11 picks the x11 display, even without DISPLAY (opening it then fails) ...
        {"x11 alone", {"--driver=x11"}, no_display, Driver::X11, Kind::X11},
        {"x11 on x11", {"--driver", "x11", "--display=x11"}, full_environment(), Driver::X11, Kind::X11},
        // ... and for --run, which is headless otherwise.
        {"x11 for the report", {"--run", "--driver=x11"}, full_environment(), Driver::X11, Kind::X11},
        {"soft for the report", {"--run", "--driver=soft"}, full_environment(), Driver::Soft, Kind::Headless},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options got;
        std::string error;
        ASSERT_TRUE(host::parse_options(c.args, c.env, got, error)) << error;
        EXPECT_EQ(got.driver, c.driver);
        EXPECT_EQ(got.display, c.display);
    }
    // These are the words --driver accepts, so a name that is printed can be typed back. STREQ
    // compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(host::driver_name(Driver::Soft), "soft");
    EXPECT_STREQ(host::driver_name(Driver::X11), "x11");
}

// An empty environment names no Windows directory, which is an error for other command lines.
// --help must therefore succeed before that check or in spite of it.
TEST(Options, HelpNeedsNothingElse) {
    Environment empty;
    Options got;
    std::string error;
    ASSERT_TRUE(host::parse_options({"--help"}, empty, got, error)) << error;
    EXPECT_TRUE(got.help);
    // Two samples from the usage text; the second also pins that the list of --run is shown as
    // optional and attached by '='.
    EXPECT_NE(host::usage_text().find("--snapshot-dir"), std::string::npos);
    EXPECT_NE(host::usage_text().find("--run[=LIST]"), std::string::npos);
}

}  // namespace
