// How much of a caller's memory GDI may touch at a pointer the caller hands
// over with a header or a count of its own: the rest of the KERNEL memory
// block that the pointer lies in. Memory that is no block (the caller's own
// static or stack data) is taken at the caller's word, as it must be.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kernel/memory.h"

namespace gdi {

inline std::size_t caller_bytes(const void* p) { return kernel::block_bytes_from(p).value_or(SIZE_MAX); }

}  // namespace gdi
