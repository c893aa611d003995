// Reading a file the user named, safely: opened without blocking (a FIFO
// cannot hold the open up), checked on the open file that it is a regular
// file (not a FIFO, a device or a folder) of at most a given size, and read
// to at most one byte past that size (a file that grows while it is read).
#pragma once

#include <string>

namespace host {

enum class BoundedRead { Ok, CannotRead, NotRegular, TooLarge };

BoundedRead read_bounded_file(const std::string& path, long long max_bytes, std::string& text);

}  // namespace host
