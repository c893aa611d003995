// Local and global memory blocks: the internal interface (limits and the
// allocation failure hook). The program sees LocalAlloc, GlobalAlloc and the
// rest through platform/api/kernel.h.
//
// Rules the blocks follow, as in Windows 3.0:
// - Every block is moveable and lives behind a handle of the handle table
//   (kinds LocalMemory and GlobalMemory); the lock count says how often it
//   was locked. LMEM_FIXED and GMEM_FIXED blocks are kept the same way.
// - A block of 0 bytes can be allocated, but has no storage: its lock gives
//   null, as a discarded block does.
// - Freeing a locked block fails and returns the handle ("frees the block if
//   it is not locked"), so no pointer the program still holds ever dangles.
// - Resizing a locked block may shrink it in place but never grows it (the
//   block could not move under the pointer).
// - A block not asked for zeroed is filled with kUnclearedFill, so a program
//   that forgets the ZEROINIT flag sees it at once instead of lucky zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kernel {

// All live local blocks together live in one 64 KiB data segment.
constexpr uint32_t kLocalHeapBytes = 0xFFF0;
// The largest global block (Windows 3.0 in enhanced mode allows just under 16 MiB).
constexpr uint32_t kGlobalBlockLimit = 0x1000000;
constexpr unsigned char kUnclearedFill = 0xCD;

// Live bytes in local blocks (against kLocalHeapBytes).
uint32_t local_heap_used();

// The bytes of the live local or global block that `p` points into, from `p`
// to the block's end (0 when `p` is the end itself); nullopt when `p` lies in
// no block. GDI bounds by it what a caller's header claims, so that a header
// that lies cannot make it read or write past the caller's block.
std::optional<std::size_t> block_bytes_from(const void* p);

enum class MemoryKind { Local, Global };

// --- The allocation failure hook ---------------------------------------------
// Every LocalAlloc is an allocation of kind Local; every GlobalAlloc and
// GlobalReAlloc of a live block one of kind Global. Counting starts at 1
// with the next one.
//
// Makes exactly the nth allocation of the kind from now fail (1: the next
// one), and only that one. n 0 does nothing. Several may be pending.
void fail_allocation(MemoryKind kind, unsigned n);

// Adds failures from a list such as "local:3" or "local:3,global:1" (blanks
// around items allowed), counted from now. False when an item is malformed;
// the well-formed items are still added.
bool add_allocation_failures(std::string_view list);

// Forgets every pending failure.
void clear_allocation_failures();

// The environment variable read (once, at the first allocation or hook call)
// for whole-program runs; its list counts from the start of the program.
constexpr const char* kFailAllocVariable = "VISTRUM_FAIL_ALLOC";

// Counts one allocation of the kind; true when it is to fail.
bool allocation_should_fail(MemoryKind kind);

}  // namespace kernel
