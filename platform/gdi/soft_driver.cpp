// The software driver: surfaces are memory, and each call draws with the
// fast rasterizer (the targets and kernels) or, with VISTRUM_GDI_REFERENCE=1,
// the reference one, whose concrete target picks the overloads below.
#include <cstdlib>
#include <cstring>

#include "platform/gdi/driver.h"
#include "platform/gdi/soft_text.h"

namespace gdi {
namespace {

// Calls draw(target) with the fast or the reference target, as
// reference_mode() says; nothing when the clip is empty.
template <class Draw>
void with_target(const DrawTarget& t, Draw&& draw) {
    if (t.clip.is_empty()) return;
    if (reference_mode()) {
        ReferenceTarget target(t.surface, t.clip);
        draw(target);
    } else {
        FastTarget target(t.surface, t.clip);
        draw(target);
    }
}

// The fast target hands each clip part to the fill kernel, which stores
// narrow parts (frame edges) column by column.
void fill_rect(const DrawTarget& t, const Rect& r, const Ink& ink) {
    with_target(t, [&](auto& target) { target.fill_rect(r, ink); });
}

void fill_clip(const DrawTarget& t, const Ink& ink) {
    with_target(t, [&](auto& target) { target.fill_clip(ink); });
}

void plot(const DrawTarget& t, Point p, const Ink& ink) {
    with_target(t, [&](auto& target) { target.plot(p.x, p.y, ink); });
}

void line(const DrawTarget& t, Point a, Point b, int width, const Ink& ink) {
    // The usual line, one pixel wide in a window nothing covers, without a
    // target: a tenth of the benchmark's lines' time went to the layers.
    if (width <= 1 && t.clip.is_rectangle() && !reference_mode()) {
        if (a != b) kernels(t.surface.format).line_in_rect(t.surface, t.clip.rects()[0], a, b, ink.paint);
        return;
    }
    with_target(t, [&](auto& target) { draw_line(target, a, b, width, ink); });
}

void rectangle(const DrawTarget& t, const Rect& box, const FrameStyle& style) {
    with_target(t, [&](auto& target) { draw_rectangle(target, box, style); });
}

void ellipse(const DrawTarget& t, const Rect& box, const FrameStyle& style) {
    with_target(t, [&](auto& target) { draw_ellipse(target, box, style); });
}

void text_line(const DrawTarget& t, const FontFace& face, const Rect& cell, const TextLine& line,
               const TextColours& colours) {
    with_target(t, [&](auto& target) { put_text_line(target, face, cell, line, colours); });
}

void blit(const Surface& dst, const Region& where, const Surface& src, int dx, int dy, const BlitOp& op) {
    if (reference_mode()) {
        blit_region_reference(dst, where, src, dx, dy, op);
    } else {
        blit_region(dst, where, src, dx, dy, op);
    }
}

void stretch(const Surface& dst, const Region& where, const Surface& src, const StretchGeometry& geometry,
             const BlitOp& op) {
    if (reference_mode()) {
        stretch_region_reference(dst, where, src, geometry, op);
    } else {
        stretch_region(dst, where, src, geometry, op);
    }
}

void put_rows(const Surface& s, const Region& where, const RowSource& rows) {
    for (const Rect& r : where.rects()) {
        for (int y = r.top; y < r.bottom; ++y) rows(y, r.left, r.width(), s.row(y) + r.left);
    }
}

void read_pixels(const Surface& s, const Rect& rect, uint32_t* out, std::ptrdiff_t stride) {
    // The surface's pixels keep their top byte 0: rows are copied as they are.
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(uint32_t);
    for (int y = rect.top, bottom = rect.bottom; y < bottom; ++y, out += stride) {
        std::memcpy(out, s.row(y) + rect.left, bytes);
    }
}

bool create_surface(int width, int height, Surface& out) {
    // calloc: black, and large bitmaps come as untouched zero pages.
    auto* pixels = static_cast<uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), sizeof(uint32_t)));
    if (pixels == nullptr) return false;
    out = Surface{pixels, width, height, width, PixelFormat::Xrgb32};
    return true;
}

void destroy_surface(Surface& surface) {
    std::free(surface.pixels);
    surface = Surface{};
}

constexpr DisplayDriver kSoftDriver = {
    .name = "soft",
    .fill_rect = fill_rect,
    .fill_clip = fill_clip,
    .plot = plot,
    .line = line,
    .rectangle = rectangle,
    .ellipse = ellipse,
    .text_line = text_line,
    .blit = blit,
    .stretch = stretch,
    .put_rows = put_rows,
    .read_pixels = read_pixels,
    .create_surface = create_surface,
    .destroy_surface = destroy_surface,
    .finish = nullptr,
};

}  // namespace

namespace detail {
const DisplayDriver* g_driver = &kSoftDriver;
}  // namespace detail

const DisplayDriver& soft_driver() { return kSoftDriver; }

void set_display_driver(const DisplayDriver* driver) { detail::g_driver = driver != nullptr ? driver : &kSoftDriver; }

}  // namespace gdi
