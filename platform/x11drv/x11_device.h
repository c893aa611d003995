// The X11 driver's hold on the X server: the display's connection and the
// screen pixmap (display/x11_screen.h), the one graphics context all of its
// drawing goes through, and the Render pictures of its surfaces. GC state
// (function, colour, planes, clip, line attributes) is set only when it
// changes: Xlib sends changed values lazily, the clip rectangles are kept
// here. Used on the program's thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// GDI's headers before Xlib's: Xlib makes None, True and others macros.
#include "platform/gdi/driver.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/target.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include "platform/display/x11_screen.h"

namespace x11drv {

// The pixel value planes of the depth-24 visual: an XRGB pixel's colour.
constexpr unsigned long kAllPlanes = 0x00FFFFFF;

class Device {
public:
    bool open(const display::X11Screen& screen, std::string& error);
    void close();  // frees what the driver made; the connection stays the display's
    bool is_open() const { return m_display != nullptr; }

    const display::X11Screen& screen() const { return m_screen; }
    // The connection, for requests that draw: the next finish() waits for them.
    Display* sending() {
        m_unfinished = true;
        return m_display;
    }
    // The connection, for round trips (which wait for everything sent before).
    Display* waiting() {
        m_unfinished = false;
        return m_display;
    }
    GC gc() const { return m_gc; }
    static Drawable drawable(const gdi::Surface& surface) { return static_cast<Drawable>(surface.device); }

    // --- The GC -----------------------------------------------------------------------------
    // Draws `ink` (its ROP2 as the GC function, its colour as foreground) on every plane.
    void use_ink(const gdi::Ink& ink);
    void use_function(int function, unsigned long foreground, unsigned long planes);
    // Clips to the region (surface coordinates), or to nothing (the whole drawable).
    void use_clip(const gdi::Region& clip);
    void use_no_clip();
    // Line width 0 is the server's thin line; the last point is left out
    // (CapNotLast) on thin lines, caps are round on wide ones.
    void use_line_width(int width);

    // --- Render -----------------------------------------------------------------------------
    XRenderPictFormat* rgb24() const { return m_rgb24; }
    XRenderPictFormat* a1() const { return m_a1; }
    // The picture of a surface, made on first use and kept until the
    // surface goes (forget_picture): to draw on clipped to `clip`, or to
    // read from unclipped (a source's clip would limit what is read).
    Picture destination_picture(const gdi::Surface& surface, const gdi::Region& clip);
    Picture source_picture(const gdi::Surface& surface);
    void forget_picture(Drawable drawable);
    // A 1x1 picture that repeats, holding `pixel`: the colour of text.
    Picture solid(uint32_t pixel);

    // Waits for the server when drawing was sent since the last wait.
    void finish();

private:
    struct PictureState {
        Picture picture = 0;
        gdi::Region clip;
        bool clipped = false;
    };
    PictureState& picture_state(const gdi::Surface& surface);

    Display* m_display = nullptr;
    display::X11Screen m_screen;
    GC m_gc = nullptr;
    bool m_unfinished = false;
    gdi::Region m_clip;
    bool m_clipped = false;
    int m_line_width = -1;

    XRenderPictFormat* m_rgb24 = nullptr;
    XRenderPictFormat* m_a1 = nullptr;
    std::unordered_map<Drawable, PictureState> m_pictures;
    Pixmap m_solid_pixmap = 0;
    Picture m_solid = 0;
    int64_t m_solid_pixel = -1;  // none yet
};

// The driver's one device.
Device& device();

// The region's rectangles as X rectangles (every coordinate of a surface
// fits their 16 bits).
void to_x_rectangles(const gdi::Region& region, std::vector<XRectangle>& out);
XRectangle to_x_rectangle(const gdi::Rect& rect);

}  // namespace x11drv
