// The script: every action form parsed, every kind of bad line refused with
// its file and line, and the input events each action plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/api/user.h"
#include "platform/host/script.h"
#include "platform/host/script_player.h"

namespace {

using host::ScriptAction;

std::string describe_key(const host::ScriptKey& k) {
    std::ostringstream s;
    if (k.shift) s << "shift+";
    if (k.ctrl) s << "ctrl+";
    if (k.alt) s << "alt+";
    s << k.virtual_key;
    return s.str();
}

// One action as a short text, so that a table row can say what it expects.
std::string describe(const ScriptAction& a) {
    std::ostringstream s;
    switch (a.kind) {
        case ScriptAction::Kind::Key: s << "key " << describe_key(a.key); break;
        case ScriptAction::Kind::Click: s << "click " << a.x1 << ' ' << a.y1; break;
        case ScriptAction::Kind::RightClick: s << "rclick " << a.x1 << ' ' << a.y1; break;
        case ScriptAction::Kind::DoubleClick: s << "dblclick " << a.x1 << ' ' << a.y1; break;
        case ScriptAction::Kind::Move: s << "move " << a.x1 << ' ' << a.y1; break;
        case ScriptAction::Kind::Drag: s << "drag " << a.x1 << ' ' << a.y1 << ' ' << a.x2 << ' ' << a.y2; break;
        case ScriptAction::Kind::Type:
            s << "type";
            for (const auto& k : a.keys) s << ' ' << describe_key(k);
            break;
        case ScriptAction::Kind::Snapshot: s << "snapshot " << a.file; break;
        case ScriptAction::Kind::Sleep: s << "sleep " << a.ms; break;
        case ScriptAction::Kind::EndSession: s << "end-session"; break;
    }
    return s.str();
}

TEST(ScriptParser, ReadsEveryActionForm) {
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"key F2", "key 113"},                         // a function key
        {"key alt+F4", "key alt+115"},                 // a modifier and a key
        {"key shift+F1", "key shift+112"},
        {"key ctrl+alt+shift+Delete", "key shift+ctrl+alt+46"},  // modifiers in any order
        {"key ALT+f10", "key alt+121"},                // names ignore case
        {"key alt", "key 18"},                         // a modifier pressed alone
        {"key a", "key 65"},                           // letters are their capital's code
        {"key 7", "key 55"},                           // digits are their own code
        {"key Return", "key 13"},  {"key Escape", "key 27"}, {"key Tab", "key 9"},
        {"key Space", "key 32"},   {"key Backspace", "key 8"}, {"key Home", "key 36"},
        {"key End", "key 35"},     {"key Left", "key 37"},   {"key Up", "key 38"},
        {"key Right", "key 39"},   {"key Down", "key 40"},   {"key F12", "key 123"},
        {"click 10 20", "click 10 20"},
        {"rclick 0 0", "rclick 0 0"},
        {"dblclick 5 6", "dblclick 5 6"},
        {"move 1279 1023", "move 1279 1023"},
        {"drag 1 2 300 400", "drag 1 2 300 400"},
        {"  click\t3   4  ", "click 3 4"},               // blanks and tabs between words
        {"type aB1!", "type 65 shift+66 49 shift+49"},  // capitals and shifted digits take shift
        {"type a b", "type 65 32 66"},                  // blanks inside the text are typed
        {"type x\xC3\xA4y", "type 88 89"},               // an umlaut (UTF-8) is skipped whole
        {"type ;'", "type 186 222"},                     // punctuation keys of the layout
        {"snapshot menu.png", "snapshot menu.png"},
        {"snapshot shots/A.PNG", "snapshot shots/A.PNG"},
        {"sleep 250", "sleep 250"},
        {"sleep 0", "sleep 0"},
        {"end-session", "end-session"},
        {"\xEF\xBB\xBFkey F2", "key 113"},             // a UTF-8 byte-order mark before the first line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(host::parse_script(c.line, "t.txt", actions, error)) << error;
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(describe(actions[0]), c.expected);
        EXPECT_EQ(actions[0].line, 1);
    }
}

TEST(ScriptParser, KeepsLineNumbersAndSkipsCommentsAndBlankLines) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(host::parse_script("# open the menu\r\n\r\n  key alt  \r\n\n# done\nkey Escape",
                                   "t.txt", actions, error))
        << error;
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[0].text, "key alt");  // as written, without the blanks around it
    EXPECT_EQ(actions[1].line, 6);
    EXPECT_EQ(actions[1].text, "key Escape");
}

TEST(ScriptParser, RefusesBadLinesNamingFileAndLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 1 2", "s.txt:1: unknown action 'jump'"},
        {"key F2\nKEY F2", "s.txt:2: unknown action 'KEY'"},  // verbs are lower case
        {"key", "s.txt:1: key needs one key name"},
        {"key F13", "s.txt:1: unknown key 'F13'"},
        {"key alt+", "s.txt:1: unknown key ''"},
        {"key meta+x", "s.txt:1: 'meta' is not shift, ctrl or alt"},
        {"key alt+alt+x", "s.txt:1: modifier 'alt' given twice"},
        {"key a b", "s.txt:1: key needs one key name"},
        {"click 10", "s.txt:1: needs a point"},
        {"click 10 20 30", "s.txt:1: needs a point"},
        {"click -1 5", "s.txt:1: needs a point"},       // screen points are not negative
        {"click 1x 5", "s.txt:1: needs a point"},
        {"move 40000 5", "s.txt:1: needs a point"},      // beyond 16 bits
        {"drag 1 2 3", "s.txt:1: drag needs two points"},
        {"type", "s.txt:1: type needs text"},
        {"snapshot", "s.txt:1: snapshot needs one file name"},
        {"snapshot a.bmp", "s.txt:1: snapshot file 'a.bmp' must end in .png"},
        {"snapshot .png", "s.txt:1: snapshot file '.png' has an empty name before .png"},
        {"snapshot shots/.PNG", "s.txt:1: snapshot file 'shots/.PNG' has an empty name before .png"},
        {"sleep", "s.txt:1: sleep needs milliseconds"},
        {"sleep 1.5", "s.txt:1: sleep needs milliseconds"},
        {"sleep 3600001", "s.txt:1: sleep needs milliseconds"},
        {"end-session now", "s.txt:1: end-session takes no arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(host::parse_script(c.script, "s.txt", actions, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ScriptParser, ChecksPointsAgainstTheScreen) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(host::parse_script("click 639 479\ndrag 0 0 640 10", "s.txt", actions, error));
    EXPECT_TRUE(host::check_script_points({actions[0]}, "s.txt", 640, 480, error));
    EXPECT_FALSE(host::check_script_points(actions, "s.txt", 640, 480, error));
    EXPECT_EQ(error, "s.txt:2: the point lies off the 640x480 screen");
}

TEST(ScriptParser, ReadsOnlyRegularFilesOfASaneSize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vistrum_script_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (folder / "large.txt").string();
    std::ofstream(large) << "key F2\n";
    fs::resize_file(large, static_cast<uintmax_t>(host::kMaxScriptBytes) + 1);  // sparse: nothing is written
    const std::string limit = (folder / "limit.txt").string();
    std::ofstream(limit) << "key F2\n#";
    fs::resize_file(limit, static_cast<uintmax_t>(host::kMaxScriptBytes));  // a comment line of zero bytes

    const struct {
        std::string path;
        const char* error;  // "" when it loads
    } cases[] = {
        {"/dev/null/script.txt", "cannot read the script /dev/null/script.txt"},  // no such file
        {fifo, "is not a regular file"},        // a FIFO without a writer: refused, not waited on
        {"/dev/zero", "is not a regular file"},  // a device that never ends
        {folder.string(), "is not a regular file"},
        {large, "is larger than 16 MiB"},
        {limit, ""},                             // exactly the limit is read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<ScriptAction> actions;
        std::string error;
        const bool loaded = host::load_script(c.path, actions, error);
        if (*c.error == '\0') {
            EXPECT_TRUE(loaded) << error;
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    fs::remove_all(folder);
}

// Records what an action does, as a short text per event.
class RecordingSink final : public host::ActionSink {
public:
    std::vector<std::string> log;

    void inject(const user::InputEvent& e) override {
        using K = user::InputEvent::Kind;
        std::ostringstream s;
        const char button = e.button == user::InputEvent::Button::Left ? 'L'
                            : e.button == user::InputEvent::Button::Right ? 'R' : 'M';
        switch (e.kind) {
            case K::KeyDown: s << "+" << e.virtual_key; break;
            case K::KeyUp: s << "-" << e.virtual_key; break;
            case K::MouseMove: s << "move " << e.x << ',' << e.y; break;
            case K::ButtonDown: s << button << " down " << e.x << ',' << e.y; break;
            case K::ButtonUp: s << button << " up " << e.x << ',' << e.y; break;
            case K::DoubleClick: s << button << " double " << e.x << ',' << e.y; break;
        }
        log.push_back(s.str());
    }
    bool snapshot(const std::string& file, std::string&) override {
        log.push_back("snapshot " + file);
        return true;
    }
    void sleep(int ms) override { log.push_back("sleep " + std::to_string(ms)); }
    void end_session() override { log.push_back("end-session"); }
};

TEST(ScriptPlayer, PlaysEachActionAsAHandWould) {
    const struct {
        const char* line;
        std::vector<std::string> events;
    } cases[] = {
        // A plain key: down, up.
        {"key F2", {"+113", "-113"}},
        // Modifiers go down first and come up last, in reverse order.
        {"key ctrl+alt+Delete", {"+17", "+18", "+46", "-46", "-18", "-17"}},
        // Alt alone is just its own press.
        {"key alt", {"+18", "-18"}},
        // A capital is typed with shift, each character its own press.
        {"type aB", {"+65", "-65", "+16", "+66", "-66", "-16"}},
        // A click moves to the point before pressing.
        {"click 10 20", {"move 10,20", "L down 10,20", "L up 10,20"}},
        {"rclick 3 4", {"move 3,4", "R down 3,4", "R up 3,4"}},
        // A double click: press, release; at the next wait the second press
        // as a double click, release.
        {"dblclick 5 6", {"move 5,6", "L down 5,6", "L up 5,6", "wait", "L double 5,6", "L up 5,6"}},
        {"move 7 8", {"move 7,8"}},
        // A drag: down at the start, four steps, the last on the end point, up there.
        {"drag 0 0 100 40",
         {"move 0,0", "L down 0,0", "move 25,10", "move 50,20", "move 75,30", "move 100,40",
          "L up 100,40"}},
        {"snapshot a.png", {"snapshot a.png"}},
        {"sleep 20", {"sleep 20"}},
        {"end-session", {"end-session"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(host::parse_script(c.line, "t.txt", actions, error)) << error;
        RecordingSink sink;
        if (host::play_action(actions.at(0), sink)) {
            sink.log.push_back("wait");
            host::play_rest(actions.at(0), sink);
        }
        EXPECT_EQ(sink.log, c.events);
    }
}

// The script source gives one wait to each action, and two to a double
// click: its second press comes at the wait after the first.
TEST(ScriptPlayer, TheSourceGivesADoubleClicksSecondPressTheNextWait) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(host::parse_script("dblclick 5 6\nclick 1 2\n", "t.txt", actions, error)) << error;
    host::ScriptSource source(std::move(actions));
    std::vector<std::vector<std::string>> waits;
    for (int wait = 0; wait < 4; ++wait) {
        RecordingSink sink;
        if (!source.play_next(sink)) break;
        waits.push_back(sink.log);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"move 5,6", "L down 5,6", "L up 5,6"},
        {"L double 5,6", "L up 5,6"},
        {"move 1,2", "L down 1,2", "L up 1,2"},
    };
    EXPECT_EQ(waits, expected);
}

}  // namespace
