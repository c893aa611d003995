// Pixel targets: where rasterizers put their spans and pixels. A target
// clips to the DC's clip region (surface coordinates, already inside the
// surface) and hands what is left to the kernels.
//
// Two exist: the fast one clips spans against the region's band and fills
// them with the span kernels; the reference one tests every pixel against
// every rectangle and evaluates the ROP2 from its truth table. The reference
// is the definition; tests compare the two.
#pragma once

#include "platform/gdi/kernels.h"
#include "platform/gdi/region.h"

namespace gdi {

// What to put down: a colour (XRGB) combined with the destination by a ROP2.
struct Ink {
    int rop2 = 13;  // R2_COPYPEN
    uint32_t pixel = 0;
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
    FastTarget(const Surface& surface, const Region& clip);
    void fill_span(int y, int x0, int x1, const Ink& ink) override;
    void plot(int x, int y, const Ink& ink) override;
    void fill_clip(const Ink& ink) override;
    // The paint of an ink, cached for runs of calls with the same ink.
    const Paint& paint_for(const Ink& ink) {
        if (!(ink == m_ink)) {
            m_ink = ink;
            m_paint = make_paint(ink.rop2, ink.pixel);
        }
        return m_paint;
    }
    const KernelTable& kernels() const { return m_kernels; }

private:
    std::span<const Rect> band_for(int y);

    const KernelTable& m_kernels;
    Ink m_ink;
    Paint m_paint;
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

// True when VISTRUM_GDI_REFERENCE=1 was set at start, or a test chose it.
bool reference_mode();
void set_reference_mode(bool on);  // for tests

}  // namespace gdi
