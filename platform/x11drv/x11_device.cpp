// The device: opening it on the display's connection, the GC state, the
// pictures and the wait for the server.
#include "platform/x11drv/x11_device.h"

#include <vector>

#include "platform/x11drv/x11_rop.h"

namespace x11drv {

// Holds one GC and one Render picture per drawable, and remembers the clip, line width and solid
// colour last sent so that unchanged ones are not sent again. open() has to succeed before
// anything draws; close() frees the server's objects and resets what was remembered, so that a
// later open() starts level with its new GC. Drawing takes the connection through sending(), which
// leaves a mark that finish() turns into one wait.
Device& device() {
    static Device* d = new Device();  // lives until exit, as the connection does
    return *d;
}

XRectangle to_x_rectangle(const gdi::Rect& r) {
    return {static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.width()),
            static_cast<unsigned short>(r.height())};
}

void to_x_rectangles(const gdi::Region& region, std::vector<XRectangle>& out) {
    out.clear();
    for (const gdi::Rect& r : region.rects()) out.push_back(to_x_rectangle(r));
}

// Closes any earlier device first. m_display is set only after the checks pass, so a failed open
// leaves is_open() false.
bool Device::open(const display::X11Screen& screen, std::string& error) {
    close();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Version 0.10 passes, 0.9 does not, and 1.0 does because its major number is nonzero.
    // RepeatPad, used in picture_state(), arrived with 0.10.
    if (!XRenderQueryExtension(screen.display, &event_base, &error_base) ||
        !XRenderQueryVersion(screen.display, &major, &minor) || (major == 0 && minor < 10)) {
        error = "the X server has no RENDER extension of version 0.10 or later";
        return false;
    }
    m_rgb24 = XRenderFindStandardFormat(screen.display, PictStandardRGB24);
    m_a1 = XRenderFindStandardFormat(screen.display, PictStandardA1);
    if (m_rgb24 == nullptr || m_a1 == nullptr) {
        error = "the X server's RENDER extension has no RGB24 or A1 format";
        return false;
    }
    m_display = screen.display;
    m_screen = screen;
    XGCValues values{};
    values.graphics_exposures = False;  // copies report nothing back
    values.cap_style = CapNotLast;
    m_gc = XCreateGC(m_display, screen.pixmap, GCGraphicsExposures | GCCapStyle, &values);
    // The screen pixmap only tells the server which screen to create this on. The pixel is
    // undefined until solid() fills it.
    m_solid_pixmap = XCreatePixmap(m_display, screen.pixmap, 1, 1, 24);
    XRenderPictureAttributes repeat{};
    repeat.repeat = RepeatNormal;
    m_solid = XRenderCreatePicture(m_display, m_solid_pixmap, m_rgb24, CPRepeat, &repeat);
    return true;
}

void Device::close() {
    if (m_display == nullptr) return;
    for (auto& [drawable, state] : m_pictures) XRenderFreePicture(m_display, state.picture);
    m_pictures.clear();
    XRenderFreePicture(m_display, m_solid);
    XFreePixmap(m_display, m_solid_pixmap);
    XFreeGC(m_display, m_gc);
    // Waits until the server has carried out the frees, while m_display can still be used.
    XSync(m_display, False);
    m_display = nullptr;
    m_gc = nullptr;
    m_solid = 0;
    m_solid_pixmap = 0;
    // No 32-bit pixel equals -1, so the first solid() after a reopen fills the new pixmap.
    m_solid_pixel = -1;
    m_clipped = false;
    m_clip = gdi::Region();
    m_line_width = -1;
    m_unfinished = false;
}

void Device::use_ink(const gdi::Ink& ink) { use_function(x_function_of_rop2(ink.rop2), ink.pixel, kAllPlanes); }

void Device::use_function(int function, unsigned long foreground, unsigned long planes) {
    // Xlib keeps the values and sends only those that changed, with the next drawing.
    XSetFunction(m_display, m_gc, function);
    XSetForeground(m_display, m_gc, foreground);
    XSetPlaneMask(m_display, m_gc, planes);
}

void Device::use_clip(const gdi::Region& clip) {
    // An empty clip draws nothing while no clip draws everything, so comparing regions is not
    // enough: m_clip is also empty when unclipped.
    if (m_clipped && clip == m_clip) return;
    std::vector<XRectangle> rects;
    to_x_rectangles(clip, rects);
    // YXBanded promises the server rectangles sorted by top, then left, in bands of equal height,
    // so the region's order must be kept.
    XSetClipRectangles(m_display, m_gc, 0, 0, rects.data(), static_cast<int>(rects.size()), YXBanded);
    m_clip = clip;
    m_clipped = true;
}

void Device::use_no_clip() {
    if (!m_clipped) return;
    XSetClipMask(m_display, m_gc, None);
    m_clipped = false;
    m_clip = gdi::Region();
}

void Device::use_line_width(int width) {
    if (width == m_line_width) return;
    XSetLineAttributes(m_display, m_gc, static_cast<unsigned>(width), LineSolid, width == 0 ? CapNotLast : CapRound,
                       JoinRound);
    m_line_width = width;
}

Device::PictureState& Device::picture_state(const gdi::Surface& surface) {
    // A drawable seen for the first time gets an entry whose picture is 0, which marks it as still
    // to be created. The reference survives later insertions, but not forget_picture() on the same
    // drawable.
    PictureState& state = m_pictures[drawable(surface)];
    if (state.picture == 0) {
        // Samples that rounding puts just past a source's edge take the edge's pixel.
        XRenderPictureAttributes attributes{};
        attributes.repeat = RepeatPad;
        state.picture = XRenderCreatePicture(m_display, drawable(surface), m_rgb24, CPRepeat, &attributes);
    }
    return state;
}

Picture Device::destination_picture(const gdi::Surface& surface, const gdi::Region& clip) {
    PictureState& state = picture_state(surface);
    if (!state.clipped || !(state.clip == clip)) {
        std::vector<XRectangle> rects;
        to_x_rectangles(clip, rects);
        XRenderSetPictureClipRectangles(m_display, state.picture, 0, 0, rects.data(), static_cast<int>(rects.size()));
        state.clip = clip;
        state.clipped = true;
    }
    return state.picture;
}

Picture Device::source_picture(const gdi::Surface& surface) {
    PictureState& state = picture_state(surface);
    // A surface drawn on earlier still carries its destination clip, which has to go before it is
    // read.
    if (state.clipped) {
        XRenderPictureAttributes attributes{};
        attributes.clip_mask = None;
        XRenderChangePicture(m_display, state.picture, CPClipMask, &attributes);
        state.clip = gdi::Region();
        state.clipped = false;
    }
    return state.picture;
}

// Has to run when a surface goes: a new drawable given the same id would otherwise find the old
// picture.
void Device::forget_picture(Drawable drawable) {
    const auto it = m_pictures.find(drawable);
    if (it == m_pictures.end()) return;
    if (m_display != nullptr) XRenderFreePicture(m_display, it->second.picture);
    m_pictures.erase(it);
}

Picture Device::solid(uint32_t pixel) {
    if (m_solid_pixel != pixel) {
        // Multiplying by 0x101 spreads 8 bits over 16, so 0x80 becomes 0x8080 and 0xFF becomes
        // 0xFFFF, full intensity. Alpha is always opaque.
        const XRenderColor colour{static_cast<unsigned short>(((pixel >> 16) & 0xFF) * 0x101),
                                  static_cast<unsigned short>(((pixel >> 8) & 0xFF) * 0x101),
                                  static_cast<unsigned short>((pixel & 0xFF) * 0x101), 0xFFFF};
        // The server works in request order, so text already sent keeps the old colour.
        XRenderFillRectangle(sending(), PictOpSrc, m_solid, &colour, 0, 0, 1, 1);
        m_solid_pixel = pixel;
    }
    return m_solid;
}

void Device::finish() {
    if (!m_unfinished || m_display == nullptr) return;
    XSync(waiting(), False);
}

}  // namespace x11drv
