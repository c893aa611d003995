// Pixels in and out of the X server: rows GDI makes (a DIB, a bitmap's
// first bits, saved screen bits) put as one image of their bounds with the
// region as the clip (XPutImage), and rectangles read back (XGetImage).
// Where the server can attach a shared memory segment (MIT-SHM, not with
// VISTRUM_X11_SHM=0) images up to the screen's size go through it instead
// of over the connection: XShmPutImage and XShmGetImage.
#include "platform/x11drv/x11_images.h"
#include "platform/x11drv/x11_output.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/x11_shm_segment.h"

namespace x11drv {
namespace {

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// The shared segment, and whether the server may still be reading from it
// (an XShmPutImage not yet waited for).
struct SharedImages {
    display::X11ShmSegment segment;
    bool server_reading = false;
};

SharedImages& shared() {
    static auto* images = new SharedImages();  // lives until exit, as the connection does
    return *images;
}

bool fits_shared(int width, int height) {
    return shared().segment.attached() &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= shared().segment.size();
}

// The segment, once the server is done reading it, for an image to be put.
uint32_t* shared_memory_to_write() {
    if (shared().server_reading) {
        XSync(device().waiting(), False);
        shared().server_reading = false;
    }
    return reinterpret_cast<uint32_t*>(shared().segment.data());
}

}  // namespace

void open_shared_images() {
    const char* allowed = std::getenv("VISTRUM_X11_SHM");
    if (allowed != nullptr && std::strcmp(allowed, "0") == 0) return;
    const display::X11Screen& screen = device().screen();
    shared().segment.create(screen.display,
                            static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height) * 4,
                            false);
}

void close_shared_images() {
    shared().segment.release();
    shared().server_reading = false;
}

bool shared_images_attached() { return shared().segment.attached(); }

void put_rows(const gdi::Surface& s, const gdi::Region& where, const gdi::RowSource& rows) {
    if (where.is_empty()) return;
    Device& d = device();
    const gdi::Rect box = where.bounds();
    const int w = box.width(), h = box.height();
    const bool in_segment = fits_shared(w, h);
    std::vector<uint32_t> heap;
    if (!in_segment) heap.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    uint32_t* pixels = in_segment ? shared_memory_to_write() : heap.data();
    // Only the pixels of `where` are made; the clip keeps the others off.
    for (const gdi::Rect& r : where.rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            rows(y, r.left, r.width(), pixels + static_cast<std::size_t>(y - box.top) * w + (r.left - box.left));
        }
    }
    d.use_clip(where);
    d.use_function(GXcopy, 0, kAllPlanes);
    Display* display = d.sending();
    Visual* visual = d.screen().visual;
    const auto width = static_cast<unsigned>(w), height = static_cast<unsigned>(h);
    XImage* image = in_segment ? XShmCreateImage(display, visual, 24, ZPixmap, shared().segment.data(),
                                                 &shared().segment.info(), width, height)
                               : XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels),
                                              width, height, 32, w * 4);
    if (image == nullptr) return;
    image->byte_order = kNativeByteOrder;  // Xlib converts when the server's differs
    if (in_segment) {
        XShmPutImage(display, Device::drawable(s), d.gc(), image, 0, 0, box.left, box.top, width, height, False);
        shared().server_reading = true;
    } else {
        XPutImage(display, Device::drawable(s), d.gc(), image, 0, 0, box.left, box.top, width, height);
    }
    image->data = nullptr;  // the memory is not Xlib's to free
    XDestroyImage(image);
}

void read_pixels(const gdi::Surface& s, const gdi::Rect& rect, uint32_t* out, std::ptrdiff_t stride) {
    if (rect.is_empty()) return;
    Device& d = device();
    Display* display = d.waiting();
    const unsigned w = static_cast<unsigned>(rect.width()), h = static_cast<unsigned>(rect.height());
    XImage* image = nullptr;
    bool in_segment = false;
    if (fits_shared(rect.width(), rect.height())) {
        image = XShmCreateImage(display, d.screen().visual, 24, ZPixmap, shared().segment.data(),
                                &shared().segment.info(), w, h);
        // The server does a put still reading the segment before this get.
        in_segment = image != nullptr && XShmGetImage(display, Device::drawable(s), image, rect.left, rect.top, kAllPlanes);
        shared().server_reading = false;
        if (!in_segment && image != nullptr) {
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
    }
    if (image == nullptr) {
        image = XGetImage(display, Device::drawable(s), rect.left, rect.top, w, h, kAllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        for (int y = 0; y < rect.height(); ++y) std::fill_n(out + y * stride, rect.width(), 0u);
        return;
    }
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == kNativeByteOrder;
    for (int y = 0; y < rect.height(); ++y, out += stride) {
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
        for (int x = 0; x < rect.width(); ++x) {
            out[x] = static_cast<uint32_t>(direct ? row[x] : XGetPixel(image, x, y)) & kAllPlanes;
        }
    }
    if (in_segment) image->data = nullptr;  // the segment is not Xlib's to free
    XDestroyImage(image);
}

}  // namespace x11drv
