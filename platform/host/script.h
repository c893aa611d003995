// The automation script: the user's actions, one a line.
//
//   key [shift+][ctrl+][alt+]NAME   a key press (NAME: F1..F12, Return, Escape, Tab,
//                                   Left, Right, Up, Down, Space, Backspace, Delete,
//                                   Insert, Home, End, PageUp, PageDown, a letter, a
//                                   digit, or shift/ctrl/alt alone)
//   click X Y, rclick X Y, dblclick X Y, move X Y     the mouse, screen coordinates
//   drag X1 Y1 X2 Y2                 left button down at 1, moves, up at 2
//   type TEXT                        each character as its key press
//   snapshot FILE.png                the screen as a PNG file
//   sleep MS                         wait, the screen still shown
//   end-session                      the session ends, as when the user logs out
//
// A UTF-8 byte-order mark at the start is skipped, and so are blank lines
// and lines starting with '#'. Names of keys and
// modifiers are matched without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/keyboard_layout.h"

namespace host {

struct ScriptKey {
    WORD virtual_key = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct ScriptAction {
    enum class Kind { Key, Click, RightClick, DoubleClick, Move, Drag, Type, Snapshot, Sleep, EndSession };
    Kind kind = Kind::Key;
    int line = 0;          // 1-based line number in the script
    std::string text;      // the line as written, without surrounding blanks
    ScriptKey key;                  // Key
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mouse actions (x2, y2 for Drag)
    std::vector<ScriptKey> keys;    // Type: one press per character
    std::string file;               // Snapshot
    int ms = 0;                     // Sleep
};

constexpr int kMaxSleepMs = 3600000;
// A script is a person's actions; anything larger is not one.
constexpr long long kMaxScriptBytes = 16LL << 20;

// Parses a whole script. False with "FILE:LINE: what is wrong" in `error`.
bool parse_script(std::string_view text, const std::string& file_name,
                  std::vector<ScriptAction>& out, std::string& error);

// Reads and parses the file at `path`: a regular file of at most
// kMaxScriptBytes (a FIFO, a device or a folder is refused at once).
bool load_script(const std::string& path, std::vector<ScriptAction>& out, std::string& error);

// Checks that every point of the script lies on a screen of the given size.
bool check_script_points(const std::vector<ScriptAction>& actions, const std::string& file_name,
                         int screen_width, int screen_height, std::string& error);

}  // namespace host
