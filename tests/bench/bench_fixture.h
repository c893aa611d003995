// The benchmarks' tests share this: a 640 x 480 client area, BenchParams
// put back after each test, no allocation failure left armed, and the count
// of everything a run could leave alive.
#pragma once

#include <gtest/gtest.h>

#include "app/globals.h"
#include "platform/gdi/dc_seam.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/memory.h"
#include "tests/support/program_fixture.h"
#include "timing/timing.h"

namespace bench_test {

// What a benchmark may allocate or create: it must all be gone after a run.
struct Alive {
    size_t dcs, objects, local, global;
    static Alive now() {
        return {gdi::live_dc_count(), gdi::live_object_count(),
                kernel::handle_count(kernel::HandleKind::LocalMemory),
                kernel::handle_count(kernel::HandleKind::GlobalMemory)};
    }
    bool operator==(const Alive&) const = default;
};

class BenchTest : public program_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        set_client_size(640, 480);
        m_saved = BenchParams;
    }
    void TearDown() override {
        BenchParams = m_saved;
        kernel::clear_allocation_failures();
        ProgramTest::TearDown();
    }

private:
    BENCHPARAMS m_saved{};
};

}  // namespace bench_test
