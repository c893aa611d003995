// The file fault hooks as the file calls see them (files.h has the hooks'
// public side for tests). Each take_* answers once for the call that meets it.
#pragma once

#include "platform/api/types.h"

namespace kernel {

bool take_create_fault();
bool take_rename_fault();
bool take_close_fault();
// The part of a write of `bytes` that the disk still takes.
UINT take_write_budget(UINT bytes);

// Called as each call that can change a file begins (_lcreat, _lwrite,
// _lclose, _lrename, _ldelete): counts it, and kills the process at the step
// asked for (kStopAtFileStepVariable, stop_at_file_step).
void begin_file_step();

}  // namespace kernel
