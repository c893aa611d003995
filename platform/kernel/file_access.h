// The rules that decide what the file calls may touch, shared by the calls
// that open files (files.cpp) and the ones that work on names (file_names.cpp).
#pragma once

#include <sys/stat.h>

#include <string>

namespace kernel {

// What a Linux path names, with a link followed (stat) or not (lstat).
enum class EntryKind { Missing, RegularFile, Folder, Other, Unknown };

EntryKind entry_kind(const std::string& path, bool follow_link, struct stat* info = nullptr);

// True for a regular file the program may not write: no write permission
// bit (the DOS read-only attribute, which binds root too) or no write access
// for this process.
bool is_read_only(const std::string& path, const struct stat& info);

}  // namespace kernel
