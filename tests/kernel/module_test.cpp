// The module file name and procedure instances.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/api/kernel.h"
#include "platform/kernel/module.h"

namespace {

TEST(Module, FileNameIsCutToTheBuffer) {
    const HINSTANCE instance = kernel::program_instance();
    ASSERT_NE(instance, 0);
    EXPECT_EQ(kernel::program_instance(), instance);  // one instance
    struct Row {
        int16_t size;
        const char* expected;
    } rows[] = {
        {81, "C:\\VISTRUM.EXE"},  // the program's path buffer
        {15, "C:\\VISTRUM.EXE"},  // exactly with its zero
        {14, "C:\\VISTRUM.EX"},   // one short: cut, still terminated
        {3, "C:"},                // very short
        {1, ""},                  // room for the zero only
    };
    for (const Row& row : rows) {
        char buffer[100];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetModuleFileName(instance, buffer, row.size), static_cast<int16_t>(std::strlen(row.expected)));
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(buffer[row.size], '#') << row.size;  // nothing past the buffer
    }
    char buffer[4] = "###";
    EXPECT_EQ(GetModuleFileName(instance, buffer, 0), 0);
    EXPECT_EQ(GetModuleFileName(instance, buffer, -5), 0);
    EXPECT_STREQ(buffer, "###");
    EXPECT_EQ(GetModuleFileName(0, buffer, 4), 0);  // no instance
    EXPECT_STREQ(buffer, "###");
}

void procedure_a() {}
void procedure_b() {}

TEST(Module, ProcInstancesAreCounted) {
    const HINSTANCE instance = kernel::program_instance();
    const std::size_t before = kernel::proc_instance_count();
    const FARPROC a = MakeProcInstance(procedure_a, instance);
    EXPECT_EQ(a, &procedure_a);  // the instance is the procedure itself
    const FARPROC a_again = MakeProcInstance(procedure_a, instance);
    const FARPROC b = MakeProcInstance(procedure_b, instance);
    EXPECT_EQ(kernel::proc_instance_count(), before + 3);
    EXPECT_EQ(MakeProcInstance(nullptr, instance), nullptr);
    EXPECT_EQ(MakeProcInstance(procedure_b, 0), nullptr);  // no instance to bind to
    EXPECT_EQ(kernel::proc_instance_count(), before + 3);

    FreeProcInstance(a);
    FreeProcInstance(b);
    FreeProcInstance(b);        // freed already: harmless
    FreeProcInstance(nullptr);  // never made: harmless
    EXPECT_EQ(kernel::proc_instance_count(), before + 1);
    FreeProcInstance(a_again);
    EXPECT_EQ(kernel::proc_instance_count(), before);
}

}  // namespace
