// The screen surface and its dirty box, which the display's presenter takes.
#include <mutex>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"

namespace gdi {
namespace {

Surface g_screen;
uint32_t g_generation = 0;

// The presenter thread takes the box while the GDI thread adds to it.
std::mutex g_dirty_mutex;
Rect g_dirty;

}  // namespace

const Surface& screen_surface() { return g_screen; }
uint32_t screen_generation() { return g_generation; }

void set_screen_surface(uint32_t* pixels, int width, int height, int stride) {
    const bool valid = pixels != nullptr && width > 0 && height > 0 && stride >= width;
    g_screen = valid ? Surface{pixels, width, height, stride, PixelFormat::Xrgb32} : Surface{};
    ++g_generation;
    std::lock_guard lock(g_dirty_mutex);
    g_dirty = g_screen.bounds();
}

void note_screen_changed(const Rect& rect) {
    std::lock_guard lock(g_dirty_mutex);
    g_dirty = g_dirty.bounding_union(rect);
}

Rect take_screen_dirty_rect() {
    std::lock_guard lock(g_dirty_mutex);
    const Rect dirty = g_dirty;
    g_dirty = {};
    return dirty.is_empty() ? Rect{} : dirty;
}

}  // namespace gdi
