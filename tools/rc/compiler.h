// The resource compiler: a resource script (and the image files it names) in,
// the compiled resources and their directory out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/resource_format.h"

namespace rc {

// A resource is named by a string (not empty) or by a nonzero id.
struct ResourceName {
    std::string name;
    uint16_t id = 0;
};

struct CompiledResource {
    kernel::ResourceType type = kernel::ResourceType::Menu;
    ResourceName name;
    std::vector<uint8_t> bytes;
};

struct CompiledScript {
    std::vector<CompiledResource> resources;  // in script order; string blocks last
    std::vector<std::string> dependencies;    // the image files read
};

// Compiles the script at `path`; image files are found relative to its
// folder. Throws CompileError at the first error.
CompiledScript compile_script(const std::string& path);

// Compiles script text; `path` names it in errors and gives the image folder.
CompiledScript compile_script_text(const std::string& path, const std::string& text);

}  // namespace rc
