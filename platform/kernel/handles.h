// The handle table: every object the program gets a handle to (memory blocks,
// windows, device contexts, GDI objects, menus, ...) lives behind a 16-bit
// handle that names a slot of one table. The slot knows the object's kind, so
// a handle of the wrong kind, a freed (stale) handle and 0 are all refused.
//
// Handles are never below 0x100, so a small number (a system colour index
// + 1 given as a class background) is never taken for a live handle.
//
// Freed slots are reused last-in-line (first freed, first reused, and only
// after every never-used slot), so a stale handle keeps being refused for as
// long as possible instead of naming the next object made.
//
// A lookup is one load from the slot array (a handle is 16 bits, so it always
// names a slot, and slot 0 is never used): it is inline, as every call of the
// API starts with one or more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/api/types.h"

namespace kernel {

enum class HandleKind : uint8_t {
    None = 0,
    Instance,
    LocalMemory,
    GlobalMemory,
    Resource,
    Window,
    DeviceContext,
    Pen,
    Brush,
    Font,
    Palette,
    Region,
    Bitmap,
    Menu,
    Accelerators,
    Icon,
    Cursor,
    Count
};

// The base of every object kept in the table; the table owns it.
class HandleObject {
public:
    virtual ~HandleObject() = default;
};

// Registers an object under a fresh handle. A permanent object (a stock
// object, the instance) is never counted as alive. Returns 0 when the table
// is full.
HANDLE handle_create(HandleKind kind, std::unique_ptr<HandleObject> object, bool permanent = false);

namespace detail {

inline constexpr std::size_t kHandleSlotCount = 0x10000;

// One slot per possible handle. The object is owned by the table (created in
// handle_create, deleted in handle_destroy); a free slot has kind None and no
// object. The array is plain data, so it needs no construction before the
// first handle and is not torn down at exit while objects are still alive.
struct HandleSlot {
    HandleObject* object;
    HandleKind kind;
    bool permanent;
};

extern HandleSlot g_handle_slots[kHandleSlotCount];

}  // namespace detail

// The object behind a handle of the given kind, or nullptr.
inline HandleObject* handle_lookup(HANDLE handle, HandleKind kind) {
    const detail::HandleSlot& slot = detail::g_handle_slots[handle];
    return slot.kind == kind && kind != HandleKind::None ? slot.object : nullptr;
}

// The kind of a live handle, or HandleKind::None.
inline HandleKind handle_kind(HANDLE handle) { return detail::g_handle_slots[handle].kind; }

inline bool handle_is_permanent(HANDLE handle) { return detail::g_handle_slots[handle].permanent; }

// Deletes the object and frees the slot. False for a bad handle.
bool handle_destroy(HANDLE handle, HandleKind kind);

// Live, non-permanent handles of a kind.
std::size_t handle_count(HandleKind kind);

// Typed access: T names its kind as `static constexpr HandleKind kKind`.
template <class T>
T* handle_get(HANDLE handle) {
    return static_cast<T*>(handle_lookup(handle, T::kKind));
}

}  // namespace kernel
