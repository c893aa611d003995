// The program's folder and the Windows directory: an override set by the
// host or a test, else the default worked out from the system.
#include "platform/kernel/config.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kernel {
namespace {

// Answers each folder request from its override while that is non-empty, and otherwise from the
// system. The overrides are consulted on every call, so a change takes effect at the next lookup.
std::string g_program_dir_override;
std::string g_windows_dir_override;

std::string executable_dir() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        std::string path(buffer, static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) return slash == 0 ? "/" : path.substr(0, slash);
    }
    return ".";
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and set-but-empty variables look alike to callers, so both fall through to the next
    // choice.
    return value != nullptr ? value : "";
}

}  // namespace

void set_program_dir(const std::string& unix_path) { g_program_dir_override = unix_path; }

std::string program_dir() {
    if (!g_program_dir_override.empty()) return g_program_dir_override;
    // Worked out once, at the first call without an override, and kept after that.
    static const std::string executable = executable_dir();
    return executable;
}

void set_windows_dir(const std::string& unix_path) { g_windows_dir_override = unix_path; }

std::string windows_dir() {
    if (!g_windows_dir_override.empty()) return g_windows_dir_override;
    std::string dir = environment("VISTRUM_WINDOWS");
    if (!dir.empty()) return dir;
    dir = environment("XDG_CONFIG_HOME");
    if (!dir.empty()) return dir + "/vistrum";
    dir = environment("HOME");
    if (!dir.empty()) return dir + "/.config/vistrum";
    return "";
}

}  // namespace kernel
