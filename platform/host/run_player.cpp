// The run's steps, one per wait of the program. Keys are written as script
// lines ("key F2") and played by the script player, so a run presses keys
// exactly as a script does, and the journal shows them as actions.
#include "platform/host/run_player.h"

#include <charconv>

#include "platform/host/concat.h"
#include "platform/host/run_fine_time.h"

namespace host {
namespace {

// The whole text must be the number: "12x", an empty text and a value too large for long long all
// fail. from_chars skips no blanks and takes no plus sign.
bool parse_whole_number(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// "1234 ms" gives a total of 1234; " ms" alone fails because no digits precede the unit. On false,
// `out` may be partly filled and must not be used.
bool parse_result_texts(const std::string& operations, const std::string& total, const std::string& per_operation,
                        RunReading& out) {
    constexpr std::string_view kUnit = " ms";
    const std::string_view total_view(total);
    if (total_view.size() <= kUnit.size() || total_view.substr(total_view.size() - kUnit.size()) != kUnit) {
        return false;
    }
    if (!parse_whole_number(operations, out.operations) ||
        !parse_whole_number(total_view.substr(0, total_view.size() - kUnit.size()), out.total_ms) ||
        per_operation.empty()) {
        return false;
    }
    out.per_operation = per_operation;
    return true;
}

RunPlayer::RunPlayer(std::vector<const RunBenchmark*> benchmarks, const PresetSize& size, int repeat,
                     std::unique_ptr<RunScreen> screen, RunPlayerOptions options)
    : m_benchmarks(std::move(benchmarks)), m_size(size), m_repeat(repeat < 1 ? 1 : repeat),
      m_screen(std::move(screen)), m_options(std::move(options)) {
    m_report.size = concat({std::to_string(size.width), "x", std::to_string(size.height)});
    m_report.repeat = m_repeat;
    m_report.warmup = m_options.warmup;
    // Rows are in the order of m_benchmarks, so the row number in a planned run serves both lists
    // and m_pictured.
    for (const RunBenchmark* b : m_benchmarks) m_report.rows.push_back(RunRow{b, {}});
    // The warm-up round presses every benchmark once; then each benchmark
    // runs its repetitions in a row.
    if (m_options.warmup) {
        // Two benchmarks with three repeats and a warm-up make 2 + 2 * 3 = 8 planned runs. A
        // benchmark listed twice has two rows of its own.
        for (size_t row = 0; row < m_benchmarks.size(); ++row) m_plan.push_back({row, false, 0});
    }
    for (size_t row = 0; row < m_benchmarks.size(); ++row) {
        for (int r = 1; r <= m_repeat; ++r) m_plan.push_back({row, true, r});
    }
    m_pictured.assign(m_benchmarks.size(), false);
}

// On failure this sets GivenUp itself, so callers must move m_step on before the call; a step set
// afterwards would hide the failure.
void RunPlayer::play_key(ActionSink& sink, std::string_view key) {
    std::vector<ScriptAction> actions;
    std::string error;
    if (!parse_script(concat({"key ", key}), "run", actions, error) || actions.size() != 1) {
        m_failure = error;
        m_step = Step::GivenUp;
        return;
    }
    actions[0].line = ++m_actions_played;
    play_action(actions[0], sink);
}

void RunPlayer::next_run() {
    ++m_run;
    m_dismissals = 0;
    // Past the last planned run the only step left is closing the program; m_run is then no longer
    // a valid index into m_plan.
    m_step = m_run < m_plan.size() ? Step::PressKey : Step::Close;
}

std::optional<int64_t> RunPlayer::fine_time_since_key() {
    const uint64_t taken = m_screen->timer_readings_taken();
    std::vector<int64_t> times;
    for (uint64_t i = m_key_reading; i < taken; ++i) {
        // Readings that the log no longer keeps come back empty and are skipped, so the times stay
        // in order, oldest first.
        if (const std::optional<int64_t> ns = m_screen->timer_reading_ns(i)) times.push_back(*ns);
    }
    return timed_stretch_ns(times);
}

void RunPlayer::dialog_opening(const std::string& caption) {
    // Evidence is taken once per key press, and only for the dialog of the benchmark now running;
    // other windows are ignored.
    if (m_step != Step::ReadResult || m_evidence || caption != result_caption(current())) return;
    const PlannedRun& run = m_plan[m_run];
    Evidence evidence;
    evidence.fine_ns = fine_time_since_key();
    std::string png;
    if (run.timed && !m_options.picture_dir.empty() && !m_pictured[run.row]) {
        png = concat({m_options.picture_dir, "/", picture_file_name(current())});
        // Marked before the attempt, so a picture is tried once per row, in its first timed run,
        // and not again after an error.
        m_pictured[run.row] = true;
    }
    std::string error;
    evidence.drawing = m_screen->main_client_drawing(png, error);
    // A failed drawing or picture costs only a warning; the run goes on.
    if (!error.empty()) m_warnings.push_back(error);
    m_evidence = evidence;
}

void RunPlayer::read_result(ActionSink& sink) {
    const RunBenchmark& b = current();
    const PlannedRun& run = m_plan[m_run];
    if (m_screen->main_window_active()) {
        // No result dialog came up: the benchmark did not run. On to the next.
        next_run();
        // next_run has left PressKey or Close, so this nested call presses a key rather than
        // reading a result again. The row simply gets one reading fewer.
        play_next(sink);
        return;
    }
    const std::string caption = m_screen->active_caption();
    if (caption != result_caption(b)) {
        // Some other window waits for an answer (a message box of the
        // benchmark): Return gives it its default answer.
        if (++m_dismissals > kMaxDismissals) {
            m_failure = concat({"the window '", caption, "' stayed open after ", b.name});
            m_step = Step::GivenUp;
            return;
        }
        play_key(sink, "Return");
        return;
    }
    const std::optional<std::string> texts[] = {m_screen->active_item_text(b.command + 1),
                                                m_screen->active_item_text(b.command + 2),
                                                m_screen->active_item_text(b.command + 3)};
    RunReading reading;
    if (texts[0] && texts[1] && texts[2] && parse_result_texts(*texts[0], *texts[1], *texts[2], reading) &&
        m_screen->main_client_size(reading.client_width, reading.client_height)) {
        // Without evidence the reading still counts, but has neither a drawing nor a fine time.
        if (m_evidence) {
            reading.drawing = m_evidence->drawing;
            reading.fine_ns = m_evidence->fine_ns;
        }
        if (reading.fine_ns && !fine_time_fits(*reading.fine_ns, reading.total_ms)) {
            // The readings were not the ones the program timed with: better
            // no fine time than a wrong one.
            m_warnings.push_back(concat({"the fine time of ", b.name, " (", std::to_string(*reading.fine_ns),
                                         " ns) does not fit its ", std::to_string(reading.total_ms),
                                         " ms and is left out"}));
            reading.fine_ns.reset();
        }
        // A warm-up result is read and checked like the others, but not stored.
        if (run.timed) m_report.rows[run.row].readings.push_back(std::move(reading));
    } else {
        m_warnings.push_back(concat({"the result of ", b.name, " could not be read: '", texts[0].value_or("?"),
                                     "', '", texts[1].value_or("?"), "', '", texts[2].value_or("?"), "'"}));
    }
    // Moves on before the key that closes the dialog, so that a failure in play_key is not
    // overwritten by next_run.
    next_run();
    play_key(sink, "Return");
}

// Plays the next step for one wait of the program, each time setting the following step before the
// key. False means that no step is left, or that the run was given up.
bool RunPlayer::play_next(ActionSink& sink) {
    switch (m_step) {
        case Step::OpenMenu:
            m_step = Step::OpenOptions;
            play_key(sink, "alt");
            return true;
        case Step::OpenOptions:
            m_step = Step::PickSize;
            play_key(sink, "O");
            return true;
        case Step::PickSize:
            // With nothing planned the window size is still picked, and then the program is
            // closed.
            m_step = m_plan.empty() ? Step::Close : Step::PressKey;
            play_key(sink, m_size.mnemonic);
            return true;
        case Step::PressKey: {
            const PlannedRun& run = m_plan[m_run];
            if (m_options.progress) {
                m_options.progress(concat({current().name, ": benchmark ", std::to_string(run.row + 1), " of ",
                                           std::to_string(m_benchmarks.size()), ", ",
                                           run.timed ? concat({"repeat ", std::to_string(run.repetition), " of ",
                                                               std::to_string(m_repeat)})
                                                     : std::string("warm-up")}));
            }
            m_step = Step::ReadResult;
            m_evidence.reset();
            // Noted before the key goes out, so that each clock reading the key sets off falls
            // into this run; the old evidence is cleared first for the same reason.
            m_key_reading = m_screen->timer_readings_taken();
            play_key(sink, current().key);
            return true;
        }
        case Step::ReadResult:
            read_result(sink);
            return m_step != Step::GivenUp;
        case Step::Close:
            // Set before the key, so any later wait finds the run finished and plays nothing more.
            m_step = Step::Done;
            play_key(sink, "alt+F4");
            return true;
        case Step::Done:
        case Step::GivenUp:
            return false;
    }
    return false;
}

}  // namespace host
