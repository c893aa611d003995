/*
 * Takes a non-blocking exclusive flock and keeps its descriptor in m_fd, where -1 means no lock is
 * held. Closing the descriptor gives the lock up; the file itself stays on disk.
 */
#include "platform/host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/concat.h"

namespace host {

InstanceLock::~InstanceLock() { release(); }

InstanceLock::State InstanceLock::acquire(const std::string& windows_dir, std::string& error) {
    // A second descriptor would collide with a lock this object already holds.
    release();
    const std::string path = concat({windows_dir, "/", kLockFileName});
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = concat({"cannot open the instance lock ", path, ": ", std::strerror(errno)});
        return State::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return State::HeldElsewhere;
        error = concat({"cannot lock ", path, ": ", std::strerror(cause)});
        return State::Failed;
    }
    m_fd = fd;
    return State::Acquired;
}

void InstanceLock::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace host
