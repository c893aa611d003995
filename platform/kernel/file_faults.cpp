// The file fault hooks: failed creates, renames and closes, a disk that
// fills up, and the stop at the nth step that can change a file.
#include "platform/kernel/file_faults.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/kernel/files.h"

namespace kernel {
namespace {

struct FileFaults {
    std::optional<uint32_t> write_budget;
    bool fail_create = false;
    unsigned rename_countdown = 0;  // the rename that fails, counted from 1; 0 for none
    bool fail_close = false;
};

FileFaults g_faults;

// The steps are counted for the whole run, so the environment's number and a
// test's number mean the same thing: the nth step from where it was given.
class FileSteps {
public:
    void begin() {
        load_environment();
        ++m_count;
        if (m_stop_at != 0 && m_count == m_stop_at) {
            // Nothing may run after this point: no handler, no flush, no exit code.
            kill(getpid(), SIGKILL);
            _exit(137);  // not reached; SIGKILL cannot be caught
        }
    }

    void stop_at(unsigned n) {
        load_environment();
        m_stop_at = n == 0 ? 0 : m_count + n;
    }

private:
    void load_environment() {
        if (m_environment_loaded) return;
        m_environment_loaded = true;
        const char* text = std::getenv(kStopAtFileStepVariable);
        if (text == nullptr || text[0] == '\0') return;
        char* end = nullptr;
        const unsigned long n = std::strtoul(text, &end, 10);
        if (*end != '\0' || text[0] == '-' || n == 0 || n > 1000000000UL) {
            std::fprintf(stderr, "vistrum: %s: ignoring \"%s\" (want a step number from 1)\n",
                         kStopAtFileStepVariable, text);
            return;
        }
        m_stop_at = n;
    }

    bool m_environment_loaded = false;
    uint64_t m_count = 0;
    uint64_t m_stop_at = 0;  // 0: never
};

FileSteps& steps() {
    static FileSteps* instance = new FileSteps();  // lives until exit
    return *instance;
}

// Takes a hook once: true when it was set.
bool take(bool& flag) {
    const bool was_set = flag;
    flag = false;
    return was_set;
}

}  // namespace

bool take_create_fault() { return take(g_faults.fail_create); }
bool take_close_fault() { return take(g_faults.fail_close); }

bool take_rename_fault() {
    if (g_faults.rename_countdown == 0) return false;
    return --g_faults.rename_countdown == 0;
}

UINT take_write_budget(UINT bytes) {
    if (!g_faults.write_budget) return bytes;
    uint32_t& budget = *g_faults.write_budget;
    const UINT allowed = budget < bytes ? static_cast<UINT>(budget) : bytes;
    budget -= allowed;
    return allowed;
}

void begin_file_step() { steps().begin(); }

void fail_write_after(uint32_t bytes) { g_faults.write_budget = bytes; }
void fail_next_create() { g_faults.fail_create = true; }
void fail_next_rename() { fail_rename_number(1); }
void fail_rename_number(unsigned n) { g_faults.rename_countdown = n; }
void fail_next_close() { g_faults.fail_close = true; }
void clear_file_faults() {
    g_faults = FileFaults{};
    steps().stop_at(0);
}
void stop_at_file_step(unsigned n) { steps().stop_at(n); }

}  // namespace kernel
