// The player of `--run`: a user at the keyboard. Each time the program waits
// it does one thing, as the script player does: picks the window size through
// the menu (Alt, O, the item's mnemonic), presses a benchmark's key, reads the
// result dialog that is then up and closes it with Return, and at the end
// closes the program with Alt+F4.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/run_benchmarks.h"
#include "platform/host/run_report.h"
#include "platform/host/script_player.h"

namespace host {

// What the player sees of the screen while the program waits; the host's
// reads it through USER's public calls (run_screen.cpp), tests give their own.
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
              std::unique_ptr<RunScreen> screen);

    bool play_next(ActionSink& sink) override;

    // True once every benchmark was pressed and read and Alt+F4 was played.
    bool finished() const { return m_step == Step::Done; }
    // Why the run was given up ("" when it was not).
    const std::string& failure() const { return m_failure; }
    // Results shown in a form the player could not read, one line each.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    const RunReport& report() const { return m_report; }

private:
    enum class Step { OpenMenu, OpenOptions, PickSize, PressKey, ReadResult, Close, Done, GivenUp };

    void play_key(ActionSink& sink, std::string_view key);
    void next_run();
    void read_result(ActionSink& sink);

    std::vector<const RunBenchmark*> m_benchmarks;
    PresetSize m_size;
    int m_repeat;
    std::unique_ptr<RunScreen> m_screen;
    RunReport m_report;
    Step m_step = Step::OpenMenu;
    size_t m_run = 0;  // benchmark index * repeat + repetition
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
