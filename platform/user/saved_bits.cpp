// The saved bits: one record per shown CS_SAVEBITS window, the pixels of
// its rectangle row by row, and the watch on screen drawing.
#include "platform/user/saved_bits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"
#include "platform/user/dc_registry.h"
#include "platform/user/visible.h"

namespace user {
namespace {

struct SavedBits {
    HWND hwnd = 0;
    gdi::Rect rect;                // on the screen: the bounds of `valid`
    gdi::Region valid;             // the pixels saved, what the window covered when shown
    uint32_t generation = 0;       // the screen surface they came from
    std::vector<uint32_t> pixels;  // rect's pixels, row by row
};

std::vector<SavedBits>& saved() {
    static auto* list = new std::vector<SavedBits>();  // lives until exit
    return *list;
}

// Whether `window` lies behind the top-level window `front`: it is the
// desktop, or belongs to a top-level window further back, or is none at
// all. The front window's own subtree, and what stands in front of it, do
// not.
bool lies_behind(const Window* window, HWND front) {
    const Window* top = window;
    while (top != nullptr && !is_desktop(*top) && !is_top_level(*top)) top = parent_of(*top);
    if (top == nullptr || is_desktop(*top)) return true;
    for (HWND hwnd : desktop().children) {
        if (hwnd == top->hwnd) return false;  // met first: in front, or the window itself
        if (hwnd == front) return true;
    }
    return true;
}

// GDI's report of a drawing call on the screen.
void on_screen_drawn(HDC hdc, const gdi::Rect& bounds) {
    HWND hwnd = 0;
    gdi::Rect reach = screen_rect();
    if (!dc_reach(hdc, hwnd, reach)) hwnd = 0;  // a DC of no window: behind everything
    note_change_under(find_window(hwnd), bounds.intersected(reach));
}

// GDI reports drawing only while there are bits to keep: a benchmark that
// draws with no menu or dialog up pays nothing for the watch.
void watch_drawing() { gdi::set_screen_draw_observer(saved().empty() ? nullptr : on_screen_drawn); }

}  // namespace

void save_bits_under(const Window& window, const gdi::Region& footprint) {
    discard_saved_bits(window.hwnd);
    const gdi::Surface& surface = gdi::screen_surface();
    gdi::Rect rect = footprint.bounds().intersected(surface.bounds());
    if (!surface.is_valid() || rect.is_empty()) return;
    SavedBits bits{window.hwnd, rect, footprint.intersected(rect), gdi::screen_generation(), {}};
    bits.pixels.reserve(static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(rect.height()));
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint32_t* row = surface.row(y) + rect.left;
        bits.pixels.insert(bits.pixels.end(), row, row + rect.width());
    }
    saved().push_back(std::move(bits));
    watch_drawing();
}

gdi::Region restore_bits_under(HWND hwnd, const gdi::Region& exposed) {
    auto& list = saved();
    auto it = std::find_if(list.begin(), list.end(), [hwnd](const SavedBits& b) { return b.hwnd == hwnd; });
    if (it == list.end()) return {};
    SavedBits bits = std::move(*it);
    list.erase(it);
    watch_drawing();
    const gdi::Surface& surface = gdi::screen_surface();
    if (!surface.is_valid() || bits.generation != gdi::screen_generation()) return {};
    gdi::Region put_back = exposed.intersected(bits.valid);
    for (const gdi::Rect& r : put_back.rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* row = bits.pixels.data() + static_cast<std::size_t>(y - bits.rect.top) * bits.rect.width();
            std::memcpy(surface.row(y) + r.left, row + (r.left - bits.rect.left),
                        static_cast<std::size_t>(r.width()) * sizeof(uint32_t));
        }
    }
    if (!put_back.is_empty()) gdi::note_screen_changed(put_back.bounds());
    return put_back;
}

void discard_saved_bits(HWND hwnd) {
    if (std::erase_if(saved(), [hwnd](const SavedBits& b) { return b.hwnd == hwnd; }) != 0) watch_drawing();
}

void note_change_under(const Window* window, const gdi::Rect& area) {
    if (area.is_empty()) return;
    auto thrown = std::erase_if(saved(), [&](const SavedBits& b) {
        return !b.rect.intersected(area).is_empty() && lies_behind(window, b.hwnd);
    });
    if (thrown != 0) watch_drawing();
}

bool has_saved_bits(HWND hwnd) {
    const auto& list = saved();
    return std::any_of(list.begin(), list.end(), [hwnd](const SavedBits& b) { return b.hwnd == hwnd; });
}

}  // namespace user
