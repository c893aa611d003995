// The screen surface, its dirty box (which the display's presenter takes)
// and the observer of drawing on it.
//
// The drawing thread adds to the box after every call and must never wait
// for the presenter, so the box is one atomic word (four 16-bit edges) and
// there is no lock. A call whose pixels the box already covers only reads
// the word. That read may pass the call's own pixel stores, which can still
// sit in the CPU's store buffer; so the presenter, after taking the box and
// before reading pixels, runs a process-wide memory barrier (membarrier):
// the drawing thread is then past a full barrier, and a read of the box it
// made before the take was made before that barrier, its pixels with it.
// Where the kernel has no membarrier, the drawing thread fences instead.
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"

namespace gdi {

namespace detail {
Surface g_screen;
uint32_t g_screen_generation = 0;
// left, top, right, bottom as 16 bits each; 0 is the empty box.
std::atomic<uint64_t> g_dirty{0};
// True until the process is registered for expedited membarriers.
std::atomic<bool> g_drawing_fences{true};
ScreenDrawObserver g_draw_observer = nullptr;
}  // namespace detail

namespace {

using detail::g_dirty;
using detail::g_draw_observer;
using detail::g_drawing_fences;
using detail::g_screen;
bool g_membarrier_tried = false;

constexpr int kEdgeLimit = 0xFFFF;

uint64_t pack(const Rect& r) {
    if (r.is_empty()) return 0;
    return static_cast<uint64_t>(r.left) | static_cast<uint64_t>(r.top) << 16 | static_cast<uint64_t>(r.right) << 32 |
           static_cast<uint64_t>(r.bottom) << 48;
}

Rect unpack(uint64_t v) {
    return {static_cast<int>(v & 0xFFFF), static_cast<int>((v >> 16) & 0xFFFF), static_cast<int>((v >> 32) & 0xFFFF),
            static_cast<int>(v >> 48)};
}

void register_membarrier() {
    if (g_membarrier_tried) return;
    g_membarrier_tried = true;
    const bool registered = syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    g_drawing_fences.store(!registered, std::memory_order_relaxed);
}

void set_screen(const Surface& screen) {
    register_membarrier();
    g_screen = screen;
    ++detail::g_screen_generation;
    g_dirty.store(pack(g_screen.bounds()), std::memory_order_release);
}

}  // namespace

void set_screen_surface(uint32_t* pixels, int width, int height, int stride) {
    const bool valid = pixels != nullptr && width > 0 && height > 0 && width <= kEdgeLimit &&
                       height <= kEdgeLimit && stride >= width;
    set_screen(valid ? Surface{pixels, width, height, stride, PixelFormat::Xrgb32} : Surface{});
}

void set_screen_device(uint64_t device, int width, int height) {
    const bool valid = device != 0 && width > 0 && height > 0 && width <= kEdgeLimit && height <= kEdgeLimit;
    set_screen(valid ? Surface{nullptr, width, height, 0, PixelFormat::Xrgb32, device} : Surface{});
}

// The box did not hold the change (note_screen_changed() looked, after its fence).
void detail::grow_screen_dirty(const Rect& rect) {
    const Rect changed = rect.intersected(Rect{0, 0, kEdgeLimit, kEdgeLimit});
    if (changed.is_empty()) return;
    uint64_t seen = g_dirty.load(std::memory_order_relaxed);
    for (;;) {
        const uint64_t grown = pack(unpack(seen).bounding_union(changed));
        if (grown == seen) return;
        if (g_dirty.compare_exchange_weak(seen, grown, std::memory_order_release, std::memory_order_relaxed)) return;
    }
}

void set_screen_draw_observer(ScreenDrawObserver observer) { g_draw_observer = observer; }
ScreenDrawObserver screen_draw_observer() { return g_draw_observer; }

Rect take_screen_dirty_rect() {
    const Rect dirty = unpack(g_dirty.exchange(0, std::memory_order_acquire));
    if (!g_drawing_fences.load(std::memory_order_relaxed)) {
        syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
    }
    return dirty.is_empty() ? Rect{} : dirty;
}

}  // namespace gdi
