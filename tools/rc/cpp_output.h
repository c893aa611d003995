// The compiler's outputs: the generated C++ source holding the compiled
// resources and their directory, and a make-style dependency file.
#pragma once

#include <string>

#include "tools/rc/compiler.h"

namespace rc {

// C++ that defines `const kernel::ResourceImage& FUNCTION()`, returning the
// compiled resources as constant data. `script_name` goes into the header comment.
std::string generate_cpp(const CompiledScript& script, const std::string& function,
                         const std::string& script_name);

// "OUTPUT: SCRIPT IMAGE...", so the build re-runs the compiler when any of them changes.
std::string generate_depfile(const CompiledScript& script, const std::string& output, const std::string& script_path);

}  // namespace rc
