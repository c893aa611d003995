// Shared by the whole-run fault tests: how far a sweep goes, and a session
// that starts from known settings and changes them, so that the old and the
// new rectangle can be told apart afterwards.
#pragma once

#include <string>
#include <vector>

#include "tests/app/shell_fixture.h"

namespace fault_runs {

// The sanitizer build sweeps every step and every allocation; the plain
// build a stride of them, first and last included (VISTRUM_FULL_SWEEPS).
inline constexpr bool kFullSweeps = VISTRUM_FULL_SWEEPS != 0;

inline std::vector<unsigned> sweep(unsigned last, unsigned stride = 4) {
    std::vector<unsigned> picked;
    for (unsigned n = 1; n <= last; ++n) {
        if (kFullSweeps || n == 1 || n == last || n % stride == 0) picked.push_back(n);
    }
    return picked;
}

// The settings every session starts from.
inline constexpr const char* kOldRect = "10,20,330,260";

// A session that changes the window to the 800 x 600 preset, so that its
// save writes a new rectangle, after `before` (more actions).
inline e2e::RunSetup resizing_session(const std::string& before = "") {
    e2e::RunSetup setup;
    setup.files = {{"VISTRUM.INI", shell::ini_bytes(kOldRect)}};
    setup.script = before + "key alt+o\nkey 8\nkey alt+F4\n";
    setup.limit_seconds = 60;
    return setup;
}

// The rectangle the main window was created with ("(no window)" when none).
inline std::string created_rect(const e2e::RunResult& r) {
    const e2e::JsonValue* create = shell::main_window_create(r);
    return create ? shell::rect_text(create->get("rect")) : "(no window)";
}

// The next start after a stopped session: it must find the old or the new
// rectangle, never the default, and its own save must leave the settings
// file alone beside the program's companions, with no scratch file.
inline void expect_next_start_finds_old_or_new(e2e::Sandbox& box, const std::string& new_rect) {
    e2e::RunSetup next;
    next.script = "key alt+F4\n";
    const e2e::RunResult r = box.run(next);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string found = created_rect(r);
    EXPECT_TRUE(found == kOldRect || found == new_rect) << "found " << found << ", new " << new_rect;
    EXPECT_EQ(shell::read_file(box.program_dir / "VISTRUM.INI"), shell::ini_bytes(found));
    for (const auto& entry : std::filesystem::directory_iterator(box.program_dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "VISTRUM.INI" || name == "VISTRUM.DIB" || name == "VISTRUM.HLP") << name;
    }
}

}  // namespace fault_runs
