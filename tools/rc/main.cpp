// vistrum_rc: compiles a resource script into C++.
//
//   vistrum_rc SCRIPT.rc -o OUTPUT.cpp [--function NAME] [--depfile FILE]
//
// Exit code 0 on success; 1 with one message FILE:LINE: WHAT on stderr when
// the script (or an image file it names) has an error; 2 for a bad command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/rc/compile_error.h"
#include "tools/rc/compiler.h"
#include "tools/rc/cpp_output.h"
#include "tools/rc/file_io.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vistrum_rc SCRIPT.rc -o OUTPUT.cpp [--function NAME] [--depfile FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script_path, output, depfile, function = "VistrumResources";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "-o" && has_value) {
            output = argv[++i];
        } else if (arg == "--function" && has_value) {
            function = argv[++i];
        } else if (arg == "--depfile" && has_value) {
            depfile = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && script_path.empty()) {
            script_path = arg;
        } else {
            return usage();
        }
    }
    if (script_path.empty() || output.empty()) return usage();

    rc::CompiledScript script;
    try {
        script = rc::compile_script(script_path);
    } catch (const rc::CompileError& error) {
        std::fprintf(stderr, "%s\n", error.report().c_str());
        return 1;
    }
    const std::string name = std::filesystem::path(script_path).filename().string();
    if (!rc::write_file_atomically(output, rc::generate_cpp(script, function, name))) {
        std::fprintf(stderr, "vistrum_rc: cannot write %s\n", output.c_str());
        return 1;
    }
    if (!depfile.empty() && !rc::write_file_atomically(depfile, rc::generate_depfile(script, output, script_path))) {
        std::fprintf(stderr, "vistrum_rc: cannot write %s\n", depfile.c_str());
        return 1;
    }
    return 0;
}
