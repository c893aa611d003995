// Surface: a block of 32-bit XRGB pixels (0x00RRGGBB, the top byte kept 0)
// that GDI draws into: the one screen surface and the device bitmaps. A
// Surface only describes pixels that someone else owns: memory (the software
// driver's), or a surface of the display driver's device that only the
// driver reaches (`device`, e.g. an X pixmap; `pixels` is then nullptr).
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/api/types.h"
#include "platform/gdi/geometry.h"

namespace gdi {

enum class PixelFormat : uint8_t { Xrgb32 };

struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels (not bytes) from one row to the next
    PixelFormat format = PixelFormat::Xrgb32;
    uint64_t device = 0;  // the display driver's name for pixels it keeps (0: none)

    bool is_valid() const { return (pixels != nullptr || device != 0) && width > 0 && height > 0; }
    Rect bounds() const { return {0, 0, width, height}; }
    uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

namespace detail {
// Set by set_screen_surface() only (screen.cpp).
extern Surface g_screen;
extern uint32_t g_screen_generation;
// The dirty box and the draw observer (screen.cpp says how the box works),
// here so that each drawing call's check of them is inline.
extern std::atomic<uint64_t> g_dirty;
extern std::atomic<bool> g_drawing_fences;
extern void (*g_draw_observer)(HDC hdc, const Rect& bounds);
void grow_screen_dirty(const Rect& rect);
}  // namespace detail

// The screen surface as the display code last set it (invalid before).
inline const Surface& screen_surface() { return detail::g_screen; }

// Bumped whenever the screen surface is replaced, so DCs know to recompute
// the clip they cached against the old one.
inline uint32_t screen_generation() { return detail::g_screen_generation; }

// Adds a rectangle of changed screen pixels to the dirty bounding box.
// Mostly the box holds it already (it only grows between takes): that is
// one read of it.
inline void note_screen_changed(const Rect& rect) {
    if (detail::g_drawing_fences.load(std::memory_order_relaxed)) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
    } else {
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    const uint64_t seen = detail::g_dirty.load(std::memory_order_relaxed);
    if (static_cast<int>(seen & 0xFFFF) <= rect.left && static_cast<int>((seen >> 16) & 0xFFFF) <= rect.top &&
        static_cast<int>((seen >> 32) & 0xFFFF) >= rect.right && static_cast<int>(seen >> 48) >= rect.bottom) {
        return;
    }
    detail::grow_screen_dirty(rect);
}

// True while a screen-draw observer (dc_seam.h) is set.
inline bool screen_draw_watched() { return detail::g_draw_observer != nullptr; }

// Tells the screen-draw observer, if any, what a DC drew.
inline void notify_screen_drawn(HDC hdc, const Rect& bounds) {
    if (detail::g_draw_observer != nullptr) detail::g_draw_observer(hdc, bounds);
}

}  // namespace gdi
