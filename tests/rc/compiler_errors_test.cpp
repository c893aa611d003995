// The vistrum_rc tool on bad scripts: exit code 1 and exactly one message
// FILE:LINE: WHAT, and no output file; on a good script exit 0, the C++ and
// its dependency file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "tests/rc/scratch_folder.h"

namespace {

using namespace std::string_view_literals;

// Runs the vistrum_rc program as a child process and compares its exit code and printed text with
// what each case expects. run_rc starts it through the shell and hands both back in a RunResult.
// Scripts and images are first written into a scratch folder, whose path goes on the command line
// and is then expected again at the front of the message. Three exit codes are told apart: 0 for
// success, 1 for bad input and 2 for a bad command line; -1 means no normal exit and matches none
// of them.
struct RunResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr together
};

// Single quotes stop the shell from splitting or expanding a path. The text must hold no single
// quote of its own, as that would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The arguments go into the command as they are, so one string can carry several options; callers
// wrap each path in quoted() themselves.
RunResult run_rc(const std::string& arguments) {
    RunResult result;
    // popen passes on only the child's stdout, so stderr is joined to it here; otherwise messages
    // written there would miss the comparison.
    const std::string command = quoted(VISTRUM_RC_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code itself, so the code has to be unpacked. A
    // process ended by a signal has none and gives -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a missing
// output shows up in the caller's comparison.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct BadScript {
    // A string_view carries its own length. The row with a raw zero needs the sv suffix, because a
    // plain literal would be measured up to its first zero and lose the rest.
    std::string_view script;  // may hold a raw zero byte
    const char* message;  // after "FILE:"; LINE: WHAT
};

// One bad script per kind of error.
const BadScript kBadScripts[] = {
    // Syntax.
    {"M MENU\nBEGIN\n  MENUITEM \"a\" 1\nEND\n", "3: expected \",\""},
    {"M MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "4: expected END"},
    {"M MENU\n  MENUITEM \"a\", 1\n", "2: expected BEGIN"},
    {"M MENU\nBEGIN\n  ITEM \"a\", 1\nEND\n", "3: expected MENUITEM, POPUP or END"},
    {"X WINDOW\n", "1: expected MENU, ACCELERATORS, DIALOG, ICON or CURSOR"},
    {"\"name\" MENU\n", "1: expected a resource name or STRINGTABLE"},
    {"D DIALOG 0, 0, 10\nBEGIN\nEND\n", "2: expected \",\""},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTON \"a\", 1, 0, 0, 1, 1\nEND\n", "3: expected a control (CONTROL, LTEXT, RTEXT, CTEXT, ICON, PUSHBUTTON, DEFPUSHBUTTON, "
     "GROUPBOX, EDITTEXT, COMBOBOX, LISTBOX, SCROLLBAR) or END"},
    {"D DIALOG 0, 0, 1, 1\nTITLE \"x\"\nBEGIN\nEND\n", "2: expected STYLE, CAPTION, FONT, MENU, CLASS or BEGIN"},
    {"STRINGTABLE\nBEGIN\n  1, 2\nEND\n", "3: expected a string"},
    {"STRINGTABLE\nBEGIN\n  1, \"open\nEND\n", "3: expected \" to end the string"},
    {"/* never closed\n", "1: expected */ to end the comment"},
    {"M MENU\n@\n", "2: unexpected character @"},
    {"D DIALOG 0, 0, 0x, 1\n", "1: expected hex digits after 0x"},
    // Values.
    {"D DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_FANCY\nBEGIN\nEND\n", "2: unknown style name WS_FANCY"},
    {"D DIALOG 0, 0, 40000, 1\nBEGIN\nEND\n", "1: number out of range -32768 to 32767"},
    {"M MENU\nBEGIN\n  MENUITEM \"a\", 70000\nEND\n", "3: id out of range -32768 to 65535"},
    {"M MENU\nBEGIN\n  MENUITEM \"a\", IDMAYBE\nEND\n", "3: unknown id name IDMAYBE"},
    {"M MENU\nBEGIN\n  POPUP \"p\"\n  BEGIN\n  END\nEND\n", "5: a menu or popup needs at least one item"},
    {"M MENU\nBEGIN\n  MENUITEM \"a\", 1, BOLD\nEND\n", "3: expected CHECKED, GRAYED, INACTIVE, MENUBREAK, MENUBARBREAK or HELP"},
    // Strings.
    {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  2, \"b\"\n  1, \"c\"\nEND\n", "5: duplicate string id 1"},
    {"STRINGTABLE\nBEGIN\n  1, \"\\q\"\nEND\n", "3: unknown escape \\q"},
    {"STRINGTABLE\nBEGIN\n  1, \"\\x4\"\nEND\n", "3: expected two hex digits after \\x"},
    {"STRINGTABLE\nBEGIN\n  1, \"a\\x00b\"\nEND\n", "3: a string cannot hold a zero byte"},
    // The same zero written as a raw character (code point 0) is refused too.
    {"STRINGTABLE\nBEGIN\n  1, \"a\0b\"\nEND\n"sv, "3: a string cannot hold a zero byte"},
    {"STRINGTABLE\nBEGIN\n  1, \"a \xE2\x86\x92 b\"\nEND\n", "3: character U+2192 has no Windows-1252 byte"},
    {"STRINGTABLE\nBEGIN\n  1, \"bad \xC3\x28\"\nEND\n", "3: invalid UTF-8"},
    // Names.
    {"D DIALOG 0, 0, 1, 1\nBEGIN\nEND\nd DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "4: duplicate DIALOG name d"},
    // Accelerators.
    {"A ACCELERATORS\nBEGIN\n  VK_F13X, 1, VIRTKEY\nEND\n", "3: unknown virtual key VK_F13X"},
    {"A ACCELERATORS\nBEGIN\n  VK_F1, 1\nEND\n", "3: VK_F1 needs VIRTKEY"},
    {"A ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n", "3: SHIFT and CONTROL need VIRTKEY"},
    {"A ACCELERATORS\nBEGIN\n  VK_F1, 1, VIRTKEY\n  VK_F1, 2, VIRTKEY\nEND\n", "4: duplicate accelerator key"},
    {"A ACCELERATORS\nBEGIN\nEND\n", "1: an accelerator table needs at least one entry"},
    // Images.
    {"I ICON \"missing.icon.txt\"\n", "1: cannot read image file \"missing.icon.txt\""},
};

TEST(RcTool, EachBadScriptStopsWithOneMessage) {
    for (const BadScript& bad : kBadScripts) {
        // A new folder for each row, so an out.cpp found below can only come from this run.
        rc_test::ScratchFolder folder;
        const std::string script = folder.write("bad.rc", std::string(bad.script));
        const std::string output = folder.path("out.cpp");
        const RunResult result = run_rc(quoted(script) + " -o " + quoted(output));
        EXPECT_EQ(result.exit_code, 1) << bad.script;
        // The whole output is compared, so a second message or any extra line fails too.
        EXPECT_EQ(result.output, script + ":" + bad.message + "\n") << bad.script;
        EXPECT_FALSE(std::filesystem::exists(output)) << bad.script;
    }
}

TEST(RcTool, ABadImageFileNamesItsOwnLine) {
    struct BadImage {
        const char* statement;
        const char* image;
        const char* message;  // after "FILE:", FILE being the image
    };
    // Lines are counted in the image file, comments and blank lines included: the header after "#
    // no header" and an empty line is reported at 3. When the text ends too soon, the line after
    // the last one is named, as in the second case, where four lines give 5.
    const BadImage cases[] = {
        {"I ICON", "icon 2 2\nlegend . transparent\npixels\n..\n.\n", "5: expected 2 pixels in the row, found 1"},
        {"I ICON", "icon 2 2\nlegend . transparent\npixels\n..\n", "5: expected 2 rows of pixels"},
        {"I ICON", "icon 2 2\nlegend . transparent\npixels\n.x\n..\n", "4: character x is not in the legend"},
        {"I ICON", "icon 2 2\nlegend . pink\npixels\n", "2: unknown colour pink"},
        {"I ICON", "icon 2 2\nlegend . red\nlegend . blue\n", "3: character . is in the legend twice"},
        {"I ICON", "icon 2 2\nlegend ~ inverted\n", "2: an icon has only the sixteen colours and transparent pixels"},
        {"I ICON", "# no header\n\ncursor 2 2 hotspot 0 0\n", "3: expected \"icon\" and the size"},
        {"I ICON", "icon 0 2\n", "1: an image needs a width and a height of 1 to 256"},
        {"I ICON", "icon 2 2\nlegend . red\n", "3: expected \"pixels\""},
        {"I ICON", "icon 1 1\nlegend . red\npixels\n.\n.\n", "5: expected the end of the file after the pixel rows"},
        {"C CURSOR", "cursor 2 2\n", "1: expected \"cursor WIDTH HEIGHT hotspot X Y\""},
        {"C CURSOR", "cursor 2 2 hotspot 2 0\n", "1: the hot spot lies outside the cursor"},
        {"C CURSOR", "cursor 2 2 hotspot 0 0\nlegend r red\n", "2: a cursor has only black, white, transparent and inverted pixels"},
    };
    for (const BadImage& c : cases) {
        rc_test::ScratchFolder folder;
        const std::string image = folder.write("x.txt", c.image);
        // The image is named without its folder and must be found beside the script. An error
        // reported against the script instead would not match the image's path expected below.
        const std::string script = folder.write("bad.rc", std::string(c.statement) + " \"x.txt\"\n");
        const RunResult result = run_rc(quoted(script) + " -o " + quoted(folder.path("out.cpp")));
        EXPECT_EQ(result.exit_code, 1) << c.image;
        EXPECT_EQ(result.output, image + ":" + c.message + "\n") << c.image;
    }
}

TEST(RcTool, AGoodScriptGivesCppAndDependencies) {
    rc_test::ScratchFolder folder;
    folder.write("tiny.icon.txt", rc_test::kTinyIcon);
    const std::string script = folder.write("good.rc",
                                            "I ICON \"tiny.icon.txt\"\n"
                                            "STRINGTABLE { 7, \"sieben\" }\n");
    const std::string output = folder.path("good.cpp");
    const std::string depfile = folder.path("good.d");
    const RunResult result = run_rc(quoted(script) + " -o " + quoted(output) + " --function TinyResources --depfile " +
                                    quoted(depfile));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(result.output, "");
    const std::string cpp = read_file(output);
    EXPECT_NE(cpp.find("const kernel::ResourceImage& TinyResources() {"), std::string::npos);
    // The fields after the type are id, name, offset and size. The icon takes bytes 0 to 11, so
    // the string block starts at 12.
    EXPECT_NE(cpp.find("{kernel::ResourceType::Icon, 0, \"I\", 0, 12},"), std::string::npos) << cpp;
    // String id 7 falls into block 1, which has no name. Its 22 bytes are 16 length bytes and the
    // six letters of "sieben".
    EXPECT_NE(cpp.find("{kernel::ResourceType::String, 1, nullptr, 12, 22},"), std::string::npos) << cpp;
    // A make rule: the output depends on the script and on the image it names, so a change to
    // either can trigger a new compile.
    EXPECT_EQ(read_file(depfile), output + ": " + script + " \\\n  " + folder.path("tiny.icon.txt") + "\n");
}

TEST(RcTool, ABadCommandLineIsRefused) {
    // No arguments, no -o, no script, and an unknown option. The files named need not exist, since
    // the code expected is 2 and not the 1 of an unreadable script.
    for (const char* arguments : {"", "only.rc", "-o out.cpp", "a.rc -o out.cpp --bogus"}) {
        const RunResult result = run_rc(arguments);
        EXPECT_EQ(result.exit_code, 2) << arguments;
        EXPECT_NE(result.output.find("usage: vistrum_rc"), std::string::npos) << arguments;
    }
    rc_test::ScratchFolder folder;
    const RunResult missing = run_rc(quoted(folder.path("none.rc")) + " -o " + quoted(folder.path("out.cpp")));
    EXPECT_EQ(missing.exit_code, 1);
    // The message has no line number, as no line of the script could be read.
    EXPECT_EQ(missing.output, folder.path("none.rc") + ": cannot read the resource script\n");
}

}  // namespace
