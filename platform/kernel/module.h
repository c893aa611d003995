// The module: the program's one instance and its procedure instances.
#pragma once

#include <cstddef>

#include "platform/api/types.h"

namespace kernel {

// What GetModuleFileName answers: the executable in the root of drive C:.
constexpr const char* kModuleFileName = "C:\\VISTRUM.EXE";

// The handle of the program's instance (a permanent handle of kind
// Instance, made at the first call): what the host passes to WinMain.
HINSTANCE program_instance();

// Procedure instances made by MakeProcInstance and not yet freed.
std::size_t proc_instance_count();

}  // namespace kernel
