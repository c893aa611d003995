// DOS file handles: the internal interface (the count of open files and the
// fault hooks for tests). The program sees _lopen, _lcreat and the rest
// through platform/api/kernel.h.
//
// How the calls behave:
// - Handles are small numbers from kFirstFileHandle on (0 to 4 are the
//   standard DOS devices, which the program never opens). Freshly used
//   numbers come first and a closed number is reused as late as possible, so
//   a stale handle keeps being refused instead of naming the next file.
// - Every call goes straight to the POSIX call (no buffering), so a failure
//   is reported by the call that meets it.
// - _lwrite returns the count written; a full disk gives a short count. Such
//   a short write (or a failed one) also marks the file, and its _lclose
//   returns HFILE_ERROR, since the file was not written whole. _lwrite of 0
//   bytes sets the file's end at the current position, as DOS does.
// - _lopen refuses folders; _lcreat opens the file for reading and writing,
//   and attribute bit 0 (read-only) gives the new file no write permission.
// - _lrename fails when the new name exists already (as DOS does, so no file
//   is replaced), unless it names the same file: then only the case of the
//   name changes.
#pragma once

#include <cstdint>

namespace kernel {

constexpr int kFirstFileHandle = 5;
constexpr int kMaxOpenFiles = 250;  // handles 5 to 254

int open_file_count();

// --- Fault hooks for tests ----------------------------------------------------
// From now on, writes stop after `bytes` more bytes in all (a full disk):
// the write that reaches the limit returns a short count, the ones after it 0.
void fail_write_after(uint32_t bytes);
// The next _lcreat fails (nothing is created or emptied).
void fail_next_create();
// The next _lrename fails (nothing is renamed).
void fail_next_rename();
// The nth _lrename from now fails (n = 1 is the next one).
void fail_rename_number(unsigned n);
// The next _lclose reports HFILE_ERROR (the file is still closed).
void fail_next_close();
// Removes every fault set above.
void clear_file_faults();

}  // namespace kernel
