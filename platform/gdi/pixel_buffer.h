// PixelBuffer: XRGB pixels read from the screen into a vector whose resize
// leaves new pixels unset, since the read fills them at once (a vector of
// plain integers would clear them first, a pass over the memory for
// nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) {}
    // An element made without a value keeps whatever the memory held.
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

}  // namespace gdi
