// Fuzz target: the host's command line. The input is the arguments after
// the program's name, separated by zero bytes; the first byte picks which
// environment variables are set. A parse that succeeds must leave options
// that the host can use as they are; one that fails must say why (the
// message quotes what was given, line ends and all).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "platform/host/options.h"
#include "platform/kernel/cp1252.h"

namespace {

constexpr const char* kTarget = "options";

void check_options(const host::Options& o) {
    if (o.help) return;
    // --compare reads two reports (their reader refuses what it cannot
    // open) and starts no program.
    if (o.compare) {
        if (o.run || !o.script.empty()) fuzz::fail(kTarget, "--compare was taken with a run or a script");
        return;
    }
    if (o.screen_width < host::kMinScreenWidth || o.screen_width > host::kMaxScreenSide ||
        o.screen_height < host::kMinScreenHeight || o.screen_height > host::kMaxScreenSide) {
        fuzz::fail(kTarget, "a screen size out of range was taken");
    }
    if (o.repeat < 1 || o.repeat > host::kMaxRepeat) fuzz::fail(kTarget, "a repeat count out of range was taken");
    if (o.run_size == nullptr) fuzz::fail(kTarget, "no window size for --run");
    if (o.run && (o.run_size->width > o.screen_width || o.run_size->height > o.screen_height)) {
        fuzz::fail(kTarget, "a --size larger than the screen was taken");
    }
    for (const host::RunBenchmark* b : o.run_benchmarks) {
        if (b == nullptr) fuzz::fail(kTarget, "an empty entry in the --run list");
    }
    if (o.run && !o.script.empty()) fuzz::fail(kTarget, "--run was taken with --script");
    if (o.windows_dir.empty() || o.program_dir.empty()) fuzz::fail(kTarget, "a folder is missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::AliveCheck alive(kTarget);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const uint8_t which = size > 0 ? data[0] : 0;
    host::Environment env;
    env.display = (which & 1) ? ":0" : "";
    env.vistrum_windows = (which & 2) ? "/tmp/vistrum-fuzz-windows" : "";
    env.xdg_config_home = (which & 4) ? "/tmp/vistrum-fuzz-config" : "";
    env.home = (which & 8) ? "/tmp/vistrum-fuzz-home" : "";
    env.executable_dir = (which & 16) ? "/tmp/vistrum-fuzz-bin" : "";

    std::vector<std::string> args;
    std::size_t start = size > 0 ? 1 : 0;
    while (start <= text.size() && size > 1) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    host::Options options;
    std::string error;
    if (host::parse_options(args, env, options, error)) {
        if (!error.empty()) fuzz::fail(kTarget, "a successful parse left an error: " + error);
        check_options(options);
        kernel::utf8_to_cp1252(options.command_line);
    } else if (error.empty()) {
        fuzz::fail(kTarget, "a command line was refused without a message");
    }
    return 0;
}
