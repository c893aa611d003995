/*
 * Gathers what a report states about its origin into one RunMachine. describe_machine copies what
 * the caller knows (screen, display, driver, command line) and asks the helpers for the rest. The
 * compiler, version and build type are fixed when this code is compiled, while the processor, core
 * count and date are looked up at each call. Nothing here reports an error: a text that cannot be
 * found becomes "unknown", so a run is not lost over it.
 */
#include "platform/host/run_machine.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <thread>

#include "platform/host/concat.h"
#include "platform/host/drawing_hash.h"

#ifndef VISTRUM_VERSION
#define VISTRUM_VERSION "unknown"
#endif
#ifndef VISTRUM_BUILD_TYPE
#define VISTRUM_BUILD_TYPE "unknown"
#endif

namespace host {
namespace {

std::string compiler_name() {
#if defined(__clang__)
    return concat({"clang ", std::to_string(__clang_major__), ".", std::to_string(__clang_minor__), ".",
                   std::to_string(__clang_patchlevel__)});
#elif defined(__GNUC__)
    return concat({"gcc ", std::to_string(__GNUC__), ".", std::to_string(__GNUC_MINOR__), ".",
                   std::to_string(__GNUC_PATCHLEVEL__)});
#else
    return "unknown";
#endif
}

// The first "model name" of /proc/cpuinfo (x86), else "unknown".
std::string cpu_model() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        // rfind with position 0 tests only the start of the line, so it works as "starts with".
        if (line.rfind("model name", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? "unknown" : line.substr(start);
    }
    return "unknown";
}

int core_count() {
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell. The fallback may itself return 0, so a report can show
    // 0 cores.
    return online > 0 ? static_cast<int>(online) : static_cast<int>(std::thread::hardware_concurrency());
}

std::string utc_now() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

RunMachine describe_machine(int screen_width, int screen_height, const std::string& display,
                            const std::string& driver, std::vector<std::string> command_line) {
    RunMachine m;
    m.version = VISTRUM_VERSION;
    m.build_type = VISTRUM_BUILD_TYPE;
    m.compiler = compiler_name();
    m.cpu_model = cpu_model();
    m.cores = core_count();
    m.screen = concat({std::to_string(screen_width), "x", std::to_string(screen_height)});
    m.screen_format = kScreenFormat;
    m.display = display;
    m.driver = driver;
    m.date = utc_now();
    m.command_line = std::move(command_line);
    return m;
}

}  // namespace host
