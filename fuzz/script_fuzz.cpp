// Fuzz target: the automation script's parser. The input is the script's
// text. A script that parses gives actions in line order whose values lie
// in their ranges; one that does not gives one message naming its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "platform/host/script.h"

namespace {

constexpr const char* kTarget = "script";
constexpr const char* kName = "fuzz.script";

void check_actions(const std::vector<host::ScriptAction>& actions) {
    using Kind = host::ScriptAction::Kind;
    int line = 0;
    for (const host::ScriptAction& a : actions) {
        if (a.line <= line) fuzz::fail(kTarget, "the actions are not in line order");
        line = a.line;
        if (a.text.empty()) fuzz::fail(kTarget, "an action without its text");
        for (const int v : {a.x1, a.y1, a.x2, a.y2}) {
            if (v < 0 || v > 32767) fuzz::fail(kTarget, "a point out of range was taken");
        }
        if (a.kind == Kind::Key && a.key.virtual_key == 0) fuzz::fail(kTarget, "a key without a key code");
        if (a.kind == Kind::Sleep && (a.ms < 0 || a.ms > host::kMaxSleepMs)) {
            fuzz::fail(kTarget, "a sleep out of range was taken");
        }
        if (a.kind == Kind::Snapshot && a.file.empty()) fuzz::fail(kTarget, "a snapshot without a file");
    }
}

// "fuzz.script:LINE: what", on one line.
void check_error(const std::string& error) {
    const std::string prefix = std::string(kName) + ":";
    if (error.compare(0, prefix.size(), prefix) != 0 || error.find('\n') != std::string::npos) {
        fuzz::fail(kTarget, "a refused script needs one message naming the file and line: " + error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::AliveCheck alive(kTarget);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptAction> actions;
    std::string error;
    if (!host::parse_script(text, kName, actions, error)) {
        check_error(error);
        return 0;
    }
    check_actions(actions);
    // The screen check of the host, on the default screen and the smallest.
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{320, 200}}) {
        error.clear();
        if (!host::check_script_points(actions, kName, w, h, error)) check_error(error);
    }
    return 0;
}
