// The player of `--run`: a user at the keyboard. Each time the program waits
// it does one thing, as the script player does: picks the window size through
// the menu (Alt, O, the item's mnemonic), presses a benchmark's key, reads the
// result dialog that is then up and closes it with Return, and at the end
// closes the program with Alt+F4.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/run_benchmarks.h"
#include "platform/host/run_report.h"
#include "platform/host/script_player.h"

namespace host {

// What the player sees of the screen (and of the machine's clock) while the
// program waits; the host's reads it through USER's public calls and the
// display (run_screen.cpp), tests give their own.
class RunScreen {
public:
    virtual ~RunScreen() = default;
    // Whether the program's main window is the active window.
    virtual bool main_window_active() = 0;
    // The active window's caption (UTF-8); "" when there is none.
    virtual std::string active_caption() = 0;
    // The text of the active window's control `id` (UTF-8); nothing when the
    // window has no such control.
    virtual std::optional<std::string> active_item_text(int id) = 0;
    // The main window's client size; false when there is no main window.
    virtual bool main_client_size(int& width, int& height) = 0;
    // The hash of the main window's client area as the screen shows it now
    // (drawing_hash.h), and with a path a PNG file of it; nothing when there
    // is no main window (or the file cannot be written: `error` says why).
    virtual std::optional<uint64_t> main_client_drawing(const std::string& png_path, std::string& error) {
        (void)png_path;
        (void)error;
        return std::nullopt;
    }
    // The PC's log of timer readings (platform/hw/timer_readings.h).
    virtual uint64_t timer_readings_taken() { return 0; }
    virtual std::optional<int64_t> timer_reading_ns(uint64_t index) {
        (void)index;
        return std::nullopt;
    }
};

// How the player runs beyond the list, the size and the count.
struct RunPlayerOptions {
    bool warmup = false;      // one untimed round of every benchmark first
    std::string picture_dir;  // each benchmark's client area as DIR/NAME.png; "" for none
    // Told at each benchmark's key: "Linien: benchmark 1 of 9, repeat 2 of 5".
    std::function<void(const std::string&)> progress;
};

// The screen as USER shows it to the program (run_screen.cpp).
std::unique_ptr<RunScreen> make_user_run_screen();

// How often another window than the result dialog (a message box, say) is
// answered with Return while the player waits for a benchmark's result,
// before the run is given up.
constexpr int kMaxDismissals = 3;

class RunPlayer final : public ActionSource {
public:
    RunPlayer(std::vector<const RunBenchmark*> benchmarks, const PresetSize& size, int repeat,
              std::unique_ptr<RunScreen> screen, RunPlayerOptions options = {});

    bool play_next(ActionSink& sink) override;
    // A dialog is about to be shown: when it is the result dialog the player
    // waits for, the benchmark's drawing is still on the screen beneath it
    // and its clock readings are done, so they are taken now.
    void dialog_opening(const std::string& caption) override;

    // True once every benchmark was pressed and read and Alt+F4 was played.
    bool finished() const { return m_step == Step::Done; }
    // Why the run was given up ("" when it was not).
    const std::string& failure() const { return m_failure; }
    // Results shown in a form the player could not read, one line each.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    const RunReport& report() const { return m_report; }
    void set_machine(RunMachine machine) { m_report.machine = std::move(machine); }

private:
    enum class Step { OpenMenu, OpenOptions, PickSize, PressKey, ReadResult, Close, Done, GivenUp };

    // One press of a benchmark's key: its row, and whether it counts.
    struct PlannedRun {
        size_t row;
        bool timed;
        int repetition;  // from 1; 0 for the warm-up
    };
    // What was taken as the result dialog opened.
    struct Evidence {
        std::optional<uint64_t> drawing;
        std::optional<int64_t> fine_ns;
    };

    void play_key(ActionSink& sink, std::string_view key);
    void next_run();
    void read_result(ActionSink& sink);
    const RunBenchmark& current() const { return *m_benchmarks[m_plan[m_run].row]; }
    std::optional<int64_t> fine_time_since_key();

    std::vector<const RunBenchmark*> m_benchmarks;
    PresetSize m_size;
    int m_repeat;
    std::unique_ptr<RunScreen> m_screen;
    RunPlayerOptions m_options;
    RunReport m_report;
    Step m_step = Step::OpenMenu;
    std::vector<PlannedRun> m_plan;
    size_t m_run = 0;  // into m_plan
    uint64_t m_key_reading = 0;  // the first timer reading after the key
    std::optional<Evidence> m_evidence;
    std::vector<bool> m_pictured;  // per row: its picture was written
    int m_dismissals = 0;
    int m_actions_played = 0;
    std::string m_failure;
    std::vector<std::string> m_warnings;
};

// Reads the three value fields of a result dialog ("10000", "5 ms",
// "0.00 ms"). False when they are not in that form.
bool parse_result_texts(const std::string& operations, const std::string& total, const std::string& per_operation,
                        RunReading& out);

}  // namespace host
