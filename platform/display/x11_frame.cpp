// The x11 framebuffer: a shared memory segment attached to the server, or
// heap memory sent as images.
#include "platform/display/x11_frame.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace display::detail {
namespace {

// Xlib reports protocol errors to one process-wide handler. While the attach
// is tried, a handler of ours notes a failed MIT-SHM request (a server on
// another machine cannot see the segment) and hands every other error on.
int g_shm_opcode = 0;
bool g_attach_failed = false;
XErrorHandler g_previous_handler = nullptr;

int note_attach_error(Display* display, XErrorEvent* event) {
    if (event->request_code == g_shm_opcode) {
        g_attach_failed = true;
        return 0;
    }
    return g_previous_handler != nullptr ? g_previous_handler(display, event) : 0;
}

// Whether the server could attach the segment.
bool attach_segment(Display* display, XShmSegmentInfo& segment) {
    int first_event = 0;
    int first_error = 0;
    if (!XQueryExtension(display, "MIT-SHM", &g_shm_opcode, &first_event, &first_error)) return false;
    g_attach_failed = false;
    XSync(display, False);
    g_previous_handler = XSetErrorHandler(note_attach_error);
    const Bool sent = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(g_previous_handler);
    g_previous_handler = nullptr;
    return sent && !g_attach_failed;
}

bool shared_memory_allowed_by_environment() {
    const char* value = std::getenv("VISTRUM_X11_SHM");
    return value == nullptr || std::strcmp(value, "0") != 0;
}

}  // namespace

bool X11Frame::create(Display* display, Visual* visual, int width, int height, std::string& error) {
    release();
    m_display = display;
    if (shared_memory_allowed_by_environment() && share_with_server(visual, width, height)) {
        fill_white(pixels(), static_cast<size_t>(width) * static_cast<size_t>(height));
        return true;
    }
    if (!m_heap.allocate(width, height)) {
        error = "not enough memory for the screen";
        return false;
    }
    m_image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(m_heap.pixels()),
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    if (m_image == nullptr || m_image->bits_per_pixel != 32) {
        error = "the X display cannot take 32-bit images";
        return false;
    }
    // The framebuffer is in this machine's byte order; Xlib converts if the
    // server's differs.
    m_image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return true;
}

bool X11Frame::share_with_server(Visual* visual, int width, int height) {
    if (!XShmQueryExtension(m_display)) return false;
    m_segment.shmid = -1;
    m_segment.shmaddr = nullptr;
    m_image = XShmCreateImage(m_display, visual, 24, ZPixmap, nullptr, &m_segment, static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
    if (m_image == nullptr || m_image->bits_per_pixel != 32 || m_image->bytes_per_line != width * 4) {
        release();
        return false;
    }
    const size_t bytes = static_cast<size_t>(m_image->bytes_per_line) * static_cast<size_t>(height);
    m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment.shmid < 0) {
        release();
        return false;
    }
    void* address = shmat(m_segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        release();
        return false;
    }
    m_segment.shmaddr = m_image->data = static_cast<char*>(address);
    m_segment.readOnly = True;  // the server only reads the screen
    m_attached = attach_segment(m_display, m_segment);
    // Marked for removal now, so the segment goes away with the last detach
    // even if the process dies.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (!m_attached) {
        release();
        return false;
    }
    m_completion_type = XShmGetEventBase(m_display) + ShmCompletion;
    return true;
}

void X11Frame::release() {
    if (m_attached) {
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
        m_attached = false;
    }
    if (m_image != nullptr) {
        m_image->data = nullptr;  // the memory is not Xlib's to free
        XDestroyImage(m_image);
        m_image = nullptr;
    }
    if (m_segment.shmaddr != nullptr) {
        shmdt(m_segment.shmaddr);
        m_segment.shmaddr = nullptr;
    }
    if (m_segment.shmid >= 0) {
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        m_segment.shmid = -1;
    }
    m_in_flight = false;
    m_completion_type = -1;
}

uint32_t* X11Frame::pixels() const {
    if (m_segment.shmaddr != nullptr) return reinterpret_cast<uint32_t*>(m_segment.shmaddr);
    return m_heap.pixels();
}

void X11Frame::put(Window window, GC gc, int left, int top, int width, int height) {
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    if (m_attached) {
        XShmPutImage(m_display, window, gc, m_image, left, top, left, top, w, h, True);
        m_in_flight = true;
    } else {
        XPutImage(m_display, window, gc, m_image, left, top, left, top, w, h);
    }
}

bool X11Frame::take_completion(const XEvent& event) {
    if (!m_attached || event.type != m_completion_type) return false;
    m_in_flight = false;
    return true;
}

}  // namespace display::detail
