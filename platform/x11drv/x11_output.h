// The X11 driver's entry points (gdi/driver.h says what each does), by file:
// x11_output.cpp, x11_text.cpp, x11_copy.cpp, x11_stretch.cpp,
// x11_images.cpp and x11_surfaces.cpp.
#pragma once

#include "platform/gdi/driver.h"
#include "platform/x11drv/x11_device.h"

namespace x11drv {

void fill_rect(const gdi::DrawTarget& t, const gdi::Rect& r, const gdi::Ink& ink);
void fill_clip(const gdi::DrawTarget& t, const gdi::Ink& ink);
void plot(const gdi::DrawTarget& t, gdi::Point p, const gdi::Ink& ink);
void line(const gdi::DrawTarget& t, gdi::Point a, gdi::Point b, int width, const gdi::Ink& ink);
void rectangle(const gdi::DrawTarget& t, const gdi::Rect& box, const gdi::FrameStyle& style);
void ellipse(const gdi::DrawTarget& t, const gdi::Rect& box, const gdi::FrameStyle& style);
void text_line(const gdi::DrawTarget& t, const gdi::FontFace& face, const gdi::Rect& cell, const gdi::TextLine& line,
               const gdi::TextColours& colours);

void blit(const gdi::Surface& dst, const gdi::Region& where, const gdi::Surface& src, int dx, int dy,
          const gdi::BlitOp& op);
void stretch(const gdi::Surface& dst, const gdi::Region& where, const gdi::Surface& src,
             const gdi::StretchGeometry& geometry, const gdi::BlitOp& op);

void put_rows(const gdi::Surface& s, const gdi::Region& where, const gdi::RowSource& rows);
void read_pixels(const gdi::Surface& s, const gdi::Rect& rect, uint32_t* out, std::ptrdiff_t stride);

bool create_surface(int width, int height, gdi::Surface& out);
void destroy_surface(gdi::Surface& surface);

// A pixmap of the screen's depth (24), not cleared; 0 when the server has no room.
Pixmap create_pixmap(int width, int height);

// Frees the scratch pixmaps StretchBlt keeps between calls, and the glyph
// sets of the faces text was drawn with.
void release_stretch_scratch();
void release_glyph_sets();

}  // namespace x11drv
