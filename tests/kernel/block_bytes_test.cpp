// Tracing a pointer back to the memory block it lies in: the bytes left
// from it to the block's end, through allocation, resizing and freeing.
#include <gtest/gtest.h>

#include <optional>

#include "platform/api/kernel.h"
#include "platform/kernel/memory.h"

namespace {

using kernel::block_bytes_from;

TEST(BlockBytes, FromAnyPointIntoALocalOrGlobalBlock) {
    const HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, 16);
    const HLOCAL local = LocalAlloc(LMEM_FIXED, 6);
    ASSERT_NE(global, 0);
    ASSERT_NE(local, 0);
    const auto* g = static_cast<const unsigned char*>(GlobalLock(global));
    const auto* l = static_cast<const unsigned char*>(LocalLock(local));
    const struct {
        const char* what;
        const void* p;
        std::optional<std::size_t> bytes;
    } cases[] = {
        {"a global block's start", g, 16},
        {"inside it", g + 5, 11},
        {"its last byte", g + 15, 1},
        {"its end", g + 16, 0},
        {"a local block's start", l, 6},
        {"inside it", l + 2, 4},
        {"memory that is no block", &cases, std::nullopt},
        {"no pointer", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(block_bytes_from(c.p), c.bytes);
    }
    GlobalUnlock(global);
    LocalUnlock(local);
    EXPECT_EQ(GlobalFree(global), 0);
    EXPECT_EQ(LocalFree(local), 0);
    EXPECT_EQ(block_bytes_from(g), std::nullopt) << "a freed block";
    EXPECT_EQ(block_bytes_from(l), std::nullopt) << "a freed block";
}

TEST(BlockBytes, FollowTheBlockWhenItIsResized) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(h, 0);
    const auto* before = static_cast<const unsigned char*>(GlobalLock(h));
    // Locked, it shrinks in place: the same storage, fewer bytes.
    ASSERT_EQ(GlobalReAlloc(h, 5, 0), h);
    EXPECT_EQ(block_bytes_from(before), 5u);
    EXPECT_EQ(block_bytes_from(before + 6), std::nullopt);
    GlobalUnlock(h);
    // Unlocked, it grows into new storage; the old one is no block any more.
    ASSERT_EQ(GlobalReAlloc(h, 4000, 0), h);
    const auto* after = static_cast<const unsigned char*>(GlobalLock(h));
    EXPECT_EQ(block_bytes_from(after), 4000u);
    EXPECT_EQ(block_bytes_from(after + 3999), 1u);
    if (after != before) {
        EXPECT_EQ(block_bytes_from(before), std::nullopt);
    }
    GlobalUnlock(h);
    // Discarded to 0 bytes it has no storage at all.
    ASSERT_EQ(GlobalReAlloc(h, 0, 0), h);
    EXPECT_EQ(block_bytes_from(after), std::nullopt);
    EXPECT_EQ(GlobalFree(h), 0);
}

}  // namespace
