// The --run report's parts: the names a user types, the player's steps
// against a screen made up in the test, and the report's two forms.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <algorithm>
#include <iterator>

#include <map>
#include <optional>

#include "platform/api/user.h"
#include "platform/host/drawing_hash.h"
#include "platform/host/run_benchmarks.h"
#include "platform/host/run_fine_time.h"
#include "platform/host/run_player.h"
#include "platform/host/run_report.h"

namespace {

using host::RunReading;
using host::RunReport;
using host::RunRow;

// Keeps order and duplicates, which the list tests depend on, and lets a failed comparison print
// ids instead of addresses.
std::vector<int> commands_of(const std::vector<const host::RunBenchmark*>& list) {
    std::vector<int> out;
    for (const host::RunBenchmark* b : list) out.push_back(b->command);
    return out;
}

// The loop variable has to stay a reference: the function returns its address, and the address of
// a copy would be dead once the loop moves on.
const host::RunBenchmark* benchmark(int command) {
    for (const host::RunBenchmark& b : host::run_benchmarks()) {
        if (b.command == command) return &b;
    }
    // The helpers below pass this result on unchecked, so give them only ids that
    // host::run_benchmarks() contains, such as 2100.
    return nullptr;
}

// The resolver neither sorts nor drops duplicates: four spellings of Füllen give 2700 four times,
// so a benchmark named twice is run twice. FÜLLEN matching as well means that ignoring case has to
// cover umlauts, not only the letters A to Z.
TEST(RunList, ResolvesNamesAndIdsInTheOrderGiven) {
    const struct {
        const char* list;
        std::vector<int> commands;
    } cases[] = {
        {"", {2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900}},  // the default: every benchmark
        {"Kurven,2100", {2300, 2100}},              // names and ids mixed, the order kept
        {" linien , KURVEN ", {2100, 2300}},        // any case, blanks around an item
        {"Füllen,fuellen,FÜLLEN,FUELLEN", {2700, 2700, 2700, 2700}},  // umlauts spelled or not
        {"dialog boxen,2900", {2900, 2900}},         // a name with a blank
        {"bitblt,Zoomen,Scrollen,Text", {2400, 2500, 2600, 2800}},    // case does not matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<const host::RunBenchmark*> got;
        std::string error;
        ASSERT_TRUE(host::resolve_run_list(c.list, got, error)) << error;
        EXPECT_EQ(commands_of(got), c.commands);
    }
}

// One bad item refuses the whole list: "Linien,Kreise" fails although Linien is known. An empty
// item is refused at either end, whereas a wholly empty list stands for the default in the test
// above.
TEST(RunList, RefusesWhatIsNotABenchmarkWithOneLine) {
    const struct {
        const char* list;
        const char* message_part;
    } cases[] = {
        {"Linien,Kreise", "unknown benchmark 'Kreise'"},
        {"2150", "unknown benchmark '2150'"},     // an id that is no benchmark
        {"Fullen", "unknown benchmark 'Fullen'"},  // an umlaut dropped is not an umlaut spelled out
        {"Kurven,", "empty name"},
        {",Kurven", "empty name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<const host::RunBenchmark*> got;
        std::string error;
        EXPECT_FALSE(host::resolve_run_list(c.list, got, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// find_preset compares the text as a whole, with only the case of the x left open. Unlike the
// items of a run list, a size is not trimmed, so "640x480 " is no preset.
TEST(RunList, KnowsTheFourPresetSizes) {
    const struct {
        const char* text;
        int width;  // 0: not a preset
        // The key that picks the size in the options menu; the player tests below expect exactly
        // this key in their third wait.
        const char* mnemonic;
    } cases[] = {
        {"640x480", 640, "6"}, {"800X600", 800, "8"}, {"1024x768", 1024, "1"}, {"1280x1024", 1280, "2"},
        {"641x480", 0, ""},    {"640x480 ", 0, ""},   {"640", 0, ""},          {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const host::PresetSize* p = host::find_preset(c.text);
        // Null is the right answer for these rows, and the checks further down would dereference
        // it.
        if (c.width == 0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->mnemonic, c.mnemonic);
    }
}

// The three texts are taken together or not at all. The total must be a whole number, a blank and
// the unit, while the time per operation is kept as text, so "-0.00 ms" keeps a sign that a
// conversion to a number could lose.
TEST(RunPlayer, ReadsTheResultTextsOfADialog) {
    // The row with "3OO" holds two letters O. Reading digits up to the first other character would
    // turn it into 3, so the count has to be refused unless it is a number to its end.
    const struct {
        const char* operations;
        const char* total;
        const char* per_operation;
        bool ok;
        long long ops, ms;
    } cases[] = {
        {"10000", "5 ms", "0.00 ms", true, 10000, 5},
        {"300", "-1 ms", "-0.00 ms", true, 300, -1},  // a run across midnight
        {"300", "5ms", "0.02 ms", false, 0, 0},       // no blank before the unit
        {"300", " ms", "0.02 ms", false, 0, 0},       // no number
        {"3OO", "5 ms", "0.02 ms", false, 0, 0},
        {"300", "5 ms", "", false, 0, 0},             // an empty field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operations) + " / " + c.total);
        RunReading r;
        EXPECT_EQ(host::parse_result_texts(c.operations, c.total, c.per_operation, r), c.ok);
        // The zeros in the refused rows are fillers; what a failed parse leaves in r is not
        // checked.
        if (!c.ok) continue;
        EXPECT_EQ(r.operations, c.ops);
        EXPECT_EQ(r.total_ms, c.ms);
        EXPECT_EQ(r.per_operation, c.per_operation);
    }
}

// The screen as the test sets it before each wait.
struct FakeScreen final : host::RunScreen {
    // What the player can find out at one moment. The default is the main window in front with no
    // items, and the caption counts only when main_active is false.
    struct Shown {
        bool main_active = true;
        std::string caption;
        std::map<int, std::string> items;
    };
    // Null until the first wait is set up, and the methods below use it unchecked. The player is
    // built before that, so its constructor must not ask the screen anything.
    Shown* shown = nullptr;  // owned by the test

    bool main_window_active() override { return shown->main_active; }
    std::string active_caption() override { return shown->main_active ? "Ixo Benchmarks" : shown->caption; }
    // No value means that the active window has no such item, which is different from an item
    // whose text is empty.
    std::optional<std::string> active_item_text(int id) override {
        const auto it = shown->items.find(id);
        if (it == shown->items.end()) return std::nullopt;
        return it->second;
    }
    // The size is the same whichever preset is chosen, so a reading that shows 632 and 433 got
    // them from this call and did not derive them from the preset.
    bool main_client_size(int& width, int& height) override {
        width = 632;
        height = 433;
        return true;
    }
};

// Each wait's keys as one text: the keys pressed down, joined by '+'.
struct KeySink final : host::ActionSink {
    std::string keys;
    // Releases and other kinds of input are dropped. Alt pressed alone gives "alt", and F4 pressed
    // in the same wait as Alt gives "alt+F4".
    void inject(const user::InputEvent& e) override {
        if (e.kind != user::InputEvent::Kind::KeyDown) return;
        static const std::map<WORD, std::string> kNames = {
            {VK_MENU, "alt"}, {VK_RETURN, "Return"}, {VK_F2, "F2"}, {VK_F4, "F4"}, {VK_F6, "F6"}};
        const auto it = kNames.find(e.virtual_key);
        if (!keys.empty()) keys += '+';
        // The virtual key codes of letters and digits equal their capital or digit characters, so
        // keys without an entry in the map can be shown as that character: "O" or "8".
        keys += it != kNames.end() ? it->second : std::string(1, static_cast<char>(e.virtual_key));
    }
    // This and the calls below do nothing, because the pressed keys are the only output the player
    // tests look at.
    bool snapshot(const std::string&, std::string&) override { return false; }
    void sleep(int) override {}
    void end_session() override {}
};

// One turn of a scripted session: the test sets the screen, then the player looks at it and
// answers with keys. The order of the turns is the test's whole script.
struct Wait {
    FakeScreen::Shown shown;  // what is up when the program waits
    const char* keys;         // what the player presses then; nullptr: it has nothing more
};

const FakeScreen::Shown kMain{};
// Builds a dialog whose item ids count up from the benchmark's command: for 2100, item 2101 holds
// the operations, 2102 the total and 2103 the time per operation.
FakeScreen::Shown result_dialog(const char* caption, int command, const char* ops, const char* total,
                                const char* per) {
    return {false, caption, {{command + 1, ops}, {command + 2, total}, {command + 3, per}}};
}
// Carries the same caption as the main window, so the caption alone cannot tell them apart;
// main_active does. It has none of the item ids of a result dialog.
const FakeScreen::Shown kMessageBox{false, "Ixo Benchmarks", {{-1, "Die Datei VISTRUM.DIB ist falsch."}}};

// Plays the waits in order against a player and returns it for the checks.
std::unique_ptr<host::RunPlayer> play(std::vector<int> commands, const char* size, int repeat,
                                      const std::vector<Wait>& waits) {
    std::vector<const host::RunBenchmark*> list;
    for (int c : commands) list.push_back(benchmark(c));
    auto screen = std::make_unique<FakeScreen>();
    // Taken before the move: the player owns the screen from then on, and this pointer is the only
    // way left to change what it shows.
    FakeScreen* view = screen.get();
    auto player = std::make_unique<host::RunPlayer>(list, *host::find_preset(size), repeat, std::move(screen));
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE("wait " + std::to_string(i + 1));
        // Lives for one turn only. Once play() has returned, the screen points at a Shown that is
        // gone, so callers may use only what the player has already stored and must not play it
        // any further.
        FakeScreen::Shown shown = waits[i].shown;
        view->shown = &shown;
        // A new sink for each turn, so keys holds the presses of this wait and nothing from
        // earlier ones.
        KeySink sink;
        const bool played = player->play_next(sink);
        // The return value and the keys have to agree: true with a press, false with an empty text
        // once there is nothing left to do.
        EXPECT_EQ(played, waits[i].keys != nullptr);
        EXPECT_EQ(sink.keys, waits[i].keys != nullptr ? waits[i].keys : "");
    }
    return player;
}

// The first three waits set the size, one menu step at a time, since each key needs the window
// that the last one left. After that a benchmark takes one wait for its function key and one for
// the Return that closes its result. Seeing the main window again right after F6 tells the player
// that 2500 gave no result, and it moves on without pressing F6 again.
TEST(RunPlayer, PicksTheSizeThenPressesReadsAndClosesEachBenchmark) {
    const auto player = play({2100, 2500}, "800x600", 1,
                             {
                                 {kMain, "alt"},  // the menu bar
                                 {kMain, "O"},    // "&Optionen"
                                 {kMain, "8"},    // "&800 x 600"
                                 {kMain, "F2"},
                                 {result_dialog("Ergebnis: Linien", 2100, "10000", "5 ms", "0.00 ms"), "Return"},
                                 {kMain, "F6"},
                                 {kMain, "alt+F4"},  // Zoomen showed no result: on to the end
                                 {kMain, nullptr},   // the program should be gone: nothing more
                             });
    // A benchmark without a result does not make the run fail: the player still finishes, and the
    // gap shows up in the report.
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->failure(), "");
    const RunReport& report = player->report();
    EXPECT_EQ(report.size, "800x600");
    // Guards the indexing below. A row is there for each benchmark asked for, so 2500 has one too,
    // only without readings.
    ASSERT_EQ(report.rows.size(), 2u);
    ASSERT_EQ(report.rows[0].readings.size(), 1u);
    const RunReading& r = report.rows[0].readings[0];
    EXPECT_EQ(r.operations, 10000);
    EXPECT_EQ(r.total_ms, 5);
    EXPECT_EQ(r.per_operation, "0.00 ms");
    EXPECT_EQ(r.client_width, 632);
    EXPECT_EQ(r.client_height, 433);
    EXPECT_TRUE(report.rows[1].readings.empty());
    EXPECT_FALSE(host::every_row_has_result(report));
}

// The size is picked once, and then F4 and Return come twice. Both readings land in the one row of
// 2300, in place of a second row.
TEST(RunPlayer, RepeatsEachBenchmarkInARow) {
    const auto shown = result_dialog("Ergebnis: Kurven", 2300, "300", "6 ms", "0.02 ms");
    const auto player = play({2300}, "640x480", 2,
                             {{kMain, "alt"}, {kMain, "O"}, {kMain, "6"}, {kMain, "F4"}, {shown, "Return"},
                              {kMain, "F4"}, {shown, "Return"}, {kMain, "alt+F4"}});
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->report().rows.at(0).readings.size(), 2u);
    EXPECT_TRUE(host::every_row_has_result(player->report()));
}

// A screen that also shows a drawing and a clock: each dialog_opening call
// below happens as the result dialog is about to appear.
struct MachineScreen final : host::RunScreen {
    FakeScreen::Shown* shown = nullptr;
    std::vector<int64_t> readings;  // the log of timer readings
    // Given out as the drawing of the client area. The test changes it between two steps to find
    // out at which moment the player looks.
    uint64_t drawing = 0;
    bool main_window_active() override { return shown->main_active; }
    std::string active_caption() override { return shown->main_active ? "Ixo Benchmarks" : shown->caption; }
    std::optional<std::string> active_item_text(int id) override {
        const auto it = shown->items.find(id);
        return it == shown->items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool main_client_size(int& width, int& height) override {
        width = 632;
        height = 433;
        return true;
    }
    std::optional<uint64_t> main_client_drawing(const std::string&, std::string&) override { return drawing; }
    // The count and the index belong together: a caller that notes the count before a run can
    // later read just the entries added since.
    uint64_t timer_readings_taken() override { return readings.size(); }
    // at() throws for an index that was not logged, so a player that reads too far stops the test
    // instead of getting a stray value.
    std::optional<int64_t> timer_reading_ns(uint64_t index) override { return readings.at(index); }
};

// The drawing and the fine time belong to the moment in dialog_opening, between the F4 and the
// Return: later the dialog's own painting and timer readings could mix in. The texts are read in
// the next play_next, when the dialog is up, and the two halves must end up in the same reading.
TEST(RunPlayer, WarmsUpUntimedThenTakesTheDrawingAndTheFineTimeOfEachRun) {
    auto screen = std::make_unique<MachineScreen>();
    MachineScreen* view = screen.get();
    host::RunPlayerOptions options;
    // Adds one round ahead of the two that are counted, hence the three passes of the loop for a
    // repeat of 2.
    options.warmup = true;
    host::RunPlayer player({benchmark(2300)}, *host::find_preset("640x480"), 2, std::move(screen), options);
    const FakeScreen::Shown result = result_dialog("Ergebnis: Kurven", 2300, "300", "6 ms", "0.02 ms");
    FakeScreen::Shown shown = kMain;
    // One Shown serves the whole test here: the pointer stays as it is, and the object behind it
    // is overwritten from step to step.
    view->shown = &shown;
    KeySink sink;
    // Plays Alt, O and 6 as in the tests above. Their keys are not checked, only cleared before
    // the first F4.
    for (int i = 0; i < 3; ++i) player.play_next(sink);  // the size
    // Three presses of F4: the warm-up, then the two timed runs, each with
    // a wait of back-to-back readings, 6.2 ms of drawing and the end.
    const int64_t drawn_ns[] = {9000000, 6200000, 6300000};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        shown = kMain;
        sink.keys.clear();
        player.play_next(sink);
        EXPECT_EQ(sink.keys, "F4");
        // Starts the runs at 100, 200 and 300 ms, so the log rises in time. Earlier runs stay in
        // it, and the player has to pick out the readings of the current one.
        const int64_t base = 100000000LL * (run + 1);
        // Three readings 60 ns apart are the wait, and the fourth is the end. In the second pass
        // they are 200000000, 200000060, 200000120 and 206200120, and the last gap is the 6200000
        // ns expected for the first counted run.
        for (int64_t t : {base, base + 60, base + 120, base + 120 + drawn_ns[run]}) view->readings.push_back(t);
        view->drawing = 0xabc;
        player.dialog_opening("Ixo Benchmarks Testbox");  // another dialog is not the result
        player.dialog_opening("Ergebnis: Kurven");
        view->drawing = 0xdef;  // what the dialog itself draws afterwards does not count
        shown = result;
        sink.keys.clear();
        player.play_next(sink);
        // The result was read in this same step, before the key that closes the dialog.
        EXPECT_EQ(sink.keys, "Return");
    }
    const auto& readings = player.report().rows.at(0).readings;
    ASSERT_EQ(readings.size(), 2u);  // the warm-up is not counted
    // Had the warm-up been kept, the first value would be 9000000.
    EXPECT_EQ(readings[0].fine_ns, 6200000);
    EXPECT_EQ(readings[1].fine_ns, 6300000);
    // The value at dialog_opening; 0xdef would mean that the player looked only once the dialog
    // was up.
    EXPECT_EQ(readings[0].drawing, 0xabcu);
    EXPECT_TRUE(player.report().warmup);
    EXPECT_TRUE(player.warnings().empty());
}

// Covers a window that is neither the main window nor a result: one that goes away when answered
// and one that does not.
TEST(RunPlayer, AnswersAnotherWindowWithReturnAndGivesUpWhenItStays) {
    // A message box of the benchmark is answered; then no result came.
    const auto answered = play({2100}, "640x480", 1,
                               {{kMain, "alt"}, {kMain, "O"}, {kMain, "6"}, {kMain, "F2"},
                                {kMessageBox, "Return"}, {kMain, "alt+F4"}});
    EXPECT_TRUE(answered->finished());
    // The box came where the result was due. The benchmark is not started again, and its row stays
    // empty.
    EXPECT_TRUE(answered->report().rows.at(0).readings.empty());

    // A window that stays up however often it is answered ends the run.
    std::vector<Wait> waits = {{kMain, "alt"}, {kMain, "O"}, {kMain, "6"}, {kMain, "F2"}};
    // The player may press Return kMaxDismissals times. The wait added after the loop shows the
    // box once more, and there it must give up without a key.
    for (int i = 0; i < host::kMaxDismissals; ++i) waits.push_back({kMessageBox, "Return"});
    waits.push_back({kMessageBox, nullptr});
    const auto stuck = play({2100}, "640x480", 1, waits);
    // The run stops where it stands, with no Alt+F4: finished() stays false and the failure names
    // the caption of the window in the way.
    EXPECT_FALSE(stuck->finished());
    EXPECT_NE(stuck->failure().find("'Ixo Benchmarks' stayed open"), std::string::npos) << stuck->failure();
}

// "viele" is no number, so there is nothing to record, but the dialog still has to be closed or
// the player could not go on. The run ends normally, and the loss becomes a warning, not a
// failure.
TEST(RunPlayer, ClosesAResultItCannotReadAndSaysSo) {
    const auto player =
        play({2100}, "640x480", 1,
             {{kMain, "alt"}, {kMain, "O"}, {kMain, "6"}, {kMain, "F2"},
              {result_dialog("Ergebnis: Linien", 2100, "viele", "5 ms", "0.00 ms"), "Return"}, {kMain, "alt+F4"}});
    EXPECT_TRUE(player->finished());
    EXPECT_TRUE(player->report().rows.at(0).readings.empty());
    // Guards the index below and also shows that one bad dialog gives one warning. The warning
    // quotes the text that could not be read.
    ASSERT_EQ(player->warnings().size(), 1u);
    EXPECT_NE(player->warnings()[0].find("the result of Linien could not be read: 'viele'"), std::string::npos);
}

RunReading reading(long long ops, long long ms, const char* per, int w = 632, int h = 433,
                   std::optional<uint64_t> drawing = std::nullopt, std::optional<int64_t> fine_ns = std::nullopt) {
    // Filled by position, so the order here has to follow the fields of RunReading. Callers that
    // leave out the last two get a reading without a drawing and without a fine time.
    return RunReading{ops, ms, per, w, h, drawing, fine_ns};
}

// The summary picks a run that took place and does not average. For {8, 2, 4, 6}, sorted 2, 4, 6,
// 8, it takes 4 and not 5, so the text of that run can stand beside it. Fewer readings than
// repetitions give no summary at all.
TEST(RunReport, SummarizesTheRepetitionsByTheMedianRun) {
    const struct {
        const char* what;
        std::vector<long long> totals;
        int repeat;
        bool has_result;
        long long median, min, max;
    } cases[] = {
        {"one run", {5}, 1, true, 5, 5, 5},
        {"odd count", {9, 3, 6}, 3, true, 6, 3, 9},
        {"even count: the lower middle run", {8, 2, 4, 6}, 4, true, 4, 2, 8},
        {"a repetition without a result", {5, 6}, 3, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunRow row{benchmark(2100), {}};
        // Only a run with the expected total is labelled "median", so the label shows whether the
        // summary took over the whole run or just its number.
        for (long long ms : c.totals) row.readings.push_back(reading(10000, ms, ms == c.median ? "median" : "other"));
        const auto s = host::summarize(row, c.repeat);
        ASSERT_EQ(s.has_value(), c.has_result);
        if (!s) continue;
        EXPECT_EQ(s->median.total_ms, c.median);
        EXPECT_EQ(s->median.per_operation, "median");  // the text of that very run
        EXPECT_EQ(s->min_ms, c.min);
        EXPECT_EQ(s->max_ms, c.max);
    }
}

// The rate is operations * 1000 / total: 10000 in 3 ms gives 3333333. A total of 0 ms would divide
// by zero, so it is counted as 1 ms and marked as a lower bound: 300 operations give at least
// 300000.
TEST(RunReport, WorksOutOperationsPerSecond) {
    const struct {
        long long ops, ms;
        std::optional<long long> value;
        bool at_least;
    } cases[] = {
        {10000, 5, 2000000, false},
        {10000, 3, 3333333, false},  // truncated to an integer
        {300, 0, 300000, true},      // 0 ms: at least ops * 1000
        {300, -1, std::nullopt, false},  // a negative total gives none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ops) + " in " + std::to_string(c.ms));
        const host::OpsPerSecond got = host::ops_per_second(c.ops, c.ms);
        EXPECT_EQ(got.value, c.value);
        EXPECT_EQ(got.at_least, c.at_least);
    }
}

// Gives two rows with readings and one without, for the table and the JSON alike. A warm-up goes
// with more than one repetition, so both wordings of the table's first line are reached.
RunReport sample_report(int repeat) {
    RunReport report;
    report.size = "640x480";
    report.repeat = repeat;
    report.warmup = repeat > 1;
    // Fixed values, the date included, so that the output can be compared character for character
    // on any machine.
    report.machine = {"1.00", "Release", "gcc 12.2.0", "Some CPU", 4, "1280x1024", "xrgb8888", "headless",
                      "soft", "2026-12-22T10:00:00Z", {"vistrum", "--run"}};
    RunRow lines{benchmark(2100), {}};
    RunRow fill{benchmark(2700), {}};
    RunRow curves{benchmark(2300), {}};
    // The lines' fine times spread by 7.2 / 5.0 (noisy); the fills' do not.
    const int64_t line_ns[] = {5012340, 5600050, 7216649};
    for (int i = 0; i < repeat; ++i) {
        // The totals rise 5, 6, 7 with the repetition. The modulo keeps the index inside line_ns
        // should a caller ask for more than three.
        lines.readings.push_back(reading(10000, 5 + i, "0.00 ms", 632, 433, 0x0123456789abcdefULL, line_ns[i % 3]));
        // These fine times differ by single nanoseconds, too little to show in one decimal:
        // median, min and max all print as 412.3.
        fill.readings.push_back(reading(256, 0, "0.00 ms", 632, 433, 0xfedcba9876543210ULL, 412345 + i));
    }
    // The ids run 2100, 2700, 2300: the report prints its rows in the order it is given and does
    // not sort them.
    report.rows = {lines, fill, curves};
    return report;
}

// The text is compared whole, so widths and blanks count. The ns/op column comes from the fine
// time: 5012340 ns / 10000 = 501.2, and 412345 / 256 = 1610.7. With three runs the median total is
// 6 ms, giving 10000000 / 6 = 1666666 ops/s, and the lines are noisy because 7216649 / 5012340 is
// about 1.44.
TEST(RunReport, PrintsAnAlignedTable) {
    // A line about the machine first. The umlaut counts as one character; a
    // row without a result says so.
    EXPECT_EQ(host::format_report_table(sample_report(1)),
              "# vistrum 1.00 (Release, gcc 12.2.0) on Some CPU (4 cores), screen 1280x1024 xrgb8888 headless, "
              "driver soft, 2026-12-22T10:00:00Z; 1 run each, no warm-up; vistrum --run\n"
              "benchmark      operations   total ms   per operation   ops/s       client     total us      ns/op   "
              "drawing\n"
              "Linien              10000          5   0.00 ms         2000000     632x433      5012.3      501.2   "
              "0123456789abcdef\n"
              "Füllen                256          0   0.00 ms         >256000     632x433       412.3     1610.7   "
              "fedcba9876543210\n"
              "Kurven         no result\n");
    // With repetitions the totals are the medians, with min and max beside
    // them; a spread above 1.2 is marked.
    EXPECT_EQ(host::format_report_table(sample_report(3)),
              "# vistrum 1.00 (Release, gcc 12.2.0) on Some CPU (4 cores), screen 1280x1024 xrgb8888 headless, "
              "driver soft, 2026-12-22T10:00:00Z; 3 runs each after a warm-up round; vistrum --run\n"
              "benchmark      operations   total ms   min ms   max ms   per operation   ops/s       client     "
              "total us      min us      max us      ns/op   drawing\n"
              "Linien              10000          6        5        7   0.00 ms         1666666     632x433      "
              "5600.1      5012.3      7216.6      560.0   0123456789abcdef   noisy\n"
              "Füllen                256          0        0        0   0.00 ms         >256000     632x433       "
              "412.3       412.3       412.3     1610.7   fedcba9876543210\n"
              "Kurven         no result\n");
}

// The same sample as in the table, with the marks turned into fields: ">256000" becomes 256000
// with ops_per_second_at_least true, and "no result" becomes a null result. Min and max are
// present even for a single run, where the table leaves them out.
TEST(RunReport, PrintsOneJsonObject) {
    EXPECT_EQ(host::format_report_json(sample_report(1)),
              "{\"version\":\"1.00\",\"build\":{\"type\":\"Release\",\"compiler\":\"gcc 12.2.0\"},"
              "\"cpu\":{\"model\":\"Some CPU\",\"cores\":4},\"screen\":{\"size\":\"1280x1024\",\"format\":\"xrgb8888\"},"
              "\"display\":\"headless\",\"driver\":\"soft\",\"date\":\"2026-12-22T10:00:00Z\",\"command_line\":[\"vistrum\",\"--run\"],"
              "\"size\":\"640x480\",\"repeat\":1,\"warmup\":false,\"benchmarks\":["
              "{\"name\":\"Linien\",\"command\":2100,\"operations\":10000,\"total_ms\":5,\"total_ms_min\":5,"
              "\"total_ms_max\":5,\"per_operation\":\"0.00 ms\",\"ops_per_second\":2000000,"
              "\"ops_per_second_at_least\":false,\"client\":[632,433],\"total_us\":5012.3,\"total_us_min\":5012.3,"
              "\"total_us_max\":5012.3,\"per_operation_ns\":501.2,\"noisy\":false,\"drawing\":\"0123456789abcdef\"},"
              "{\"name\":\"Füllen\",\"command\":2700,\"operations\":256,\"total_ms\":0,\"total_ms_min\":0,"
              "\"total_ms_max\":0,\"per_operation\":\"0.00 ms\",\"ops_per_second\":256000,"
              "\"ops_per_second_at_least\":true,\"client\":[632,433],\"total_us\":412.3,\"total_us_min\":412.3,"
              "\"total_us_max\":412.3,\"per_operation_ns\":1610.7,\"noisy\":false,\"drawing\":\"fedcba9876543210\"},"
              "{\"name\":\"Kurven\",\"command\":2300,\"result\":null}]}\n");
}

// Rounding is to a tenth of a microsecond, which is 100 ns: 999950 ns is 999.95 and has to become
// 1000.0, not 999.10. A negative value that rounds to nothing loses its sign, so -40 gives "0.0".
TEST(RunReport, GivesMicrosecondsWithOneDecimal) {
    const struct {
        int64_t ns;
        const char* text;
    } cases[] = {
        {0, "0.0"}, {49, "0.0"}, {50, "0.1"},  // half a tenth rounds up
        {1234567, "1234.6"}, {999950, "1000.0"},  // the carry reaches the whole part
        {-1234567, "-1234.6"}, {-40, "0.0"}, {-60, "-0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::microseconds_text(c.ns), c.text) << c.ns;
}

// Two repetitions start out with the same drawing and close fine times; each is then spoiled in
// turn to see what the summary withdraws.
TEST(RunReport, TheDrawingIsGivenOnlyWhenEveryRepetitionDrewTheSame) {
    RunRow row{benchmark(2100), {reading(10000, 5, "0.00 ms", 632, 433, 7, 5000000),
                                 reading(10000, 5, "0.00 ms", 632, 433, 7, 5100000)}};
    auto s = host::summarize(row, 2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->drawing, 7u);
    EXPECT_FALSE(s->drawings_differ);
    EXPECT_FALSE(s->noisy);  // 5.1 / 5.0
    // One differing repetition is enough: no drawing is given, since neither could stand for the
    // row, and drawings_differ tells this apart from a row that has no drawings.
    row.readings[1].drawing = 8;
    s = host::summarize(row, 2);
    EXPECT_FALSE(s->drawing);
    EXPECT_TRUE(s->drawings_differ);
    // Without a fine time for every repetition there is none.
    row.readings[1].fine_ns.reset();
    // Fine times count only as a complete set. A median of the one that is left would describe
    // different runs than the millisecond totals beside it.
    s = host::summarize(row, 2);
    EXPECT_FALSE(s->fine_median_ns);
}

TEST(DrawingHash, HashesTheColoursOfTheRowsOnly) {
    // 2 x 2 pixels in a stride of 3: the third pixel of a row is not in the
    // rectangle, and the unused top byte of a pixel does not count.
    const uint32_t pixels[] = {0x00112233, 0x00445566, 0x00DEAD00, 0x00778899, 0x00AABBCC, 0x00BEEF00};
    // The same colours as above, with other top bytes and another third column. Equal hashes show
    // that neither is read into the result.
    const uint32_t noisy[] = {0xFF112233, 0x7F445566, 0x00000000, 0x01778899, 0x00AABBCC, 0x12345678};
    const unsigned char rgb[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    // Width and height are 2 and the stride is 3, counted in pixels: the second row starts at
    // index 3.
    const uint64_t hash = host::hash_xrgb_pixels(pixels, 2, 2, 3);
    // Ties the result to XXH3 over tightly packed bytes, three for each pixel. A different byte
    // order, or the padding hashed along, would change the values in the reports.
    EXPECT_EQ(hash, XXH3_64bits(rgb, sizeof rgb));  // the red, green and blue bytes, row after row
    EXPECT_EQ(host::hash_xrgb_pixels(noisy, 2, 2, 3), hash);
    uint32_t changed[6];
    std::copy(std::begin(pixels), std::end(pixels), changed);
    // Index 4 is 1 * 3 + 1, the second pixel of the second row, so it lies inside the rectangle;
    // its blue goes from 0xCC to 0xCD.
    changed[4] ^= 1;  // one bit of one blue
    EXPECT_NE(host::hash_xrgb_pixels(changed, 2, 2, 3), hash);
    EXPECT_EQ(host::hash_text(0x0123456789abcdefULL), "0123456789abcdef");
    // Leading zeros are kept, so the text has 16 digits even for small values and the column stays
    // even.
    EXPECT_EQ(host::hash_text(0x1ULL), "0000000000000001");
}

// Readings that follow each other closely form a burst, and the long gap between bursts is the
// drawing. The stretch runs from the last reading of the burst before last to the last reading of
// all: in the second row 5000180 - 120 = 5000060, with the retried reading counted in. A pause
// within the wait only makes an extra burst further back, which is not used. With fewer than two
// bursts there is no gap to measure.
TEST(RunFineTime, TakesTheStretchBetweenTheLastTwoBursts) {
    const struct {
        const char* what;
        std::vector<int64_t> times;
        std::optional<int64_t> stretch;
    } cases[] = {
        {"wait, stretch, end", {0, 60, 120, 180, 5000180}, 5000000},
        {"an end reading that retried", {0, 60, 120, 5000120, 5000180}, 5000060},
        {"a pause inside the wait splits it harmlessly", {0, 60, 3000000, 3000060, 8000060}, 5000000},
        {"the wait's start no longer kept", {240, 300, 4000300}, 4000000},
        {"one burst: no stretch", {0, 60, 120}, std::nullopt},
        {"a single reading", {5}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are optionals, so the rows without a stretch are compared by the same line as
        // the others.
        EXPECT_EQ(host::timed_stretch_ns(c.times), c.stretch);
    }
}

// Compares a fine time in nanoseconds with the whole milliseconds the program showed, which may
// lag behind. For a total of 5 ms the upper limit lies above 60900000 ns and no higher than
// 61000000.
TEST(RunFineTime, AFineTimeFitsWithinAMillisecondAndATick) {
    EXPECT_TRUE(host::fine_time_fits(5999999, 5));    // the end reading late in its millisecond
    EXPECT_TRUE(host::fine_time_fits(60900000, 5));   // a lost tick: the program's clock a period behind
    EXPECT_FALSE(host::fine_time_fits(61000000, 5));  // beyond a millisecond and a tick
    // The check works in the other direction too: a fine time far below the shown total does not
    // fit either.
    EXPECT_FALSE(host::fine_time_fits(0, 57));
}

}  // namespace
