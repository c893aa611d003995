// Runs build/bin/vistrum as a person (or CI) would, in folders of its own,
// and reads back what it did.
//
//   e2e::Sandbox box;                      // temporary program dir, Windows dir, ...
//   e2e::RunSetup setup;
//   setup.script = "key alt+F4\n";
//   e2e::RunResult r = box.run(setup);      // waits (up to setup.limit_seconds)
//   EXPECT_EQ(r.exit_code, 0);
//   EXPECT_EQ(r.first("exit")->integer("code"), 0);
//
// The host's options for the folders, the script and the journal are given
// by the sandbox; `--display=headless` too unless setup.options names a display.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/json_reader.h"

namespace e2e {

struct RunSetup {
    std::vector<std::string> options;       // more host options, e.g. "--screen=640x480"
    std::vector<std::string> command_line;  // the program's words, e.g. {"/DEBUG"}
    std::string script;                     // the script's text; empty: no --script
    std::vector<std::pair<std::string, std::string>> files;  // name, content: into the program dir
    bool companion_files = true;            // copy VISTRUM.DIB/.HLP from build/bin when there
    std::string win_ini;                    // WIN.INI's text; empty: no WIN.INI
    std::vector<std::pair<std::string, std::string>> environment;  // set for the child
    int limit_seconds = 120;                // killed after this; a safety net, not a measurement
    // A command that runs the program, looked up in PATH, e.g. {"setpriv",
    // "--reuid=65534", "--"}: the program's path and options follow it.
    std::vector<std::string> wrapper;
    // false: vistrum itself is copied into the program dir and run from
    // there, and neither folder is named on its command line (the Windows
    // dir comes from VISTRUM_WINDOWS), as a user starts an installed copy.
    bool name_folders = true;
    // false: only `options` and the command line are given (for --compare,
    // which starts no program and takes no folders, display or journal).
    bool harness_options = true;
};

struct RunResult {
    int exit_code = -1;   // the process's exit code; -1 when it died of a signal
    int signal = 0;       // the signal that ended it, or 0
    bool killed = false;  // the limit was reached and the harness killed it
    std::string out;      // stdout
    std::string err;      // stderr
    std::vector<JsonValue> events;  // the journal, one value a line
    std::vector<std::string> journal_errors;  // lines that were not JSON

    std::vector<const JsonValue*> events_named(std::string_view name) const;
    const JsonValue* first(std::string_view name) const;  // nullptr when none
    const JsonValue* last(std::string_view name) const;
};

// A started vistrum, for tests that act while it runs (a second copy, a
// signal).
class Process {
public:
    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    ~Process();  // kills it if still running

    pid_t pid() const { return m_pid; }
    void send_signal(int signal) const;
    // Waits until the journal holds an event named `name` (any event when
    // empty). False when the process ended or the limit passed first.
    bool wait_for_event(std::string_view name, int limit_seconds = 60) const;
    // Waits for the end (killing it at the limit) and reads the results.
    RunResult finish();

private:
    friend class Sandbox;
    pid_t m_pid = -1;
    int m_limit_seconds = 120;
    std::filesystem::path m_out, m_err, m_journal;
    bool m_finished = false;
};

class Sandbox {
public:
    Sandbox();
    ~Sandbox();  // removes the folders
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::filesystem::path root;
    std::filesystem::path program_dir;
    std::filesystem::path windows_dir;
    std::filesystem::path snapshot_dir;

    // Runs to the end. Each run has its own journal and script file.
    RunResult run(const RunSetup& setup);
    Process start(const RunSetup& setup);

private:
    int m_runs = 0;
};

// build/bin, where vistrum and its companion files are ($VISTRUM_BIN_DIR, else
// the build's own).
std::filesystem::path bin_dir();

// Reads a journal file into events (lines that are not JSON go to `errors`).
std::vector<JsonValue> read_journal(const std::filesystem::path& path, std::vector<std::string>& errors);

}  // namespace e2e
