// A System V shared memory segment attached to the X server (MIT-SHM):
// memory that the server reads images from and writes them to directly,
// without sending them over the connection. A server on another machine
// cannot attach it; create() then fails and the caller sends images.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

namespace display {

class X11ShmSegment {
public:
    X11ShmSegment() = default;
    X11ShmSegment(const X11ShmSegment&) = delete;
    X11ShmSegment& operator=(const X11ShmSegment&) = delete;
    ~X11ShmSegment() { release(); }

    // `bytes` of memory attached to the server (read-only for it when
    // `server_reads_only`). False when the server has no MIT-SHM or cannot
    // attach the segment, or there is no memory; nothing is held then.
    bool create(Display* display, std::size_t bytes, bool server_reads_only);
    // Detaches and frees; the connection must still be open.
    void release();

    bool attached() const { return m_attached; }
    XShmSegmentInfo& info() { return m_info; }
    char* data() const { return m_info.shmaddr; }
    std::size_t size() const { return m_size; }

private:
    Display* m_display = nullptr;
    XShmSegmentInfo m_info{0, -1, nullptr, False};
    std::size_t m_size = 0;
    bool m_attached = false;
};

}  // namespace display
