// What a Linux path names, as one short text for test expectations:
// "missing", "folder", "fifo", "other", "link:TARGET" (the link itself, not
// followed), or "file:BYTES" with " (read-only)" when it has no write bit.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

namespace kernel_test {

inline std::string describe_entry(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISLNK(info.st_mode)) {
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        return "link:" + std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    if (!S_ISREG(info.st_mode)) return "other";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return "file:" + bytes.str() + ((info.st_mode & 0222) == 0 ? " (read-only)" : "");
}

}  // namespace kernel_test
