/*
 * Opens a path, has a helper check and read the open descriptor, and closes it after success and
 * failure alike. Checking the descriptor rather than the path means the file tested is the file
 * read. On failure the text may hold what was read so far.
 */
#include "platform/host/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

BoundedRead read_open_file(int fd, long long max_bytes, std::string& text) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return BoundedRead::CannotRead;
    if (!S_ISREG(info.st_mode)) return BoundedRead::NotRegular;
    // A file of exactly max_bytes passes.
    if (info.st_size > max_bytes) return BoundedRead::TooLarge;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return BoundedRead::CannotRead;
        if (n == 0) return BoundedRead::Ok;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(max_bytes)) return BoundedRead::TooLarge;
    }
}

}  // namespace

BoundedRead read_bounded_file(const std::string& path, long long max_bytes, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return BoundedRead::CannotRead;
    const BoundedRead result = read_open_file(fd, max_bytes, text);
    ::close(fd);
    return result;
}

}  // namespace host
