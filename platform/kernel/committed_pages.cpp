// Committing a table's pages (madvise where the kernel has MADV_POPULATE_WRITE,
// else a store to each page of the value already there).
#include "platform/kernel/committed_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace kernel {

void commit_pages(void* start, std::size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(start);
    const uintptr_t first = begin & ~(page - 1);
    const uintptr_t end = begin + bytes;
#if defined(MADV_POPULATE_WRITE)
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
#endif
    for (uintptr_t at = first; at < end; at += page) {
        auto* byte = reinterpret_cast<volatile unsigned char*>(std::max(at, begin));
        *byte = *byte;
    }
}

}  // namespace kernel
