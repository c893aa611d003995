// Making, attaching and freeing the shared segment.
#include "platform/display/x11_shm_segment.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/display/x11_error_trap.h"

namespace display {

// Replaces a segment held before; a failure at any step leaves no segment, mapping or id behind.
bool X11ShmSegment::create(Display* display, std::size_t bytes, bool server_reads_only) {
    release();
    m_display = display;
    if (bytes == 0 || !XShmQueryExtension(display)) return false;
    m_info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_info.shmid < 0) return false;
    void* address = shmat(m_info.shmid, nullptr, 0);
    // shmat reports failure as address -1, not null; shmaddr is still null here, so release() only
    // removes the id.
    if (address == reinterpret_cast<void*>(-1)) {
        release();
        return false;
    }
    m_info.shmaddr = static_cast<char*>(address);
    m_info.readOnly = server_reads_only ? True : False;
    m_size = bytes;
    {
        X11ErrorTrap trap(display);
        // XShmAttach only queues the request; failed() waits for the server's answer, so the
        // server has attached before the id is marked for removal below.
        m_attached = XShmAttach(display, &m_info) && !trap.failed();
    }
    // Marked for removal now, so the segment goes away with the last detach
    // even if the process dies.
    shmctl(m_info.shmid, IPC_RMID, nullptr);
    // Keeps release() from removing the id a second time.
    m_info.shmid = -1;
    if (!m_attached) {
        release();
        return false;
    }
    return true;
}

// Each step runs only if its field shows something held, then resets it, so a repeated call finds
// nothing to undo.
void X11ShmSegment::release() {
    if (m_attached) {
        XShmDetach(m_display, &m_info);
        // Waits until the server has handled the detach before our own mapping goes.
        XSync(m_display, False);
        m_attached = false;
    }
    if (m_info.shmaddr != nullptr) {
        shmdt(m_info.shmaddr);
        m_info.shmaddr = nullptr;
    }
    if (m_info.shmid >= 0) {
        shmctl(m_info.shmid, IPC_RMID, nullptr);
        m_info.shmid = -1;
    }
    m_size = 0;
}

}  // namespace display
