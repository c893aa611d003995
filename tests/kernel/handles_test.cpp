// The handle table refuses 0, stale and wrong-kind handles and counts what is alive.
#include "platform/kernel/handles.h"

#include "platform/kernel/handle_list.h"

#include <gtest/gtest.h>

namespace {

using kernel::HandleKind;

struct Thing : kernel::HandleObject {
    static constexpr HandleKind kKind = HandleKind::Pen;
    explicit Thing(int* destroyed) : m_destroyed(destroyed) {}
    ~Thing() override { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(HandleTable, RefusesZeroStaleAndWrongKind) {
    int destroyed = 0;
    const std::size_t pens_before = kernel::handle_count(HandleKind::Pen);
    HANDLE h = kernel::handle_create(HandleKind::Pen, std::make_unique<Thing>(&destroyed));
    ASSERT_NE(h, 0);
    EXPECT_EQ(kernel::handle_count(HandleKind::Pen), pens_before + 1);
    EXPECT_NE(kernel::handle_get<Thing>(h), nullptr);
    EXPECT_EQ(kernel::handle_lookup(h, HandleKind::Brush), nullptr);  // wrong kind
    EXPECT_EQ(kernel::handle_lookup(0, HandleKind::Pen), nullptr);
    EXPECT_FALSE(kernel::handle_destroy(h, HandleKind::Brush));
    EXPECT_TRUE(kernel::handle_destroy(h, HandleKind::Pen));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kernel::handle_count(HandleKind::Pen), pens_before);
    EXPECT_EQ(kernel::handle_get<Thing>(h), nullptr);  // stale
    EXPECT_FALSE(kernel::handle_destroy(h, HandleKind::Pen));
    // The freed number is not handed out again at once.
    HANDLE next = kernel::handle_create(HandleKind::Pen, std::make_unique<Thing>(&destroyed));
    EXPECT_NE(next, h);
    EXPECT_TRUE(kernel::handle_destroy(next, HandleKind::Pen));
}

TEST(HandleTable, PermanentObjectsAreNotCountedAlive) {
    int destroyed = 0;
    const std::size_t before = kernel::handle_count(HandleKind::Pen);
    HANDLE h = kernel::handle_create(HandleKind::Pen, std::make_unique<Thing>(&destroyed), true);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(kernel::handle_is_permanent(h));
    EXPECT_EQ(kernel::handle_count(HandleKind::Pen), before);
    EXPECT_TRUE(kernel::handle_destroy(h, HandleKind::Pen));
}

// A handle list keeps its handles in order however many there are, in
// itself up to its inline size and in a vector beyond.
TEST(HandleList, KeepsEveryHandleInOrderAcrossItsInlineSize) {
    constexpr std::size_t kInline = 4;
    for (std::size_t count : {std::size_t{0}, std::size_t{3}, kInline, kInline + 1, 3 * kInline}) {
        kernel::HandleList<kInline> list;
        for (std::size_t i = 0; i < count; ++i) list.push_back(static_cast<HANDLE>(0x100 + i));
        ASSERT_EQ(list.size(), count);
        ASSERT_EQ(list.all().size(), count);
        std::size_t i = 0;
        for (HANDLE h : list) EXPECT_EQ(h, static_cast<HANDLE>(0x100 + i++)) << count << " handles";
        EXPECT_EQ(i, count);
    }
}

}  // namespace
