// The display driver: the device below GDI. GDI keeps what is GDI's: the
// objects, the DCs, the mapping, the clip as device rectangles, the ROP2s
// resolved into inks, and the choice of what to draw. A driver gets
// device-space work on one surface together with the clip it keeps to:
// rectangles, lines (the end point left out), frame shapes, lines of text
// (the glyph masks of the font cache), copies between surfaces, stretched
// copies, rows of pixels put and pixels read back.
//
// One table of entry points, called once per drawing call after GDI has
// decided it (never per span or pixel). Two drivers exist: the software
// driver (soft_driver.cpp), whose surfaces are memory and which draws with
// the fast or the reference rasterizer, and the X11 driver
// (platform/x11drv), whose surfaces are the X server's pixmaps. One is
// chosen for the whole session before anything is drawn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/blit.h"
#include "platform/gdi/font.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text_line.h"

namespace gdi {

// Where a call draws: a surface and the part of it the call may touch
// (surface coordinates, inside the surface; nothing is drawn when empty).
struct DrawTarget {
    const Surface& surface;
    const Region& clip;
};

// The colours of a line of text: its glyphs in `text`; in opaque mode the
// cell first in `background`. Both are put down with R2_COPYPEN.
struct TextColours {
    Ink text;
    Ink background;
    bool opaque = true;
};

// The pixels a driver puts down for GDI: n XRGB pixels of row y from
// column x into `out`. Made from any callable for the length of one call.
class RowSource {
public:
    template <class F>
    RowSource(const F& produce)  // NOLINT: made in place from a lambda
        : m_context(&produce), m_produce([](const void* context, int y, int x, int n, uint32_t* out) {
              (*static_cast<const F*>(context))(y, x, n, out);
          }) {}
    void operator()(int y, int x, int n, uint32_t* out) const { m_produce(m_context, y, x, n, out); }

private:
    const void* m_context;
    void (*m_produce)(const void*, int, int, int, uint32_t*);
};

struct DisplayDriver {
    const char* name;  // "soft", "x11": what the report and the journal call it

    // --- Output, kept to target.clip --------------------------------------------------------
    void (*fill_rect)(const DrawTarget&, const Rect&, const Ink&);
    // Every pixel of the clip (region fills hand over their area as the clip).
    void (*fill_clip)(const DrawTarget&, const Ink&);
    void (*plot)(const DrawTarget&, Point, const Ink&);
    // The line from a to b, b left out, with a round pen `width` pixels across.
    void (*line)(const DrawTarget&, Point a, Point b, int width, const Ink&);
    // `box` is normalised and not empty (raster.h says how the style draws).
    void (*rectangle)(const DrawTarget&, const Rect& box, const FrameStyle&);
    void (*ellipse)(const DrawTarget&, const Rect& box, const FrameStyle&);
    // The line of text whose cell (its advances by the face's height) is `cell`.
    void (*text_line)(const DrawTarget&, const FontFace&, const Rect& cell, const TextLine&, const TextColours&);

    // --- Copies: `where` lies inside dst, its source inside src (blit.h) -------------------------
    void (*blit)(const Surface& dst, const Region& where, const Surface& src, int dx, int dy, const BlitOp&);
    void (*stretch)(const Surface& dst, const Region& where, const Surface& src, const StretchGeometry&,
                    const BlitOp&);

    // --- Pixels in and out ----------------------------------------------------------------------
    // The pixels of `where` (inside the surface) from `rows`.
    void (*put_rows)(const Surface&, const Region& where, const RowSource& rows);
    // The pixels of `rect` (inside the surface) into `out`, rows `stride` pixels apart.
    void (*read_pixels)(const Surface&, const Rect& rect, uint32_t* out, std::ptrdiff_t stride);

    // --- Device bitmaps -------------------------------------------------------------------------
    // A surface of width x height black pixels for a bitmap; false when
    // there is no room for it.
    bool (*create_surface)(int width, int height, Surface& out);
    void (*destroy_surface)(Surface& surface);

    // Has the device do every request still queued and waits until it is
    // done: a timed stretch ends with all of its drawing. nullptr where the
    // drawing is done when each call returns.
    void (*finish)();
};

namespace detail {
extern const DisplayDriver* g_driver;  // the software driver until set_display_driver()
}  // namespace detail

// The session's display driver.
inline const DisplayDriver& display_driver() { return *detail::g_driver; }

// The software driver (memory surfaces).
const DisplayDriver& soft_driver();

// Chooses the driver for the session (nullptr: the software driver). Done
// before any bitmap or DC is made: surfaces belong to the driver that made them.
void set_display_driver(const DisplayDriver* driver);

}  // namespace gdi
