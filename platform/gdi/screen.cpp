// The screen surface, its dirty box (which the display's presenter takes)
// and the observer of drawing on it.
#include <mutex>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"

namespace gdi {
namespace {

Surface g_screen;
uint32_t g_generation = 0;
ScreenDrawObserver g_draw_observer = nullptr;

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

void set_screen_draw_observer(ScreenDrawObserver observer) { g_draw_observer = observer; }

void notify_screen_drawn(HDC hdc, const Rect& bounds) {
    if (g_draw_observer != nullptr) g_draw_observer(hdc, bounds);
}

Rect take_screen_dirty_rect() {
    std::lock_guard lock(g_dirty_mutex);
    const Rect dirty = g_dirty;
    g_dirty = {};
    return dirty.is_empty() ? Rect{} : dirty;
}

}  // namespace gdi
