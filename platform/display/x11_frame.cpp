// The x11 framebuffer: a shared memory segment attached to the server, or
// heap memory sent as images.
#include "platform/display/x11_frame.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/display/framebuffer_stride.h"

namespace display::detail {
namespace {

bool shared_memory_allowed_by_environment() {
    const char* value = std::getenv("VISTRUM_X11_SHM");
    return value == nullptr || std::strcmp(value, "0") != 0;
}

}  // namespace

bool X11Frame::create(Display* display, Visual* visual, int width, int height, std::string& error) {
    release();
    m_display = display;
    if (shared_memory_allowed_by_environment() && share_with_server(visual, width, height)) {
        fill_white(pixels(), static_cast<size_t>(framebuffer_stride(width)) * static_cast<size_t>(height));
        return true;
    }
    if (!m_heap.allocate(width, height)) {
        error = "not enough memory for the screen";
        return false;
    }
    m_image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(m_heap.pixels()),
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 32, framebuffer_stride(width) * 4);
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
    // The shared image is as wide as a row's pitch, so its rows lie where
    // the framebuffer's do; only the screen's own columns are ever put.
    const int stride = framebuffer_stride(width);
    m_image = XShmCreateImage(m_display, visual, 24, ZPixmap, nullptr, &m_segment.info(), static_cast<unsigned>(stride),
                              static_cast<unsigned>(height));
    const size_t bytes = static_cast<size_t>(stride) * 4 * static_cast<size_t>(height);
    // The server only reads the screen.
    if (m_image == nullptr || m_image->bits_per_pixel != 32 || m_image->bytes_per_line != stride * 4 ||
        !m_segment.create(m_display, bytes, true)) {
        release();
        return false;
    }
    m_image->data = m_segment.data();
    m_completion_type = XShmGetEventBase(m_display) + ShmCompletion;
    return true;
}

void X11Frame::release() {
    if (m_image != nullptr) {
        m_image->data = nullptr;  // the memory is not Xlib's to free
        XDestroyImage(m_image);
        m_image = nullptr;
    }
    m_segment.release();
    m_in_flight = false;
    m_completion_type = -1;
}

uint32_t* X11Frame::pixels() const {
    if (m_segment.attached()) return reinterpret_cast<uint32_t*>(m_segment.data());
    return m_heap.pixels();
}

void X11Frame::put(Window window, GC gc, int left, int top, int width, int height) {
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    if (m_segment.attached()) {
        XShmPutImage(m_display, window, gc, m_image, left, top, left, top, w, h, True);
        m_in_flight = true;
    } else {
        XPutImage(m_display, window, gc, m_image, left, top, left, top, w, h);
    }
}

bool X11Frame::take_completion(const XEvent& event) {
    if (!m_segment.attached() || event.type != m_completion_type) return false;
    m_in_flight = false;
    return true;
}

}  // namespace display::detail
