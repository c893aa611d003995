// The saved bits: one record per shown CS_SAVEBITS window, the pixels of
// its rectangle (saved_pixels.h), and the watch on screen drawing.
#include "platform/user/saved_bits.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/surface.h"
#include "platform/user/dc_registry.h"
#include "platform/user/saved_pixels.h"
#include "platform/user/visible.h"

namespace user {
namespace {

struct SavedBits {
    HWND hwnd = 0;
    gdi::Region valid;        // the pixels saved, what the window covered when shown
    uint32_t generation = 0;  // the screen surface they came from
    SavedPixels pixels;       // those of valid's bounds
    const gdi::Rect& rect() const { return pixels.rect(); }
};

std::vector<SavedBits>& saved() {
    static auto* list = new std::vector<SavedBits>();  // lives until exit
    return *list;
}

// The memory of bits that were put back or thrown away, kept for the next
// window that saves: a dialog opened again and again saves as much each
// time, and memory that size is not asked of the system anew (and faulted
// in page by page) every time.
SavedPixels& spare_pixels() {
    static auto* spare = new SavedPixels();  // lives until exit
    return *spare;
}

void keep_spare(SavedPixels&& pixels) { spare_pixels() = std::move(pixels); }

// The bits last put back, while the screen still shows them. Drawing there
// since (the owner of a dialog that went redraws its active frame over
// them) is noted; a window that saves the same rectangle again (a dialog
// opened once more where it was) compares only those parts with the screen
// and takes the bits, instead of reading the whole rectangle again.
struct ShownBits {
    bool valid = false;
    gdi::Region region;              // where the screen showed them when put back
    std::vector<gdi::Rect> drawn;    // drawn over since, within their rectangle
    int64_t drawn_area = 0;          // the sum of drawn's areas
    uint32_t generation = 0;         // the screen surface
    SavedPixels pixels;
};

// Drawn over in more places than this, or over half their rectangle, the
// bits are forgotten: reading the rectangle again is then as cheap as
// comparing, and the drawing that follows (a benchmark erasing the client
// and drawing across it) is no longer watched call by call.
constexpr std::size_t kMostDrawnParts = 8;

int64_t area_of(const gdi::Rect& r) { return int64_t{r.width()} * r.height(); }

void watch_drawing();

ShownBits& shown() {
    static auto* bits = new ShownBits();  // lives until exit
    return *bits;
}

void forget_shown() {
    ShownBits& bits = shown();
    if (!bits.valid) return;
    bits.valid = false;
    bits.region = {};
    bits.drawn.clear();
    bits.drawn_area = 0;
    keep_spare(std::move(bits.pixels));
}

void note_drawn_over_shown(const gdi::Rect& area) {
    ShownBits& bits = shown();
    if (!bits.valid) return;  // the usual case while a window that saves bits is up
    const gdi::Rect part = bits.pixels.rect().intersected(area);
    if (part.is_empty()) return;
    for (const gdi::Rect& r : bits.drawn) {
        if (r.contains(part)) return;
    }
    bits.drawn_area += area_of(part);
    if (bits.drawn.size() < kMostDrawnParts && 2 * bits.drawn_area <= area_of(bits.pixels.rect())) {
        bits.drawn.push_back(part);
        return;
    }
    forget_shown();
    watch_drawing();
}

// The shown bits hold what the screen shows on `footprint` (within `rect`).
bool shown_bits_cover(const gdi::Rect& rect, const gdi::Region& footprint) {
    const ShownBits& bits = shown();
    if (!bits.valid || bits.generation != gdi::screen_generation() || bits.pixels.rect() != rect ||
        !footprint.subtracted(bits.region).is_empty()) {
        return false;
    }
    return std::all_of(bits.drawn.begin(), bits.drawn.end(),
                       [&](const gdi::Rect& part) { return bits.pixels.matches(part); });
}

// Whether the top-level window `top` (nullptr: the desktop, or no window)
// lies behind the top-level window `front`. The front window itself, and
// what stands in front of it, do not.
bool top_level_lies_behind(const Window* top, HWND front) {
    if (top == nullptr) return true;
    if (top->hwnd == front) return false;
    for (HWND hwnd : desktop().children) {
        if (hwnd == top->hwnd) return false;  // met first: in front
        if (hwnd == front) return true;
    }
    return true;
}

bool lies_behind(const Window* window, HWND front) {
    return top_level_lies_behind(top_level_of(const_cast<Window*>(window)), front);
}

// Drawing that may lie behind a saved window: what of it could show there
// is worked out from the DC's reach, and the bits it met are thrown away.
[[gnu::noinline]] void note_drawn_behind(HDC hdc, const gdi::Rect& bounds) {
    HWND hwnd = 0;
    gdi::Rect reach = screen_rect();
    if (!dc_reach(hdc, hwnd, reach)) hwnd = 0;
    note_change_under(find_window(hwnd), bounds.intersected(reach));
}

// GDI's report of a drawing call on the screen. Most calls miss the saved
// rectangles or come from a saved window's own tree, so those two cheap
// tests come before anything else; the rest is out of line.
void on_screen_drawn(HDC hdc, const gdi::Rect& bounds) {
    if (shown().valid) note_drawn_over_shown(bounds);
    const auto& list = saved();
    if (list.empty()) return;
    HWND top_hwnd = 0;
    if (!dc_top_level(hdc, top_hwnd)) top_hwnd = 0;  // a DC of no window: behind everything
    for (const SavedBits& b : list) {
        if (top_hwnd == b.hwnd || b.rect().intersected(bounds).is_empty()) continue;
        if (top_level_lies_behind(find_window(top_hwnd), b.hwnd)) return note_drawn_behind(hdc, bounds);
    }
}

// GDI reports drawing only while there are bits to keep or shown bits to
// follow: a benchmark that draws with no menu or dialog up pays nothing for
// the watch after its first drawing call.
void watch_drawing() {
    gdi::set_screen_draw_observer(saved().empty() && !shown().valid ? nullptr : on_screen_drawn);
}

// Forgets the saved bits that `drop` picks, keeping a pixel buffer.
template <class Drop>
void forget_saved(Drop&& drop) {
    auto& list = saved();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (drop(list[i])) {
            keep_spare(std::move(list[i].pixels));
            continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    if (kept == list.size()) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    watch_drawing();
}

}  // namespace

void save_bits_under(const Window& window, const gdi::Region& footprint) {
    discard_saved_bits(window.hwnd);
    const gdi::Surface& surface = gdi::screen_surface();
    gdi::Rect rect = footprint.bounds().intersected(surface.bounds());
    if (!surface.is_valid() || rect.is_empty()) return;
    SavedBits bits{window.hwnd, footprint.intersected(rect), gdi::screen_generation(), {}};
    if (shown_bits_cover(rect, bits.valid)) {
        bits.pixels = std::move(shown().pixels);
        forget_shown();
    } else {
        forget_shown();
        bits.pixels = std::move(spare_pixels());
        if (!bits.pixels.save(rect)) {
            keep_spare(std::move(bits.pixels));
            watch_drawing();
            return;
        }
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
    if (!surface.is_valid() || bits.generation != gdi::screen_generation()) {
        keep_spare(std::move(bits.pixels));
        return {};
    }
    gdi::Region put_back = exposed.intersected(bits.valid);
    for (const gdi::Rect& r : put_back.rects()) bits.pixels.put_back(r);
    if (put_back.is_empty()) {
        keep_spare(std::move(bits.pixels));
        return put_back;
    }
    gdi::note_screen_changed(put_back.bounds());
    forget_shown();
    shown() = ShownBits{true, put_back, {}, 0, bits.generation, std::move(bits.pixels)};
    watch_drawing();
    return put_back;
}

void discard_saved_bits(HWND hwnd) {
    forget_saved([hwnd](const SavedBits& b) { return b.hwnd == hwnd; });
}

void note_change_under(const Window* window, const gdi::Rect& area) {
    if (area.is_empty()) return;
    forget_saved([&](const SavedBits& b) { return !b.rect().intersected(area).is_empty() && lies_behind(window, b.hwnd); });
}

void note_screen_written(const gdi::Rect& area) {
    note_drawn_over_shown(area);
    watch_drawing();
}

bool has_saved_bits(HWND hwnd) {
    const auto& list = saved();
    return std::any_of(list.begin(), list.end(), [hwnd](const SavedBits& b) { return b.hwnd == hwnd; });
}

}  // namespace user
