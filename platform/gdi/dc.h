// DeviceContext: the drawing state behind an HDC (selected objects,
// colours, modes, the mapping, the current position) and where it draws
// (a surface, an origin on it and the region it may touch).
//
// A memory DC (CreateCompatibleDC) draws into the bitmap selected into it;
// target_surface() is the one place that decides the surface.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/api/gdi.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/driver.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace gdi {

class DeviceContext : public kernel::HandleObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::DeviceContext;

    DeviceContext(Point origin, Region visible, HWND owner);
    // DCs come and go with every paint and every bitmap copy: their memory
    // goes onto a short free list instead of back to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);
    // A memory DC: no window, the default 1x1 monochrome bitmap selected.
    struct Memory {};
    explicit DeviceContext(Memory);
    ~DeviceContext() override;  // releases what is selected

    // --- Target -----------------------------------------------------------------
    HWND owner() const { return m_owner; }
    // The DC's own handle (0 for a memory DC), for the screen-draw observer.
    HDC handle() const { return m_handle; }
    void set_handle(HDC hdc) { m_handle = hdc; }
    Point origin() const { return m_origin; }
    void set_origin(Point origin);
    void set_visible_region(Region visible);
    const Surface& target_surface() const {
        return m_bitmap_object != nullptr ? m_bitmap_object->surface() : screen_surface();
    }
    bool is_screen() const { return m_bitmap_object == nullptr; }
    bool is_memory() const { return m_bitmap_object != nullptr; }
    // True when the target holds only black and white (a monochrome bitmap).
    bool is_monochrome() const { return m_bitmap_object != nullptr && m_bitmap_object->is_monochrome(); }
    // Where drawing may land, in surface coordinates: the visible region cut
    // to the surface and to the clip region.
    const Region& clip() {
        if (m_clip_valid && m_clip_generation == screen_generation()) return m_clip;
        return recompute_clip();
    }
    // What the display driver draws a call into: the surface and the clip.
    DrawTarget draw_target() { return {target_surface(), clip()}; }
    // The clip region the program selects (SelectClipRgn), in device
    // coordinates (relative to the origin); nullopt removes it.
    void set_clip_region(std::optional<Region> region);

    // --- Selected objects (each retained while selected) ---------------------------
    HPEN pen_handle() const { return m_pen; }
    HBRUSH brush_handle() const { return m_brush; }
    HFONT font_handle() const { return m_font; }
    HPALETTE palette_handle() const { return m_palette; }
    const Pen& pen() const { return *m_pen_object; }
    const Brush& brush() const { return *m_brush_object; }
    const Font& font() const { return *m_font_object; }
    const Palette& palette() const { return *m_palette_object; }
    HPEN select_pen(HPEN pen, Pen* object);
    HBRUSH select_brush(HBRUSH brush, Brush* object);
    HFONT select_font(HFONT font, Font* object);
    HPALETTE select_palette(HPALETTE palette, Palette* object);
    // Memory DCs only: the previous bitmap, or 0 when this is a screen DC or
    // the bitmap is selected into another DC.
    HBITMAP bitmap_handle() const { return m_bitmap; }
    HBITMAP select_bitmap(HBITMAP bitmap);

    // --- Attributes -----------------------------------------------------------------
    // The colours and the ROP2 have setters: what they resolve to is kept.
    COLORREF text_colour() const { return m_text_colour; }
    COLORREF bk_colour() const { return m_bk_colour; }
    int rop2() const { return m_rop2; }
    void set_text_colour(COLORREF colour);
    void set_bk_colour(COLORREF colour);
    void set_rop2(int rop2);
    int bk_mode = OPAQUE;
    WORD text_align = TA_LEFT | TA_TOP;
    int stretch_mode = BLACKONWHITE;
    Point position{0, 0};  // logical
    // Sets the position in one 64-bit store: LineTo reads it in one 64-bit
    // load, which two 32-bit stores cannot forward to (the load would wait
    // until every store before them was in the cache, the last line's
    // pixels among them).
    void move_to(int x, int y) {
        static_assert(sizeof(Point) == sizeof(uint64_t) && offsetof(Point, y) == sizeof(int));
        const uint64_t low = static_cast<uint32_t>(x), high = static_cast<uint32_t>(y);
        position = std::bit_cast<Point>(std::endian::native == std::endian::little ? high << 32 | low : low << 32 | high);
    }
    const Mapping& mapping() const { return m_mapping; }
    // The mapping to change (SetMapMode, the origins and extents).
    Mapping& edit_mapping() {
        m_line_state_ready = false;
        return m_mapping;
    }

    // --- Helpers for the drawing calls ------------------------------------------------
    // A logical point in surface coordinates, kept within +-2^24 so that
    // the rasterizers' squares cannot overflow (such points are far off any
    // surface anyway).
    Point to_surface(int x, int y) const {
        constexpr int kLimit = 1 << 24;
        const Point d = m_mapping.to_device(x, y);
        return {std::clamp(d.x + m_origin.x, -kLimit, kLimit), std::clamp(d.y + m_origin.y, -kLimit, kLimit)};
    }
    // A logical rectangle in surface coordinates, corners put in order.
    Rect to_surface(int left, int top, int right, int bottom) const {
        const Point a = to_surface(left, top), b = to_surface(right, bottom);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // A region in logical coordinates in surface coordinates: moved when the
    // mapping only moves, each rectangle mapped on its own when it scales.
    Region to_surface(const Region& logical) const;
    // The XRGB pixel a COLORREF stands for with this DC's palette. RGB and
    // PALETTERGB give the colour itself on a true-colour display; a palette
    // index is looked up.
    uint32_t resolve(COLORREF colour) const {
        if ((colour >> 24) == 0x01) return resolve_index(colour);
        return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
               GetBValue(colour);
    }
    Ink ink(COLORREF colour) const { return {m_rop2, resolve(colour)}; }
    // What a brush's fill (FillRect) puts down: its colour stored whatever
    // the DC's ROP2.
    Ink fill_ink(COLORREF colour) const { return {R2_COPYPEN, resolve(colour)}; }
    // What the selected pen and brush put down, and the text colours'
    // pixels, resolved when they, the palette or the ROP2 are set.
    const Ink& pen_ink() const { return m_pen_ink; }
    const Ink& brush_ink() const { return m_brush_ink; }
    uint32_t text_pixel() const { return m_text_pixel; }
    uint32_t bk_pixel() const { return m_bk_pixel; }
    // What a line needs of the pen and the mapping, worked out again only
    // after the pen, the ROP2, the palette, the mapping or the origin change:
    // LineTo comes in thousands with nothing of that changing between them.
    struct LineState {
        bool draws = false;       // the pen is not PS_NULL
        int width = 1;            // the pen's width in pixels
        bool only_moves = false;  // to_surface() is p + shift for every point within +-kNear (no scale)
        Point shift{0, 0};        // at most kNear each way, so p + shift never reaches the clamp
        static constexpr int kNear = 1 << 23;
    };
    const LineState& line_state() {
        if (!m_line_state_ready) refresh_line_state();
        return m_line_state;
    }
    // What to_surface() adds to every point of 16-bit coordinates while the
    // mapping only moves them (kept with the line state: fills come as often
    // as lines); nullptr while it scales.
    const Point* shift_of_short_points() {
        const LineState& state = line_state();
        return state.only_moves ? &state.shift : nullptr;
    }
    // A logical point in surface coordinates, as to_surface() gives it.
    Point line_point(const LineState& state, int x, int y) const {
        const auto near = [](int v) {
            return static_cast<unsigned>(v) + unsigned{LineState::kNear} <= 2u * LineState::kNear;  // no overflow
        };
        if (state.only_moves && near(x) && near(y)) return {x + state.shift.x, y + state.shift.y};
        return to_surface(x, y);
    }
    // Tells the display that pixels in `rect` (surface coordinates) may have
    // changed, and the screen-draw observer what the call drew. Callers pass
    // the shape's bounds, not cut to the clip: what a window in front hid
    // counts for the observer, and the display's box is clipped here.
    void note_drawn(const Rect& rect) { note_drawn(rect, clip()); }
    // The same, for a call that holds the clip it drew with.
    void note_drawn(const Rect& rect, const Region& drawn_clip) {
        if (!is_screen()) return;
        if (screen_draw_watched()) {
            const Rect on_screen = rect.intersected(screen_surface().bounds());
            if (!on_screen.is_empty()) notify_screen_drawn(m_handle, on_screen);
        }
        // The clip lies inside the screen.
        const Rect changed = rect.intersected(drawn_clip.bounds());
        if (!changed.is_empty()) note_screen_changed(changed);
    }

private:
    const Region& recompute_clip();
    uint32_t resolve_index(COLORREF colour) const;
    void refresh_line_state();
    template <class T>
    HANDLE swap_selection(HANDLE& handle, T*& current, HANDLE new_handle, T* object);
    void resolve_pen() {
        m_pen_ink = ink(m_pen_object->colour());
        m_line_state_ready = false;
    }
    void resolve_brush() { m_brush_ink = ink(m_brush_object->colour()); }

    Point m_origin;
    Mapping m_mapping;
    LineState m_line_state;
    bool m_line_state_ready = false;
    Region m_visible;
    HWND m_owner;
    HDC m_handle = 0;
    std::optional<Region> m_clip_region;
    Region m_clip;
    bool m_clip_valid = false;
    uint32_t m_clip_generation = 0;

    HPEN m_pen = 0;
    HBRUSH m_brush = 0;
    HFONT m_font = 0;
    HPALETTE m_palette = 0;
    Pen* m_pen_object = nullptr;
    Brush* m_brush_object = nullptr;
    Font* m_font_object = nullptr;
    Palette* m_palette_object = nullptr;
    HBITMAP m_bitmap = 0;
    Bitmap* m_bitmap_object = nullptr;

    COLORREF m_text_colour = RGB(0, 0, 0);
    COLORREF m_bk_colour = RGB(0xFF, 0xFF, 0xFF);
    int m_rop2 = R2_COPYPEN;
    Ink m_pen_ink;
    Ink m_brush_ink;
    uint32_t m_text_pixel = 0;
    uint32_t m_bk_pixel = 0xFFFFFF;
};

// The DC behind a handle, or nullptr.
inline DeviceContext* lookup_dc(HDC hdc) { return kernel::handle_get<DeviceContext>(hdc); }

}  // namespace gdi
