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
// - Only regular files are opened, created, renamed or deleted: a folder, a
//   device, a pipe or a socket is refused before anything is opened. A
//   symbolic link is followed by _lopen, _lcreat and _lgetattr (the program
//   sees the file it names) but is no file for _lrename and _ldelete, which
//   would otherwise change a link instead of a file.
// - A file is read-only (FA_RDONLY) when it has no write permission bit or
//   this process may not write it (a read-only mount, another user's file).
//   _lopen for writing, _lcreat and _ldelete refuse it, as DOS refuses a file
//   with the read-only attribute, also to root. _lrename may move it.
// - _lcreat opens the file for reading and writing, and attribute bit 0
//   (read-only) gives the new file no write permission.
// - _lrename fails when the new name exists already (as DOS does, so no file
//   is replaced), unless it names the same file: then only the case of the
//   name changes.
// - _lfollow gives the name a path reaches once the links of its last
//   component are followed: the path as given when it names no link, else
//   the last link's target as an absolute Linux path.
#pragma once

#include <cstdint>

namespace kernel {

constexpr int kFirstFileHandle = 5;
constexpr int kMaxOpenFiles = 250;  // handles 5 to 254
constexpr int kMaxLinkHops = 40;    // links followed before a path counts as a loop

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
// The process kills itself with SIGKILL as the nth call from now that can
// change a file begins (_lcreat, _lwrite, _lclose, _lrename, _ldelete; n = 1
// is the next one), as a power cut or `kill -9` would stop it. n 0 does
// nothing.
void stop_at_file_step(unsigned n);
// Removes every fault set above.
void clear_file_faults();

// The environment variable read once, at the first call that can change a
// file, for whole-program runs: the same stop, counted from the start of
// the program.
constexpr const char* kStopAtFileStepVariable = "VISTRUM_STOP_AT_FILE_STEP";

}  // namespace kernel
