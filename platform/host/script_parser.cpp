// The script parser: one table of verbs, each with the parser of its
// arguments, and one table of key names.
#include <cctype>
#include <charconv>

#include "platform/api/user.h"
#include "platform/host/bounded_file.h"
#include "platform/host/concat.h"
#include "platform/host/script.h"

namespace host {
namespace {

using Kind = ScriptAction::Kind;

// Turns a script's text into a list of ScriptAction values, one for each line that is neither
// blank nor a comment. load_script reads the file and hands its text to parse_script, which cuts
// it into lines, looks up each line's first word in kVerbs and lets that entry's parser fill in
// the action. Argument parsers return an empty string on success or a bare message, which
// parse_script prefixes with file and line; the first bad line ends the parse. check_script_points
// is a separate pass over the finished list, because it needs the screen size.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Returns a view into `s`, so the caller's text must outlive the result. Blank input gives an
// empty view; past that check a non-blank character exists, so the search from the end cannot
// fail.
std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks leave an empty run at the end, which must not count as a word: "5 7 "
        // gives two words, not three.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

struct KeyName {
    std::string_view name;
    WORD virtual_key;
};

// Letters and digits are missing here because virtual_key_of computes them. The modifiers are
// listed so that they can also be the main key, as in `key shift`.
constexpr KeyName kKeyNames[] = {
    {"F1", VK_F1},         {"F2", VK_F2},       {"F3", VK_F3},         {"F4", VK_F4},
    {"F5", VK_F5},         {"F6", VK_F6},       {"F7", VK_F7},         {"F8", VK_F8},
    {"F9", VK_F9},         {"F10", VK_F10},     {"F11", VK_F11},       {"F12", VK_F12},
    {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},     {"Space", VK_SPACE},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
    {"Home", VK_HOME},     {"End", VK_END},     {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
    {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL}, {"alt", VK_MENU},
};

// Returns 0 for a name it does not know, which parse_key takes as an error, so no table entry may
// map to 0.
WORD virtual_key_of(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // The virtual-key codes of letters and digits equal their uppercase ASCII codes, so "a"
        // and "A" both give 0x41, and neither implies Shift.
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    for (const KeyName& key : kKeyNames) {
        if (equal_ignoring_case(key.name, name)) return key.virtual_key;
    }
    return 0;
}

std::string parse_key(std::string_view args, ScriptAction& action) {
    const auto parts = words(args);
    if (parts.size() != 1) return "key needs one key name, such as F2 or alt+F4";
    std::string_view rest = parts[0];
    ScriptKey& key = action.key;
    // Each pass strips one modifier from the front: "ctrl+shift+F2" sets ctrl, then shift, and
    // leaves "F2" as the key. Modifiers may come in any order. "alt+" leaves an empty name, which
    // is then refused as an unknown key.
    for (;;) {
        const size_t plus = rest.find('+');
        if (plus == std::string_view::npos) break;
        const std::string_view modifier = rest.substr(0, plus);
        bool* flag = equal_ignoring_case(modifier, "shift") ? &key.shift
                     : equal_ignoring_case(modifier, "ctrl") ? &key.ctrl
                     : equal_ignoring_case(modifier, "alt")  ? &key.alt
                                                             : nullptr;
        if (flag == nullptr) return concat({"'", modifier, "' is not shift, ctrl or alt"});
        if (*flag) return concat({"modifier '", modifier, "' given twice"});
        *flag = true;
        rest = rest.substr(plus + 1);
    }
    key.virtual_key = virtual_key_of(rest);
    if (key.virtual_key == 0) return concat({"unknown key '", rest, "'"});
    return {};
}

// Accepts only a whole decimal number within low..high, both included. `out` is written only on
// success.
bool parse_number(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12x", and `ec` catches a value too large
    // for int. A minus sign does parse, so it is the range check that turns down "-5".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

std::string parse_point(std::string_view args, ScriptAction& action) {
    const auto parts = words(args);
    // The limit of 32767 is the largest int16_t, the type to which the player narrows coordinates.
    // A failure at Y leaves x1 already set, which does no harm because parse_script drops the
    // action.
    if (parts.size() != 2 || !parse_number(parts[0], 0, 32767, action.x1) ||
        !parse_number(parts[1], 0, 32767, action.y1)) {
        return "needs a point: X Y, two numbers from 0";
    }
    return {};
}

std::string parse_drag(std::string_view args, ScriptAction& action) {
    const auto parts = words(args);
    if (parts.size() != 4 || !parse_number(parts[0], 0, 32767, action.x1) ||
        !parse_number(parts[1], 0, 32767, action.y1) || !parse_number(parts[2], 0, 32767, action.x2) ||
        !parse_number(parts[3], 0, 32767, action.y2)) {
        return "drag needs two points: X1 Y1 X2 Y2, numbers from 0";
    }
    return {};
}

std::string parse_type(std::string_view args, ScriptAction& action) {
    if (args.empty()) return "type needs text";
    for (size_t i = 0; i < args.size(); ++i) {
        const auto byte = static_cast<unsigned char>(args[i]);
        if (byte >= 0x80) {
            // FIXME: characters beyond ASCII (the umlauts) need the German
            // layout's keys; until then they are skipped, the whole UTF-8
            // sequence at once.
            while (i + 1 < args.size() && (static_cast<unsigned char>(args[i + 1]) & 0xC0) == 0x80) ++i;
            continue;
        }
        // A character becomes a key plus an optional Shift, so the text is turned into keystrokes
        // while parsing, and one that has no keystroke is reported before anything is played.
        const auto stroke = display::keystroke_for_char(args[i]);
        if (!stroke) return concat({"type cannot type the character code ", std::to_string(byte)});
        ScriptKey key;
        key.virtual_key = stroke->virtual_key;
        key.shift = stroke->shift;
        action.keys.push_back(key);
    }
    return {};
}

std::string parse_snapshot(std::string_view args, ScriptAction& action) {
    const auto parts = words(args);
    if (parts.size() != 1) return "snapshot needs one file name";
    const std::string_view name = parts[0];
    constexpr std::string_view kExtension = ".png";
    if (name.size() < kExtension.size() ||
        !equal_ignoring_case(name.substr(name.size() - kExtension.size()), kExtension)) {
        return concat({"snapshot file '", name, "' must end in .png"});
    }
    const size_t slash = name.rfind('/');
    // Measures only the part after the last slash: "shots/.png" has 10 characters and its slash at
    // 5, leaving 4, the length of the extension alone. A plain ".png" fails the same way.
    if (name.size() - (slash == std::string_view::npos ? 0 : slash + 1) == kExtension.size()) {
        return concat({"snapshot file '", name, "' has an empty name before .png"});
    }
    action.file = std::string(name);
    return {};
}

std::string parse_sleep(std::string_view args, ScriptAction& action) {
    const auto parts = words(args);
    if (parts.size() != 1 || !parse_number(parts[0], 0, kMaxSleepMs, action.ms)) {
        return concat({"sleep needs milliseconds from 0 to ", std::to_string(kMaxSleepMs)});
    }
    return {};
}

// The message can name its verb because end-session is the only entry that uses this parser;
// parse_point serves four verbs and so names none.
std::string parse_nothing(std::string_view args, ScriptAction&) {
    return args.empty() ? std::string() : "end-session takes no arguments";
}

struct Verb {
    std::string_view name;
    Kind kind;
    // Receives the action with kind, line and text already set and fills in only the fields its
    // verb uses. Returns an empty string for success.
    std::string (*parse)(std::string_view args, ScriptAction& action);
};

// Verbs are matched exactly, unlike key names: "Click" is an unknown action, while "f2" is a valid
// key.
constexpr Verb kVerbs[] = {
    {"key", Kind::Key, parse_key},
    {"click", Kind::Click, parse_point},
    {"rclick", Kind::RightClick, parse_point},
    {"dblclick", Kind::DoubleClick, parse_point},
    {"move", Kind::Move, parse_point},
    {"drag", Kind::Drag, parse_drag},
    {"type", Kind::Type, parse_type},
    {"snapshot", Kind::Snapshot, parse_snapshot},
    {"sleep", Kind::Sleep, parse_sleep},
    {"end-session", Kind::EndSession, parse_nothing},
};

}  // namespace

// Clears `out` first. On failure it still holds the actions of the lines before the bad one, so
// use it only when the result is true.
bool parse_script(std::string_view text, const std::string& file_name,
                  std::vector<ScriptAction>& out, std::string& error) {
    out.clear();
    int line_number = 0;
    // A UTF-8 byte-order mark (editors on other systems write one) is not
    // part of the first line.
    size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Steps over the newline. Without a final newline this goes one past the end, which also
        // stops the loop; with one, no extra empty line is counted.
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that messages and the journal
        // give the line number an editor shows.
        ++line_number;
        // Needed for `type`, which takes its text from `raw`: a carriage return from a CRLF file
        // would otherwise become part of the typed text.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        const size_t verb_end = line.find_first_of(" \t");
        const std::string_view verb = line.substr(0, verb_end);
        // `type` keeps its text as written after the one blank that ends the
        // verb; every other verb's arguments are words.
        std::string_view args;
        if (verb_end != std::string_view::npos) {
            // Only blanks can precede the verb, so the first match in `raw` is the verb itself.
            // For "  type  Hi " the text starts at 2 + 4 + 1 = 7 and is " Hi ", with its outer
            // blanks kept.
            args = verb == "type" ? raw.substr(raw.find(verb) + verb.size() + 1)
                                  : trim(line.substr(verb_end));
        }
        const Verb* found = nullptr;
        for (const Verb& v : kVerbs) {
            if (v.name == verb) found = &v;
        }
        const std::string where = concat({file_name, ":", std::to_string(line_number), ": "});
        if (found == nullptr) {
            error = concat({where, "unknown action '", verb, "'"});
            return false;
        }
        ScriptAction action;
        action.kind = found->kind;
        action.line = line_number;
        action.text = std::string(line);
        const std::string problem = found->parse(args, action);
        if (!problem.empty()) {
            // A third line "click 5" in a.txt gives "a.txt:3: needs a point: X Y, two numbers from
            // 0".
            error = where + problem;
            return false;
        }
        out.push_back(std::move(action));
    }
    return true;
}

// `out` is cleared only once the file has been read; after a read error it keeps its former
// content. `path` also serves as the file name in parse errors.
bool load_script(const std::string& path, std::vector<ScriptAction>& out, std::string& error) {
    std::string text;
    switch (read_bounded_file(path, kMaxScriptBytes, text)) {
        case BoundedRead::Ok: return parse_script(text, path, out, error);
        case BoundedRead::CannotRead: error = concat({"cannot read the script ", path}); break;
        case BoundedRead::NotRegular: error = concat({"the script ", path, " is not a regular file"}); break;
        case BoundedRead::TooLarge:
            // Shifting by 20 bits turns bytes into whole MiB.
            error = concat({"the script ", path, " is larger than ", std::to_string(kMaxScriptBytes >> 20), " MiB"});
            break;
    }
    return false;
}

bool check_script_points(const std::vector<ScriptAction>& actions, const std::string& file_name,
                         int screen_width, int screen_height, std::string& error) {
    // Valid coordinates run from 0 to size - 1: on a 640x480 screen x = 639 is on and 640 is off.
    // Negative values need no test, since parse_number has refused them.
    auto off = [&](int x, int y) { return x >= screen_width || y >= screen_height; };
    for (const ScriptAction& a : actions) {
        const bool mouse = a.kind == Kind::Click || a.kind == Kind::RightClick ||
                           a.kind == Kind::DoubleClick || a.kind == Kind::Move || a.kind == Kind::Drag;
        if (!mouse) continue;
        // Only a drag has a second point. The steps between its ends need no check, as they lie
        // between two points on the screen.
        if (off(a.x1, a.y1) || (a.kind == Kind::Drag && off(a.x2, a.y2))) {
            error = concat({file_name, ":", std::to_string(a.line), ": the point lies off the ",
                            std::to_string(screen_width), "x", std::to_string(screen_height), " screen"});
            return false;
        }
    }
    return true;
}

}  // namespace host
