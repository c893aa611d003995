// Every allocation of a session that runs all nine benchmarks failed once in
// turn (VISTRUM_FAIL_ALLOC): each run ends with exit 0, nothing alive and
// nothing on stderr (no sanitizer report in the sanitizer build).
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "tests/e2e/fault_runs.h"

namespace {

// F2 to F10, each result dialog closed (a benchmark whose allocation failed
// shows none, and its Return goes to the main window, which ignores it).
e2e::RunSetup nine_benchmarks(const std::string& failures) {
    e2e::RunSetup setup;
    for (int key = 2; key <= 10; ++key) setup.script += "key F" + std::to_string(key) + "\nkey Return\n";
    setup.script += "key alt+F4\n";
    setup.environment = {{"VISTRUM_FAIL_ALLOC", failures}};
    setup.limit_seconds = 120;
    return setup;
}

// The allocations of kind `kind` a whole session makes, from the report of
// a failure asked for beyond the last one.
unsigned count_allocations(const std::string& kind) {
    e2e::Sandbox box;
    const e2e::RunResult r = box.run(nine_benchmarks(kind + ":999999999"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.events_named("dialog-open").size(), 19u);  // ten test dialogs and nine results
    std::smatch match;
    const std::regex report("VISTRUM_FAIL_ALLOC: " + kind + ":999999999 was not reached \\((\\d+) " + kind +
                            " allocations\\)\n");
    if (!std::regex_search(r.err, match, report)) {
        ADD_FAILURE() << "no count in: " << r.err;
        return 0;
    }
    return static_cast<unsigned>(std::stoul(match[1].str()));
}

class AllocationSweep : public ::testing::TestWithParam<const char*> {};

TEST_P(AllocationSweep, EachAllocationFailedInTurn) {
    const std::string kind = GetParam();
    const unsigned count = count_allocations(kind);
    ASSERT_GT(count, 0u);
    // A bound on the whole sweep, far above what it takes, so that a hanging
    // program cannot hold CI for count x the limit of one run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
    for (unsigned n : fault_runs::sweep(count)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the sweep ran out of time before " << kind << ":" << n;
        SCOPED_TRACE(kind + ":" + std::to_string(n) + " of " + std::to_string(count));
        e2e::Sandbox box;
        const e2e::RunResult r = box.run(nine_benchmarks(kind + ":" + std::to_string(n)));
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_FALSE(r.killed);
        EXPECT_EQ(r.err, "");  // the failure was reached, and nothing else was said
        ASSERT_FALSE(r.events.empty());
        EXPECT_EQ(r.events.back().integer("code"), 0);
        shell::expect_nothing_alive(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AllocationSweep, ::testing::Values("local", "global"));

}  // namespace
