// Reading and writing whole files for the resource compiler.
#pragma once

#include <optional>
#include <string>

namespace rc {

std::optional<std::string> read_text_file(const std::string& path);

// Writes `path` through a temporary file and a rename, so that a failed run
// never leaves a half-written output that looks up to date. False on failure.
bool write_file_atomically(const std::string& path, const std::string& contents);

}  // namespace rc
