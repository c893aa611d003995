// Pixel targets: where rasterizers put their spans and pixels. A target
// clips to the DC's clip region (surface coordinates, already inside the
// surface) and hands what is left to the kernels.
//
// Two exist: the fast one decides the clip once per call (each piece of
// work meets each clip rectangle once; with the usual single rectangle
// that is one intersection) and hands whole rectangles, runs of rows, line
// pieces and masks to the kernels; the reference one tests every pixel
// against every rectangle and evaluates the ROP2 from its truth table. The
// reference is the definition; tests compare the two.
#pragma once

#include "platform/gdi/kernels.h"
#include "platform/gdi/region.h"

namespace gdi {

// What to put down: a colour (XRGB) combined with the destination by a
// ROP2, with the kernels' masks for the pair worked out once.
struct Ink {
    int rop2 = 13;  // R2_COPYPEN
    uint32_t pixel = 0;
    Paint paint;

    Ink() : Ink(13, 0) {}
    Ink(int rop2_code, uint32_t xrgb) : rop2(rop2_code), pixel(xrgb), paint(make_paint(rop2_code, xrgb)) {}
    friend bool operator==(const Ink&, const Ink&) = default;
};

class PixelTarget {
public:
    PixelTarget(const Surface& surface, const Region& clip) : m_surface(surface), m_clip(clip) {}
    virtual ~PixelTarget() = default;
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;

    // Row y, columns x0 <= x < x1 (x0 >= x1 is nothing).
    virtual void fill_span(int y, int x0, int x1, const Ink& ink) = 0;
    virtual void plot(int x, int y, const Ink& ink) = 0;
    // Every pixel the target may touch: what region fills hand over, with
    // the region to fill made the target's clip.
    virtual void fill_clip(const Ink& ink) = 0;
    void fill_rect(const Rect& r, const Ink& ink) {
        const Rect visible = r.intersected(m_clip.bounds());
        for (int y = visible.top; y < visible.bottom; ++y) fill_span(y, visible.left, visible.right, ink);
    }

    const Surface& surface() const { return m_surface; }
    const Region& clip() const { return m_clip; }

protected:
    const Surface& m_surface;
    const Region& m_clip;
};

class FastTarget final : public PixelTarget {
public:
    // Runs of rows are handed to the kernels in batches of at most this many.
    static constexpr int kRowBatch = 128;

    FastTarget(const Surface& surface, const Region& clip)
        : PixelTarget(surface, clip), m_kernels(gdi::kernels(surface.format)) {}
    void fill_span(int y, int x0, int x1, const Ink& ink) override;
    void plot(int x, int y, const Ink& ink) override;
    void fill_clip(const Ink& ink) override;

    // These clip once per call, not per span or pixel.
    void fill_rect(const Rect& r, const Ink& ink);
    // Rows of a frame shape (kernels.h says how); count <= kRowBatch,
    // `extent` holds every span, either ink may be nullptr.
    void fill_frame_rows(int top, const RowSpan* outer, const RowSpan* inner, int count, const Rect& extent,
                         const Ink* edge, const Ink* inside);
    // A one-pixel line from a to b, b left out.
    void draw_line(Point a, Point b, const Ink& ink);
    // The mask's pixels inside `area`: fg where set, bg (opaque) or nothing where clear.
    void expand_mask(const Rect& area, const MaskView& mask, uint32_t fg, uint32_t bg, bool opaque);

    // Calls f(part) with each nonempty part of `bounds` inside one clip rectangle.
    template <class F>
    void for_each_clip_part(const Rect& bounds, F&& f) const {
        if (m_clip.is_rectangle()) {
            const Rect part = m_clip.rects()[0].intersected(bounds);
            if (!part.is_empty()) f(part);
            return;
        }
        for (const Rect& r : m_clip.rects_in_rows(bounds.top, bounds.bottom)) {
            const Rect part = r.intersected(bounds);
            if (!part.is_empty()) f(part);
        }
    }

    const KernelTable& kernels() const { return m_kernels; }

private:
    std::span<const Rect> band_for(int y);

    const KernelTable& m_kernels;
    std::span<const Rect> m_band;
    int m_band_top = 0, m_band_bottom = 0;  // rows the cached band covers (none yet)
};

class ReferenceTarget final : public PixelTarget {
public:
    using PixelTarget::PixelTarget;
    void fill_span(int y, int x0, int x1, const Ink& ink) override;
    void plot(int x, int y, const Ink& ink) override;
    void fill_clip(const Ink& ink) override;
};

namespace detail {
extern bool g_reference_mode;  // target.cpp
}  // namespace detail

// True when VISTRUM_GDI_REFERENCE=1 was set at start, or a test chose it.
inline bool reference_mode() { return detail::g_reference_mode; }
void set_reference_mode(bool on);  // for tests

}  // namespace gdi
