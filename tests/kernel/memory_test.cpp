// Local and global memory blocks: the failure hook, refused handles, lock
// counts, ZEROINIT, the size limits and GlobalReAlloc.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/kernel.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/memory.h"

namespace {

using kernel::HandleKind;
using kernel::MemoryKind;

class Memory : public ::testing::Test {
protected:
    void SetUp() override {
        kernel::clear_allocation_failures();
        m_locals = kernel::handle_count(HandleKind::LocalMemory);
        m_globals = kernel::handle_count(HandleKind::GlobalMemory);
    }
    void TearDown() override {
        kernel::clear_allocation_failures();
        // Every test frees what it made.
        EXPECT_EQ(kernel::handle_count(HandleKind::LocalMemory), m_locals);
        EXPECT_EQ(kernel::handle_count(HandleKind::GlobalMemory), m_globals);
    }
    std::size_t m_locals = 0;
    std::size_t m_globals = 0;
};

// Allocates `count` blocks of a kind and tells which ones failed (1-based); frees them all.
std::vector<int> failed_allocations(MemoryKind kind, int count) {
    std::vector<int> failed;
    std::vector<HANDLE> made;
    for (int i = 1; i <= count; ++i) {
        const HANDLE h = kind == MemoryKind::Local ? LocalAlloc(LMEM_MOVEABLE, 16) : GlobalAlloc(GMEM_MOVEABLE, 16);
        if (h == 0) {
            failed.push_back(i);
        } else {
            made.push_back(h);
        }
    }
    for (HANDLE h : made) {
        if (kind == MemoryKind::Local) {
            EXPECT_EQ(LocalFree(h), 0);
        } else {
            EXPECT_EQ(GlobalFree(h), 0);
        }
    }
    return failed;
}

TEST_F(Memory, FailureHookFailsExactlyTheNthAllocationOfItsKind) {
    kernel::fail_allocation(MemoryKind::Local, 3);
    EXPECT_EQ(failed_allocations(MemoryKind::Global, 5), std::vector<int>{});  // the other kind is not counted
    EXPECT_EQ(failed_allocations(MemoryKind::Local, 6), std::vector<int>{3});
    EXPECT_EQ(failed_allocations(MemoryKind::Local, 6), std::vector<int>{});  // only once

    kernel::fail_allocation(MemoryKind::Global, 1);
    kernel::fail_allocation(MemoryKind::Global, 4);
    kernel::fail_allocation(MemoryKind::Global, 0);  // does nothing
    EXPECT_EQ(failed_allocations(MemoryKind::Global, 6), (std::vector<int>{1, 4}));

    kernel::fail_allocation(MemoryKind::Local, 1);
    kernel::clear_allocation_failures();
    EXPECT_EQ(failed_allocations(MemoryKind::Local, 2), std::vector<int>{});
}

TEST_F(Memory, GlobalReAllocCountsAsAGlobalAllocation) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(h, 0);
    kernel::fail_allocation(MemoryKind::Global, 1);
    EXPECT_EQ(GlobalReAlloc(h, 64, 0), 0);
    EXPECT_EQ(GlobalReAlloc(h, 64, 0), h);
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST_F(Memory, FailureListsAsTheEnvironmentGivesThem) {
    struct Row {
        const char* list;
        bool well_formed;
        std::vector<int> local_failures;   // of the next 4 local allocations
        std::vector<int> global_failures;  // of the next 4 global allocations
    } rows[] = {
        {"local:3", true, {3}, {}},                         // one item
        {"global:1,local:2", true, {2}, {1}},               // a list of both kinds
        {" local : 2 , local:4 ,", true, {2, 4}, {}},       // blanks and an empty item are fine
        {"local:0", false, {}, {}},                         // 0 is no ordinal
        {"stack:1,global:2", false, {}, {2}},               // an unknown kind; the good item still counts
        {"local:,local:x,global", false, {}, {}},           // missing or bad numbers
        {"local:99999999999", false, {}, {}},               // too large a number
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        kernel::clear_allocation_failures();
        EXPECT_EQ(kernel::add_allocation_failures(row.list), row.well_formed);
        // Count globals first so the local list is not disturbed and vice versa.
        EXPECT_EQ(failed_allocations(MemoryKind::Global, 4), row.global_failures);
        EXPECT_EQ(failed_allocations(MemoryKind::Local, 4), row.local_failures);
    }
}

// The environment's list is read once, at the first allocation of the
// process, so the check runs in a fresh copy of this test program.
TEST(MemoryEnvironment, FailuresFromTheEnvironment) {
    if (std::getenv("VISTRUM_KERNEL_TEST_CHILD") != nullptr) {
        EXPECT_EQ(failed_allocations(MemoryKind::Local, 3), std::vector<int>{2});
        EXPECT_EQ(failed_allocations(MemoryKind::Global, 2), std::vector<int>{1});
        return;
    }
    std::vector<std::string> variables = {"VISTRUM_KERNEL_TEST_CHILD=1",
                                          std::string(kernel::kFailAllocVariable) + "=local:2, global:1"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "VISTRUM_FAIL_ALLOC=", 19) != 0) variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=MemoryEnvironment.FailuresFromTheEnvironment";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t child;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child run failed: " << status;
}

TEST_F(Memory, RefusesZeroStaleAndWrongKindHandles) {
    const HLOCAL local = LocalAlloc(LMEM_MOVEABLE, 8);
    const HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(local, 0);
    ASSERT_NE(global, 0);

    // Wrong kind: a local handle is no global block and the other way round.
    EXPECT_EQ(GlobalLock(local), nullptr);
    EXPECT_EQ(LocalLock(global), nullptr);
    EXPECT_EQ(GlobalSize(local), 0u);
    EXPECT_EQ(LocalSize(global), 0u);
    EXPECT_EQ(GlobalFree(local), local);
    EXPECT_EQ(LocalFree(global), global);
    EXPECT_EQ(GlobalReAlloc(local, 16, 0), 0);
    EXPECT_EQ(LocalSize(local), 8u);  // still whole

    // Zero.
    EXPECT_EQ(LocalLock(0), nullptr);
    EXPECT_EQ(GlobalLock(0), nullptr);
    EXPECT_FALSE(LocalUnlock(0));
    EXPECT_EQ(GlobalReAlloc(0, 16, 0), 0);

    // Stale.
    EXPECT_EQ(LocalFree(local), 0);
    EXPECT_EQ(GlobalFree(global), 0);
    EXPECT_EQ(LocalLock(local), nullptr);
    EXPECT_EQ(GlobalLock(global), nullptr);
    EXPECT_FALSE(LocalUnlock(local));
    EXPECT_FALSE(GlobalUnlock(global));
    EXPECT_EQ(LocalSize(local), 0u);
    EXPECT_EQ(LocalFree(local), local);
    EXPECT_EQ(GlobalFree(global), global);
}

TEST_F(Memory, LockCountsAndFreeingALockedBlock) {
    struct Kind {
        void* (*lock)(HANDLE);
        BOOL (*unlock)(HANDLE);
        HANDLE (*free)(HANDLE);
        HANDLE handle;
    } kinds[] = {
        {LocalLock, LocalUnlock, LocalFree, LocalAlloc(LMEM_MOVEABLE, 4)},
        {GlobalLock, GlobalUnlock, GlobalFree, GlobalAlloc(GMEM_MOVEABLE, 4)},
    };
    for (const Kind& kind : kinds) {
        ASSERT_NE(kind.handle, 0);
        EXPECT_FALSE(kind.unlock(kind.handle));  // not locked: nothing to undo
        char* first = static_cast<char*>(kind.lock(kind.handle));
        ASSERT_NE(first, nullptr);
        std::memcpy(first, "abc", 4);
        EXPECT_EQ(kind.lock(kind.handle), first);  // the block does not move while locked
        EXPECT_TRUE(kind.unlock(kind.handle));     // still locked once
        // A locked block is not freed: the pointer stays good.
        EXPECT_EQ(kind.free(kind.handle), kind.handle);
        EXPECT_STREQ(first, "abc");
        EXPECT_FALSE(kind.unlock(kind.handle));  // now unlocked
        EXPECT_FALSE(kind.unlock(kind.handle));  // and the count does not go below 0
        EXPECT_EQ(kind.free(kind.handle), 0);
    }
}

TEST_F(Memory, ZeroInitAndTheFillOfUnclearedBlocks) {
    struct Row {
        HANDLE handle;
        void* (*lock)(HANDLE);
        BOOL (*unlock)(HANDLE);
        HANDLE (*free)(HANDLE);
        unsigned char expected;
    } rows[] = {
        {LocalAlloc(LMEM_ZEROINIT, 300), LocalLock, LocalUnlock, LocalFree, 0},                        // LMEM_ZEROINIT
        {LocalAlloc(LHND, 300), LocalLock, LocalUnlock, LocalFree, 0},                                 // LHND
        {LocalAlloc(LMEM_MOVEABLE, 300), LocalLock, LocalUnlock, LocalFree, kernel::kUnclearedFill},   // not asked
        {GlobalAlloc(GHND, 300), GlobalLock, GlobalUnlock, GlobalFree, 0},                             // GHND
        {GlobalAlloc(GMEM_FIXED, 300), GlobalLock, GlobalUnlock, GlobalFree, kernel::kUnclearedFill},  // not asked
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.handle, 0);
        const auto* bytes = static_cast<const unsigned char*>(row.lock(row.handle));
        ASSERT_NE(bytes, nullptr);
        for (int i = 0; i < 300; ++i) ASSERT_EQ(bytes[i], row.expected) << i;
        row.unlock(row.handle);
        EXPECT_EQ(row.free(row.handle), 0);
    }
}

TEST_F(Memory, SizesAndLimits) {
    // The local heap holds kLocalHeapBytes in all.
    const UINT room = static_cast<UINT>(kernel::kLocalHeapBytes - kernel::local_heap_used());
    const HLOCAL big = LocalAlloc(LMEM_MOVEABLE, room);
    ASSERT_NE(big, 0);
    EXPECT_EQ(LocalSize(big), room);
    EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 1), 0);
    EXPECT_EQ(LocalFree(big), 0);
    const HLOCAL small = LocalAlloc(LMEM_MOVEABLE, 1);  // the room is back
    EXPECT_NE(small, 0);
    EXPECT_EQ(LocalFree(small), 0);
    EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 0xFFFF), 0);  // larger than the heap

    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kernel::kGlobalBlockLimit + 1), 0);
    const HGLOBAL largest = GlobalAlloc(GMEM_MOVEABLE, kernel::kGlobalBlockLimit);
    ASSERT_NE(largest, 0);
    EXPECT_EQ(GlobalSize(largest), kernel::kGlobalBlockLimit);
    EXPECT_EQ(GlobalFree(largest), 0);

    // A block of 0 bytes has a handle but nothing to lock, like a discarded block.
    const HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, 0);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), 0);
}

TEST_F(Memory, GlobalReAllocKeepsTheContents) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(h, 0);
    std::memcpy(GlobalLock(h), "wxyz", 4);
    GlobalUnlock(h);

    struct Step {
        DWORD size;
        UINT flags;
        const char* expected;  // the block's bytes afterwards
        int expected_length;
    } steps[] = {
        {8, 0, "wxyz\xCD\xCD\xCD\xCD", 8},  // grown without ZEROINIT: the new part is not cleared
        {2, 0, "wx", 2},                    // shrunk: the start is kept
        {6, GMEM_ZEROINIT, "wx\0\0\0\0", 6},  // grown with ZEROINIT: the new part is zero
    };
    for (const Step& step : steps) {
        EXPECT_EQ(GlobalReAlloc(h, step.size, step.flags), h);
        EXPECT_EQ(GlobalSize(h), step.size);
        const char* bytes = static_cast<const char*>(GlobalLock(h));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(bytes, step.size), std::string(step.expected, step.expected_length));
        GlobalUnlock(h);
    }
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST_F(Memory, GlobalReAllocFailureLeavesTheBlockWhole) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(h, 0);
    char* locked = static_cast<char*>(GlobalLock(h));
    std::memcpy(locked, "data", 4);

    EXPECT_EQ(GlobalReAlloc(h, 64, 0), 0);  // locked: it cannot move to grow
    EXPECT_EQ(GlobalReAlloc(h, 3, 0), h);   // but it can shrink in place
    EXPECT_EQ(GlobalSize(h), 3u);
    EXPECT_EQ(std::string(locked, 3), "dat");
    EXPECT_FALSE(GlobalUnlock(h));

    // Too large, or a failure from the hook: the size and the bytes stay.
    EXPECT_EQ(GlobalReAlloc(h, kernel::kGlobalBlockLimit + 1, 0), 0);
    kernel::fail_allocation(MemoryKind::Global, 1);
    EXPECT_EQ(GlobalReAlloc(h, 100, 0), 0);
    EXPECT_EQ(GlobalSize(h), 3u);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h)), 3), "dat");
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
}

}  // namespace
