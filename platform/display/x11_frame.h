// The framebuffer as the X server sees it. When the server offers MIT-SHM
// and can attach our segment, the framebuffer itself lives in that shared
// memory and a frame costs one XShmPutImage request: the server copies the
// pixels straight out of the memory GDI draws into. Otherwise (a remote
// display, no extension, VISTRUM_X11_SHM=0) the framebuffer is on the heap
// and each frame goes over the connection with XPutImage.
//
// Used on one thread at a time: creation on the program's thread before the
// presenter starts, then the presenter thread only.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <string>

#include "platform/display/display.h"
#include "platform/display/frame_memory.h"
#include "platform/display/x11_shm_segment.h"

namespace display::detail {

class X11Frame {
public:
    X11Frame() = default;
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;
    ~X11Frame() { release(); }

    // A white width x height frame for `visual` (24-bit true colour, 32 bits
    // a pixel, rows framebuffer_stride(width) pixels apart), shared with the server when it agrees and VISTRUM_X11_SHM is
    // not 0. False with a reason when there is no memory or no image.
    bool create(Display* display, Visual* visual, int width, int height, std::string& error);
    // Detaches and frees; the connection must still be open.
    void release();

    uint32_t* pixels() const;
    Transport transport() const { return m_segment.attached() ? Transport::SharedMemory : Transport::Connection; }

    // The server has not yet finished reading the last shared put; the next
    // one waits, so requests never pile up behind a slow server.
    bool busy() const { return m_in_flight; }
    // Sends the rectangle (inside the frame) to the same place of `window`.
    void put(Window window, GC gc, int left, int top, int width, int height);
    // True, and the frame no longer busy, when `event` is the server's note
    // that a shared put is done; false for every other event.
    bool take_completion(const XEvent& event);

private:
    bool share_with_server(Visual* visual, int width, int height);

    Display* m_display = nullptr;
    XImage* m_image = nullptr;
    X11ShmSegment m_segment;  // attached: the server reads the frame from it
    int m_completion_type = -1;
    bool m_in_flight = false;
    FrameMemory m_heap;
};

}  // namespace display::detail
