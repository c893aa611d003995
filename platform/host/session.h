// The host's side of the program's run: the input waiter that USER calls
// whenever the program would block, which plays the actions (the script's,
// or the --run player's) one at a time, passes on what the X11 window reads,
// and ends the program when the session ends (SIGTERM or SIGINT, the X11
// window closed, the script's `end-session`) or when a headless run stays
// idle too long.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/host/script_player.h"

namespace host {

// How long a headless program may wait for input once the script has no
// more (or from its first wait, without a script) before the host ends it
// with kTimeoutExitCode.
constexpr int kIdleLimitMs = 10000;
constexpr int kTimeoutExitCode = 124;
// The journal could not be written (journal_failed()).
constexpr int kJournalFailedExitCode = 1;

struct SessionConfig {
    display::Kind display = display::Kind::Headless;
    std::unique_ptr<ActionSource> actions;  // nullptr: no actions
    std::string snapshot_dir;
    // Called last, after the journal and the display are closed, with the
    // program's exit code; returns the process's (the --run report prints
    // here). Unset: the program's code.
    std::function<int(int code)> conclude;
};

// Installs the waiter with USER and the signal handlers.
void start_session(SessionConfig config);

// After WinMain returned: counts what the program left, lets USER end the
// rest, writes the journal's exit event with the counts, closes the journal
// and the display. Returns what main() returns: `code`, or what the
// session's `conclude` makes of it.
int finish_program(int code);

// The same from inside the program's wait (session end, timeout), without
// USER's clean-up, since the program is still on the stack; then the
// process ends.
[[noreturn]] void end_program(int code);

}  // namespace host
