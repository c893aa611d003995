// The handle table: one slot array indexed by handle, with a FIFO ring of
// free slot numbers.
#include "platform/kernel/handles.h"

#include <array>
#include <vector>

namespace kernel {
namespace {

constexpr std::size_t kSlotCount = 0x10000;
// Handles start above the small numbers a Windows program may pass where a
// handle goes (a class background of COLOR_x + 1, a control id): such a
// number is never a live handle.
constexpr std::size_t kFirstHandle = 0x100;

struct Slot {
    HandleKind kind = HandleKind::None;
    bool permanent = false;
    std::unique_ptr<HandleObject> object;
};

class HandleTable {
public:
    HandleTable() : m_slots(kSlotCount) {}

    HANDLE create(HandleKind kind, std::unique_ptr<HandleObject> object, bool permanent) {
        HANDLE handle = 0;
        if (m_next_fresh < kSlotCount) {
            handle = static_cast<HANDLE>(m_next_fresh++);
        } else if (m_free_count > 0) {
            handle = m_free_ring[m_free_head];
            m_free_head = static_cast<uint16_t>(m_free_head + 1);
            --m_free_count;
        } else {
            return 0;
        }
        Slot& slot = m_slots[handle];
        slot.kind = kind;
        slot.permanent = permanent;
        slot.object = std::move(object);
        if (!permanent) ++m_alive[static_cast<std::size_t>(kind)];
        return handle;
    }

    Slot* find(HANDLE handle) {
        if (handle == 0) return nullptr;
        Slot& slot = m_slots[handle];
        return slot.kind == HandleKind::None ? nullptr : &slot;
    }

    bool destroy(HANDLE handle, HandleKind kind) {
        Slot* slot = find(handle);
        if (slot == nullptr || slot->kind != kind) return false;
        // Take the object out first: its destructor may create or destroy
        // other handles.
        std::unique_ptr<HandleObject> object = std::move(slot->object);
        if (!slot->permanent) --m_alive[static_cast<std::size_t>(kind)];
        slot->kind = HandleKind::None;
        slot->permanent = false;
        m_free_ring[static_cast<uint16_t>(m_free_head + m_free_count)] = handle;
        ++m_free_count;
        object.reset();
        return true;
    }

    std::size_t alive(HandleKind kind) const { return m_alive[static_cast<std::size_t>(kind)]; }

private:
    std::vector<Slot> m_slots;
    std::size_t m_next_fresh = kFirstHandle;
    std::array<uint16_t, kSlotCount> m_free_ring{};
    uint16_t m_free_head = 0;
    std::size_t m_free_count = 0;
    std::array<std::size_t, static_cast<std::size_t>(HandleKind::Count)> m_alive{};
};

HandleTable& table() {
    static HandleTable* instance = new HandleTable();  // lives until exit
    return *instance;
}

}  // namespace

HANDLE handle_create(HandleKind kind, std::unique_ptr<HandleObject> object, bool permanent) {
    if (kind == HandleKind::None || kind == HandleKind::Count || !object) return 0;
    return table().create(kind, std::move(object), permanent);
}

HandleObject* handle_lookup(HANDLE handle, HandleKind kind) {
    Slot* slot = table().find(handle);
    return (slot != nullptr && slot->kind == kind) ? slot->object.get() : nullptr;
}

HandleKind handle_kind(HANDLE handle) {
    Slot* slot = table().find(handle);
    return slot != nullptr ? slot->kind : HandleKind::None;
}

bool handle_is_permanent(HANDLE handle) {
    Slot* slot = table().find(handle);
    return slot != nullptr && slot->permanent;
}

bool handle_destroy(HANDLE handle, HandleKind kind) { return table().destroy(handle, kind); }

std::size_t handle_count(HandleKind kind) { return table().alive(kind); }

}  // namespace kernel
