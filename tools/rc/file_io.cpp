// Whole-file input and output.
#include "tools/rc/file_io.h"

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <iterator>

namespace rc {

// Copies whole files between disk and memory byte for byte, with failure told through the return
// value and no reason given.
std::optional<std::string> read_text_file(const std::string& path) {
    std::error_code error;
    // The error_code form makes a missing path come back as false instead of an exception; a
    // directory is refused too.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

bool write_file_atomically(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) return false;
        out << contents;
        // Closing writes out the buffered bytes, so a full disk shows in the check below rather
        // than unnoticed in the destructor.
        out.close();
        if (out.fail()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace rc
