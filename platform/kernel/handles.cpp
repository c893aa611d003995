// The handle table: one slot array indexed by handle, with a FIFO ring of
// free slot numbers.
#include "platform/kernel/handles.h"

#include <array>

#include "platform/kernel/committed_pages.h"

namespace kernel {

namespace detail {
constinit HandleSlot g_handle_slots[kHandleSlotCount] = {};
}  // namespace detail

namespace {

using detail::g_handle_slots;
using detail::HandleSlot;
using detail::kHandleSlotCount;

// Handles start above the small numbers a Windows program may pass where a
// handle goes (a class background of COLOR_x + 1, a control id): such a
// number is never a live handle.
constexpr std::size_t kFirstHandle = 0x100;

// Which slot is handed out next, and how many of each kind are alive. Plain
// data like the slots, for the same reasons.
struct Allocator {
    std::size_t next_fresh = kFirstHandle;
    std::array<uint16_t, kHandleSlotCount> free_ring;
    uint16_t free_head;
    std::size_t free_count;
    std::array<std::size_t, static_cast<std::size_t>(HandleKind::Count)> alive;
};

constinit Allocator g_allocator = {};

HANDLE take_free_slot() {
    Allocator& a = g_allocator;
    if (a.next_fresh < kHandleSlotCount) return static_cast<HANDLE>(a.next_fresh++);
    if (a.free_count == 0) return 0;
    const HANDLE handle = a.free_ring[a.free_head];
    a.free_head = static_cast<uint16_t>(a.free_head + 1);
    --a.free_count;
    return handle;
}

// The slots and the ring are committed as the program starts
// (committed_pages.h).
[[maybe_unused]] const bool g_table_committed = [] {
    commit_pages(g_handle_slots, sizeof g_handle_slots);
    commit_pages(g_allocator.free_ring.data(), sizeof g_allocator.free_ring);
    return true;
}();

}  // namespace

HANDLE handle_create(HandleKind kind, std::unique_ptr<HandleObject> object, bool permanent) {
    if (kind == HandleKind::None || kind == HandleKind::Count || !object) return 0;
    const HANDLE handle = take_free_slot();
    if (handle == 0) return 0;
    g_handle_slots[handle] = HandleSlot{object.release(), kind, permanent};
    if (!permanent) ++g_allocator.alive[static_cast<std::size_t>(kind)];
    return handle;
}

bool handle_destroy(HANDLE handle, HandleKind kind) {
    HandleSlot& slot = g_handle_slots[handle];
    if (slot.kind == HandleKind::None || slot.kind != kind) return false;
    // Take the object out first: its destructor may create or destroy
    // other handles.
    std::unique_ptr<HandleObject> object(slot.object);
    Allocator& a = g_allocator;
    if (!slot.permanent) --a.alive[static_cast<std::size_t>(kind)];
    slot = HandleSlot{nullptr, HandleKind::None, false};
    a.free_ring[static_cast<uint16_t>(a.free_head + a.free_count)] = handle;
    ++a.free_count;
    object.reset();
    return true;
}

std::size_t handle_count(HandleKind kind) {
    if (kind == HandleKind::None || kind == HandleKind::Count) return 0;
    return g_allocator.alive[static_cast<std::size_t>(kind)];
}

}  // namespace kernel
