// LocalAlloc, GlobalAlloc and their friends: moveable blocks behind handles,
// with lock counts. The rules are listed in memory.h.
#include "platform/kernel/memory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "platform/api/kernel.h"
#include "platform/kernel/handles.h"

namespace kernel {
namespace {

uint32_t g_local_heap_used = 0;

// Where the storage of every live block lies (start address to size), so
// that a pointer can be traced back to its block (block_bytes_from). Never
// destroyed: blocks still alive at exit are freed after every static.
std::map<uintptr_t, uint32_t>& storage_map() {
    static auto* map = new std::map<uintptr_t, uint32_t>;
    return *map;
}

// Notes storage of `bytes` at `data`; false when there is no memory for the note.
bool note_storage(const unsigned char* data, uint32_t bytes) {
    if (data == nullptr) return true;
    try {
        storage_map()[reinterpret_cast<uintptr_t>(data)] = bytes;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void forget_storage(const unsigned char* data) {
    if (data != nullptr) storage_map().erase(reinterpret_cast<uintptr_t>(data));
}

// Storage of a block: null for 0 bytes.
std::unique_ptr<unsigned char[]> make_storage(uint32_t bytes) {
    if (bytes == 0) return nullptr;
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes]);
}

void fill_new_part(unsigned char* data, uint32_t from, uint32_t to, bool zero) {
    if (to > from) std::memset(data + from, zero ? 0 : kUnclearedFill, to - from);
}

template <HandleKind K>
struct MemoryBlock : HandleObject {
    static constexpr HandleKind kKind = K;

    MemoryBlock(std::unique_ptr<unsigned char[]> storage, uint32_t bytes)
        : m_data(std::move(storage)), m_size(bytes) {
        if constexpr (K == HandleKind::LocalMemory) g_local_heap_used += m_size;
    }
    ~MemoryBlock() override {
        if constexpr (K == HandleKind::LocalMemory) g_local_heap_used -= m_size;
        forget_storage(m_data.get());
    }

    // Shrinking in place keeps the storage; only its noted size changes.
    void set_size(uint32_t bytes) {
        if constexpr (K == HandleKind::LocalMemory) g_local_heap_used = g_local_heap_used - m_size + bytes;
        m_size = bytes;
        const auto noted = storage_map().find(reinterpret_cast<uintptr_t>(m_data.get()));
        if (noted != storage_map().end()) noted->second = bytes;
    }

    // Moves the block to new storage (already noted) of `bytes` bytes.
    void move_to(std::unique_ptr<unsigned char[]> storage, uint32_t bytes) {
        forget_storage(m_data.get());
        m_data = std::move(storage);
        set_size(bytes);
    }

    std::unique_ptr<unsigned char[]> m_data;
    uint32_t m_size;
    uint32_t m_locks = 0;
};

using LocalBlock = MemoryBlock<HandleKind::LocalMemory>;
using GlobalBlock = MemoryBlock<HandleKind::GlobalMemory>;

template <class Block>
HANDLE allocate(uint32_t bytes, bool zero) {
    std::unique_ptr<unsigned char[]> storage = make_storage(bytes);
    if (bytes > 0 && !storage) return 0;
    fill_new_part(storage.get(), 0, bytes, zero);
    if (!note_storage(storage.get(), bytes)) return 0;
    const unsigned char* data = storage.get();
    auto block = std::unique_ptr<Block>(new (std::nothrow) Block(std::move(storage), bytes));
    if (!block) {
        forget_storage(data);
        return 0;
    }
    return handle_create(Block::kKind, std::move(block));
}

template <class Block>
void* lock(HANDLE handle) {
    Block* block = handle_get<Block>(handle);
    if (block == nullptr || !block->m_data) return nullptr;
    ++block->m_locks;
    return block->m_data.get();
}

template <class Block>
BOOL unlock(HANDLE handle) {
    Block* block = handle_get<Block>(handle);
    if (block == nullptr || block->m_locks == 0) return FALSE;
    --block->m_locks;
    return block->m_locks > 0 ? TRUE : FALSE;
}

template <class Block>
HANDLE free_block(HANDLE handle) {
    Block* block = handle_get<Block>(handle);
    if (block == nullptr || block->m_locks > 0) return handle;
    handle_destroy(handle, Block::kKind);
    return 0;
}

template <class Block>
uint32_t size_of(HANDLE handle) {
    Block* block = handle_get<Block>(handle);
    return block != nullptr ? block->m_size : 0;
}

}  // namespace

uint32_t local_heap_used() { return g_local_heap_used; }

std::optional<std::size_t> block_bytes_from(const void* p) {
    const std::map<uintptr_t, uint32_t>& map = storage_map();
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    auto next = map.upper_bound(at);
    if (next == map.begin()) return std::nullopt;
    const auto& [start, size] = *std::prev(next);
    if (at - start > size) return std::nullopt;
    return size - (at - start);
}

}  // namespace kernel

using kernel::GlobalBlock;
using kernel::LocalBlock;
using kernel::MemoryKind;

HLOCAL LocalAlloc(UINT wFlags, UINT wBytes) {
    if (kernel::allocation_should_fail(MemoryKind::Local)) return 0;
    if (wBytes > kernel::kLocalHeapBytes - kernel::local_heap_used()) return 0;
    return kernel::allocate<LocalBlock>(wBytes, (wFlags & LMEM_ZEROINIT) != 0);
}

void* LocalLock(HLOCAL hMem) { return kernel::lock<LocalBlock>(hMem); }
BOOL LocalUnlock(HLOCAL hMem) { return kernel::unlock<LocalBlock>(hMem); }
HLOCAL LocalFree(HLOCAL hMem) { return kernel::free_block<LocalBlock>(hMem); }
UINT LocalSize(HLOCAL hMem) { return static_cast<UINT>(kernel::size_of<LocalBlock>(hMem)); }

HGLOBAL GlobalAlloc(UINT wFlags, DWORD dwBytes) {
    if (kernel::allocation_should_fail(MemoryKind::Global)) return 0;
    if (dwBytes > kernel::kGlobalBlockLimit) return 0;
    return kernel::allocate<GlobalBlock>(dwBytes, (wFlags & GMEM_ZEROINIT) != 0);
}

void* GlobalLock(HGLOBAL hMem) { return kernel::lock<GlobalBlock>(hMem); }
BOOL GlobalUnlock(HGLOBAL hMem) { return kernel::unlock<GlobalBlock>(hMem); }
HGLOBAL GlobalFree(HGLOBAL hMem) { return kernel::free_block<GlobalBlock>(hMem); }
DWORD GlobalSize(HGLOBAL hMem) { return kernel::size_of<GlobalBlock>(hMem); }

// The contents up to the smaller size are kept; the grown part is zeroed
// with GMEM_ZEROINIT, else filled like a new block. On any failure the block
// stays exactly as it was. An unlocked block always moves to new storage, so
// a pointer kept from an earlier lock is caught by the sanitizers.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT wFlags) {
    GlobalBlock* block = kernel::handle_get<GlobalBlock>(hMem);
    if (block == nullptr) return 0;
    if (kernel::allocation_should_fail(MemoryKind::Global)) return 0;
    if (dwBytes > kernel::kGlobalBlockLimit) return 0;
    if (block->m_locks > 0) {
        if (dwBytes > block->m_size || dwBytes == 0) return 0;  // cannot move, cannot discard
        block->set_size(dwBytes);
        return hMem;
    }
    std::unique_ptr<unsigned char[]> storage = kernel::make_storage(dwBytes);
    if (dwBytes > 0 && !storage) return 0;
    if (!kernel::note_storage(storage.get(), dwBytes)) return 0;
    const uint32_t kept = std::min(dwBytes, block->m_size);
    if (kept > 0) std::memcpy(storage.get(), block->m_data.get(), kept);
    kernel::fill_new_part(storage.get(), kept, dwBytes, (wFlags & GMEM_ZEROINIT) != 0);
    block->move_to(std::move(storage), dwBytes);
    return hMem;
}
