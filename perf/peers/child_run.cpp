// A child process with its output read through a pipe, bounded in time.
#include "perf/peers/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

// Spawns a program with its standard output on a pipe, gathers the bytes until end of file or the
// deadline, then reaps the process. The helpers build the environment and the pointer arrays that
// posix_spawn takes. Reading comes before waitpid, because a child that fills the pipe would block
// and never exit. If the pipe or the spawn fails, the default result goes back with started still
// false.
extern char** environ;

namespace peers {
namespace {

std::vector<std::string> child_environment(const std::vector<std::pair<std::string, std::string>>& added) {
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        bool replaced = false;
        // The "=" is part of the comparison, so adding DISPLAY compares 8 characters and drops
        // "DISPLAY=:0" but keeps "DISPLAYS=1".
        for (const auto& [name, value] : added) replaced |= std::strncmp(*e, (name + "=").c_str(), name.size() + 1) == 0;
        if (!replaced) vars.emplace_back(*e);
    }
    for (const auto& [name, value] : added) vars.push_back(name + "=" + value);
    return vars;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged; the
// null at the end marks the array's end for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildResult run_child(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment, int limit_seconds) {
    ChildResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on descriptor 1 is not close-on-exec, so it survives in the child while both
    // original ends close there.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<std::string> args = argv;
    std::vector<std::string> vars = child_environment(environment);
    const std::vector<char*> arg_pointers = pointers(args);
    const std::vector<char*> var_pointers = pointers(vars);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, arg_pointers[0], &actions, nullptr, arg_pointers.data(), var_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        return result;
    }
    result.started = true;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limit_seconds);
    for (;;) {
        // The cast truncates, so less than a whole millisecond left counts as time up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            result.killed = true;
            break;
        }
        pollfd pfd{fds[0], POLLIN, 0};
        // A timeout or an interrupted wait goes back to the top, where the deadline decides.
        if (::poll(&pfd, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the child closed its output: it has ended
        result.out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!result.killed && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

}  // namespace peers
