// The dialog box benchmark through the real program: F10 opens the test
// dialog ten times, each ended at its first idle moment, and then the result
// dialog with 10 operations; nothing is left alive at the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/vistrum_run.h"

namespace {

TEST(DialogBenchmark, F10OpensTheTestDialogTenTimesThenTheResult) {
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=800x600"};
    setup.script = "key F10\nkey Return\nkey alt+F4\n";  // Return closes the result dialog
    const e2e::RunResult r = box.run(setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    std::vector<std::string> trail;
    for (const e2e::JsonValue& e : r.events) {
        const std::string name = e.text("event");
        if (name == "dialog-open") trail.push_back("open " + e.text("template"));
        if (name == "dialog-end") trail.push_back("end " + e.text("template"));
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back("open DialogBenchBox");
        expected.push_back("end DialogBenchBox");
    }
    expected.push_back("open DialogResultBox");
    expected.push_back("end DialogResultBox");
    EXPECT_EQ(trail, expected);

    const std::vector<const e2e::JsonValue*> opens = r.events_named("dialog-open");
    ASSERT_EQ(opens.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) {
        const e2e::JsonValue* controls = opens[i]->get("controls");
        ASSERT_NE(controls, nullptr);
        EXPECT_EQ(controls->array.size(), 77u) << "dialog " << i;
        EXPECT_EQ(opens[i]->text("caption"), "Ixo Benchmarks Testbox");
    }
    for (const e2e::JsonValue* end : r.events_named("dialog-end")) {
        if (end->text("template") == "DialogBenchBox") {
            EXPECT_EQ(end->integer("result"), 1);  // ended by the benchmark
        }
    }
    const e2e::JsonValue* result_controls = opens[10]->get("controls");
    ASSERT_NE(result_controls, nullptr);
    ASSERT_GT(result_controls->array.size(), 1u);
    EXPECT_EQ(result_controls->array[1].text("text"), "10");  // the operations

    ASSERT_FALSE(r.events.empty());
    const e2e::JsonValue& exit_event = r.events.back();
    EXPECT_EQ(exit_event.text("event"), "exit");
    const e2e::JsonValue* alive = exit_event.get("alive");
    ASSERT_NE(alive, nullptr);
    for (const auto& [kind, count] : alive->object) EXPECT_EQ(count.number, 0) << kind;
}

}  // namespace
