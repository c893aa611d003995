// The run's steps, one per wait of the program. Keys are written as script
// lines ("key F2") and played by the script player, so a run presses keys
// exactly as a script does, and the journal shows them as actions.
#include "platform/host/run_player.h"

#include <charconv>

#include "platform/host/concat.h"

namespace host {
namespace {

bool parse_whole_number(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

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
                     std::unique_ptr<RunScreen> screen)
    : m_benchmarks(std::move(benchmarks)), m_size(size), m_repeat(repeat < 1 ? 1 : repeat),
      m_screen(std::move(screen)) {
    m_report.size = concat({std::to_string(size.width), "x", std::to_string(size.height)});
    m_report.repeat = m_repeat;
    for (const RunBenchmark* b : m_benchmarks) m_report.rows.push_back(RunRow{b, {}});
}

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
    m_step = m_run < m_benchmarks.size() * static_cast<size_t>(m_repeat) ? Step::PressKey : Step::Close;
}

void RunPlayer::read_result(ActionSink& sink) {
    const RunBenchmark& b = *m_benchmarks[m_run / static_cast<size_t>(m_repeat)];
    if (m_screen->main_window_active()) {
        // No result dialog came up: the benchmark did not run. On to the next.
        next_run();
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
        m_report.rows[m_run / static_cast<size_t>(m_repeat)].readings.push_back(std::move(reading));
    } else {
        m_warnings.push_back(concat({"the result of ", b.name, " could not be read: '", texts[0].value_or("?"),
                                     "', '", texts[1].value_or("?"), "', '", texts[2].value_or("?"), "'"}));
    }
    next_run();
    play_key(sink, "Return");
}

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
            m_step = m_benchmarks.empty() ? Step::Close : Step::PressKey;
            play_key(sink, m_size.mnemonic);
            return true;
        case Step::PressKey:
            m_step = Step::ReadResult;
            play_key(sink, m_benchmarks[m_run / static_cast<size_t>(m_repeat)]->key);
            return true;
        case Step::ReadResult:
            read_result(sink);
            return m_step != Step::GivenUp;
        case Step::Close:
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
