// The program killed (SIGKILL) while it saves its settings, at every step
// of the save in turn and at random moments of a session: the next start
// finds the old or the new rectangle, never the default, and its own save
// leaves no scratch file.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/e2e/fault_runs.h"

namespace {

using Clock = std::chrono::steady_clock;

// The rectangle an uninterrupted resizing session saves.
std::string new_rect_of_a_whole_session(const std::string& before = "") {
    e2e::Sandbox box;
    const e2e::RunResult r = box.run(fault_runs::resizing_session(before));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string saved = shell::read_file(box.program_dir / "VISTRUM.INI");
    const std::string prefix = "\r\n[Ixo Benchmarks for Windows]\r\nSize=";
    EXPECT_EQ(saved.rfind(prefix, 0), 0u) << saved;
    return saved.substr(prefix.size(), saved.size() - prefix.size() - 2);
}

TEST(SettingsKill, AtEveryStepOfTheSave) {
    const std::string new_rect = new_rect_of_a_whole_session();
    ASSERT_NE(new_rect, fault_runs::kOldRect);
    unsigned kills = 0;
    for (unsigned step = 1;; ++step) {
        SCOPED_TRACE("killed at file step " + std::to_string(step));
        ASSERT_LT(step, 100u) << "the save never ran to its end";
        e2e::Sandbox box;
        e2e::RunSetup setup = fault_runs::resizing_session();
        setup.environment = {{"VISTRUM_STOP_AT_FILE_STEP", std::to_string(step)}};
        const e2e::RunResult r = box.run(setup);
        fault_runs::expect_next_start_finds_old_or_new(box, new_rect);
        if (r.signal != SIGKILL) {
            // Past the last step: the session ran to its end and saved.
            EXPECT_EQ(r.exit_code, 0) << r.err;
            break;
        }
        ++kills;
    }
    EXPECT_GT(kills, 0u) << "no step of the save was reached";
}

TEST(SettingsKill, AtRandomMomentsOfASession) {
    // Two benchmarks, a resize and the way out.
    const std::string actions = "key F2\nkey Return\nkey F4\nkey Return\n";
    // How long such a session lasts here, to pick moments inside it (no test
    // of speed: the moments are only spread over the session).
    const Clock::time_point start = Clock::now();
    const std::string new_rect = new_rect_of_a_whole_session(actions);
    const auto session = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

    std::mt19937 random(20261224);  // the same moments on every run
    std::uniform_int_distribution<long long> moment(0, session.count());
    const int sessions = fault_runs::kFullSweeps ? 24 : 6;
    for (int i = 0; i < sessions; ++i) {
        const auto delay = std::chrono::microseconds(moment(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
        e2e::Sandbox box;
        e2e::Process process = box.start(fault_runs::resizing_session(actions));
        std::this_thread::sleep_for(delay);
        process.send_signal(SIGKILL);
        process.finish();
        fault_runs::expect_next_start_finds_old_or_new(box, new_rect);
    }
}

}  // namespace
