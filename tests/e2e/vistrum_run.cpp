// The harness: folders, the child process, and the journal read back.
#include "tests/e2e/vistrum_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program. child_environment() starts from it, so a run
// inherits whatever the test process has set.
extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The sleep between two looks in both wait loops, so an end or an event is noticed up to about 20
// ms late.
constexpr auto kPollPeriod = std::chrono::milliseconds(20);

// A file that cannot be opened reads as empty text, not as an error. wait_for_event() counts on
// this while the child has not yet created its journal.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Throws when the file cannot be opened, so that no run starts with its script or settings
// missing.
void write_file(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The child's environment: ours, with the run's variables set (an empty
// value removes the variable).
std::vector<std::string> child_environment(const RunSetup& setup) {
    // Keyed by name, so a variable of the run replaces the inherited one and the child never gets
    // the same name twice.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Split at the first '=' only: "A=b=c" is the variable A with the value "b=c".
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) vars[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : setup.environment) {
        if (value.empty()) {
            vars.erase(name);
        } else {
            vars[name] = value;
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
}

// The result points into `strings`, so they must outlive it and stay unchanged until the spawn.
// The closing nullptr is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

// The variable is read at each call, and one that is set but empty still wins over the built-in
// folder.
fs::path bin_dir() {
    const char* dir = std::getenv("VISTRUM_BIN_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(VISTRUM_DEFAULT_BIN_DIR);
}

// May be called while the child is still writing: a half-written last line lands in `errors`, and
// the next call reads the file afresh. Valid JSON that is not an object counts as an error too.
std::vector<JsonValue> read_journal(const fs::path& path, std::vector<std::string>& errors) {
    std::vector<JsonValue> events;
    std::istringstream lines(read_file(path));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        JsonValue value;
        std::string error;
        if (parse_json(line, value, error) && value.type == JsonValue::Type::Object) {
            events.push_back(std::move(value));
        } else {
            errors.push_back(line);
        }
    }
    return events;
}

// In journal order. The pointers lead into `events`, so they hold only as long as this result
// lives and its events are not changed.
std::vector<const JsonValue*> RunResult::events_named(std::string_view name) const {
    std::vector<const JsonValue*> out;
    for (const JsonValue& e : events) {
        if (e.text("event") == name) out.push_back(&e);
    }
    return out;
}

const JsonValue* RunResult::first(std::string_view name) const {
    const auto all = events_named(name);
    return all.empty() ? nullptr : all.front();
}

const JsonValue* RunResult::last(std::string_view name) const {
    const auto all = events_named(name);
    return all.empty() ? nullptr : all.back();
}

// --- Process ---------------------------------------------------------------------

Process::Process(Process&& other) noexcept
    : m_pid(other.m_pid), m_limit_seconds(other.m_limit_seconds), m_out(std::move(other.m_out)),
      m_err(std::move(other.m_err)), m_journal(std::move(other.m_journal)), m_finished(other.m_finished) {
    // The child now belongs to this object. With its pid left in place, the destructor of `other`
    // would kill it.
    other.m_pid = -1;
}

// A test that returns early, say on a failed ASSERT, leaves neither a running child nor a zombie.
// After finish() the pid is reaped and may belong to another process, hence the check of
// m_finished.
Process::~Process() {
    if (m_pid > 0 && !m_finished) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

void Process::send_signal(int signal) const {
    if (m_pid > 0 && !m_finished) ::kill(m_pid, signal);
}

// Reads the whole journal again at each look, so an event written before the call counts as well.
bool Process::wait_for_event(std::string_view name, int limit_seconds) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limit_seconds);
    while (Clock::now() < deadline) {
        std::vector<std::string> errors;
        for (const JsonValue& e : read_journal(m_journal, errors)) {
            if (name.empty() || e.text("event") == name) return true;
        }
        // Ended without it? (The zombie stays for finish() to reap.)
        siginfo_t info{};
        // WNOWAIT leaves the exit status for finish(). With WNOHANG the call also returns 0 when
        // the child is still running; si_pid then stays 0, so it has to be compared.
        if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == m_pid) {
            return false;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    return false;
}

// A process that never started, or a second call, gives a default result with exit code -1. The
// output files are read only after the child has been reaped, when it can add nothing more.
RunResult Process::finish() {
    RunResult result;
    if (m_pid <= 0 || m_finished) return result;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(m_limit_seconds);
    int status = 0;
    for (;;) {
        // Polled because a blocking waitpid() has no time limit. The look comes before the
        // deadline check, so a child that has already ended is not reported as killed.
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) break;
        if (Clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            // A test's own SIGKILL gives the same `signal` value; this flag tells the two apart.
            result.killed = true;
            break;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    m_finished = true;
    // One of the two applies: exit(3) gives exit_code 3 and signal 0, while a SIGKILL leaves
    // exit_code at -1 and sets signal to 9.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = read_file(m_out);
    result.err = read_file(m_err);
    result.events = read_journal(m_journal, result.journal_errors);
    return result;
}

// --- Sandbox -----------------------------------------------------------------------

Sandbox::Sandbox() {
    // mkdtemp() writes the unique name over the X's in place, so `pattern` holds the real path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "vistrum-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    program_dir = root / "program";
    windows_dir = root / "windows";
    snapshot_dir = root / "snapshots";
    fs::create_directories(program_dir);
    fs::create_directories(windows_dir);
    fs::create_directories(snapshot_dir);
}

Sandbox::~Sandbox() {
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
}

// Only the output, journal and script files are numbered by run. The folders are shared, so
// settings saved by one run are there for the next in the same sandbox.
Process Sandbox::start(const RunSetup& setup) {
    const int n = ++m_runs;
    Process process;
    process.m_limit_seconds = setup.limit_seconds;
    process.m_out = root / ("stdout-" + std::to_string(n) + ".txt");
    process.m_err = root / ("stderr-" + std::to_string(n) + ".txt");
    process.m_journal = root / ("journal-" + std::to_string(n) + ".jsonl");

    for (const auto& [name, content] : setup.files) write_file(program_dir / name, content);
    // Copied after setup.files and over them: a companion file present in bin_dir() replaces one
    // of the same name given by the test.
    if (setup.companion_files) {
        for (const char* name : {"VISTRUM.DIB", "VISTRUM.HLP"}) {
            std::error_code ec;
            if (fs::exists(bin_dir() / name)) {
                fs::copy_file(bin_dir() / name, program_dir / name, fs::copy_options::overwrite_existing, ec);
            }
        }
    }
    // With no text given, a WIN.INI from an earlier run in this sandbox stays.
    if (!setup.win_ini.empty()) write_file(windows_dir / "WIN.INI", setup.win_ini);

    fs::path executable = bin_dir() / "vistrum";
    if (!setup.name_folders) {
        fs::copy_file(executable, program_dir / "vistrum", fs::copy_options::overwrite_existing);
        executable = program_dir / "vistrum";
    }
    std::vector<std::string> args = {executable.string()};
    bool display_given = false;
    for (const std::string& option : setup.options) {
        if (option.rfind("--display", 0) == 0) display_given = true;
    }
    if (setup.harness_options) {
        if (!display_given) args.push_back("--display=headless");
        if (setup.name_folders) {
            args.push_back("--program-dir=" + program_dir.string());
            args.push_back("--windows-dir=" + windows_dir.string());
        }
        args.push_back("--snapshot-dir=" + snapshot_dir.string());
        args.push_back("--journal=" + process.m_journal.string());
    }
    if (!setup.script.empty()) {
        const fs::path script = root / ("script-" + std::to_string(n) + ".txt");
        write_file(script, setup.script);
        args.push_back("--script=" + script.string());
    }
    // The test's options follow the harness's own, and "--" then parts the host's options from the
    // program's words.
    args.insert(args.end(), setup.options.begin(), setup.options.end());
    if (!setup.command_line.empty()) {
        args.push_back("--");
        args.insert(args.end(), setup.command_line.begin(), setup.command_line.end());
    }
    // The wrapper becomes argv[0], which posix_spawnp() looks up in PATH; the program and its
    // arguments become the wrapper's arguments.
    args.insert(args.begin(), setup.wrapper.begin(), setup.wrapper.end());
    std::vector<std::string> env = child_environment(setup);
    if (!setup.name_folders) {
        // An inherited or test-given value is dropped first, since with two entries of one name it
        // is unclear which the child would read.
        std::erase_if(env, [](const std::string& e) { return e.rfind("VISTRUM_WINDOWS=", 0) == 0; });
        env.push_back("VISTRUM_WINDOWS=" + windows_dir.string());
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is at its end from the start. Output goes to files because a pipe that nobody
    // reads during the run could fill up and block the child.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, process.m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, process.m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const int failed = posix_spawnp(&process.m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp() returns the error number itself. The pid is reset before the throw, because
    // the destructor of `process` runs then and must not signal a meaningless pid.
    if (failed != 0) {
        process.m_pid = -1;
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
    }
    return process;
}

RunResult Sandbox::run(const RunSetup& setup) { return start(setup).finish(); }

}  // namespace e2e
