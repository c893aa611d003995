// Fuzz target: the resource compiler's input. The input is a resource
// script, compiled as if it lay in res/ beside the program's own, so that
// the image files it names are found there. The compiler must either
// compile it or refuse it with a CompileError; any other exception, like
// any crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/compiler.h"
#include "tools/rc/cpp_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::AliveCheck alive("rc");
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const rc::CompiledScript script = rc::compile_script_text(VISTRUM_SOURCE_DIR "/res/fuzz.rc", text);
        rc::generate_cpp(script, "FuzzResources", "fuzz.rc");
    } catch (const rc::CompileError& error) {
        if (error.report().empty()) fuzz::fail("rc", "a CompileError without a message");
    }
    return 0;
}
