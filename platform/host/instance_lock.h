// One copy of the program per Windows directory: an exclusive flock on a
// lock file there, held for the life of the process (the system drops it
// when the process ends, however it ends).
#pragma once

#include <string>

namespace host {

constexpr const char* kLockFileName = "vistrum.lock";

class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Failed };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Takes the lock in `windows_dir` without waiting. Failed with a reason
    // in `error` when the lock file cannot be opened.
    State acquire(const std::string& windows_dir, std::string& error);
    void release();

private:
    int m_fd = -1;
};

}  // namespace host
