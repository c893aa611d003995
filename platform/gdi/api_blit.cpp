// BitBlt, StretchBlt, SetDIBitsToDevice and ScrollDC.
#include <cstring>

#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

using namespace gdi;

namespace {

// The solid pattern of the DC's brush (black for the null brush), as the
// destination holds it.
uint32_t pattern_of(const DeviceContext& dc) {
    const uint32_t pixel = dc.brush().is_null() ? 0 : dc.brush_ink().pixel;
    if (dc.is_monochrome()) return is_white_in_mono(pixel) ? kColourBits : 0;
    return pixel;
}

BlitOp make_op(const DeviceContext& dst, const DeviceContext& src, DWORD rop) {
    BlitOp op;
    op.code = rop3_code(rop);
    op.pattern = pattern_of(dst);
    if (src.is_monochrome() && !dst.is_monochrome()) {
        op.conversion = {SourceConversion::Kind::MonoToColour, dst.text_pixel(), dst.bk_pixel()};
    } else if (!src.is_monochrome() && dst.is_monochrome()) {
        op.conversion = {SourceConversion::Kind::ColourToMono, 0, src.bk_pixel()};
    }
    return op;
}

BOOL transfer(HDC hDestDC, int x, int y, int w, int h, HDC hSrcDC, int xs, int ys, int ws, int hs, DWORD dwRop) {
    DeviceContext* dst = lookup_dc(hDestDC);
    if (dst == nullptr) return FALSE;
    const uint8_t code = rop3_code(dwRop);
    if (!rop3_uses_source(code)) {
        return PatBlt(hDestDC, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                      static_cast<int16_t>(h), dwRop);
    }
    DeviceContext* src = lookup_dc(hSrcDC);
    if (src == nullptr) return FALSE;
    // Signed device extents: their signs say which way each rectangle runs.
    const Point da = dst->to_surface(x, y), db = dst->to_surface(x + w, y + h);
    const Point sa = src->to_surface(xs, ys), sb = src->to_surface(xs + ws, ys + hs);
    const int dw = db.x - da.x, dh = db.y - da.y, sw = sb.x - sa.x, sh = sb.y - sa.y;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return TRUE;
    const Rect dest{std::min(da.x, db.x), std::min(da.y, db.y), std::max(da.x, db.x), std::max(da.y, db.y)};
    const Rect source{std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::max(sa.x, sb.x), std::max(sa.y, sb.y)};
    const bool mirror_x = (dw < 0) != (sw < 0), mirror_y = (dh < 0) != (sh < 0);
    const Surface& from = src->target_surface();
    const Surface& to = dst->target_surface();
    if (!from.is_valid() || !to.is_valid()) return TRUE;
    const BlitOp op = make_op(*dst, *src, dwRop);

    if (dest.width() == source.width() && dest.height() == source.height() && !mirror_x && !mirror_y) {
        // One to one: the part whose source lies on the source surface.
        const int ox = source.left - dest.left, oy = source.top - dest.top;
        const Rect reachable = dest.intersected(from.bounds().translated(-ox, -oy));
        display_driver().blit(to, dst->clip().intersected(reachable), from, ox, oy, op);
    } else {
        const Region where = dst->clip().intersected(dest);
        if (where.is_empty()) {
            dst->note_drawn(dest);  // all hidden by windows in front: it counts as drawn
            return TRUE;
        }
        StretchGeometry geometry{dest, source, mirror_x, mirror_y, StretchGeometry::Combine::None};
        const bool shrinking = source.width() > dest.width() || source.height() > dest.height();
        if (shrinking && dst->stretch_mode != COLORONCOLOR) {
            geometry.combine =
                dst->stretch_mode == BLACKONWHITE ? StretchGeometry::Combine::And : StretchGeometry::Combine::Or;
        }
        display_driver().stretch(to, where, from, geometry, op);
    }
    dst->note_drawn(dest);
    return TRUE;
}

// A region in surface coordinates back in the DC's logical coordinates.
Region to_logical(const DeviceContext& dc, const Region& surface) {
    std::vector<Rect> rects;
    rects.reserve(surface.rects().size());
    for (const Rect& r : surface.rects()) {
        const Point a = dc.mapping().to_logical(r.left - dc.origin().x, r.top - dc.origin().y);
        const Point b = dc.mapping().to_logical(r.right - dc.origin().x, r.bottom - dc.origin().y);
        rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return Region::from_rects(rects);
}

}  // namespace

BOOL BitBlt(HDC hDestDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HDC hSrcDC, int16_t xSrc,
            int16_t ySrc, DWORD dwRop) {
    return transfer(hDestDC, x, y, nWidth, nHeight, hSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL StretchBlt(HDC hDestDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HDC hSrcDC, int16_t xSrc,
                int16_t ySrc, int16_t nSrcWidth, int16_t nSrcHeight, DWORD dwRop) {
    return transfer(hDestDC, x, y, nWidth, nHeight, hSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

int16_t SetStretchBltMode(HDC hDC, int16_t nStretchMode) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || nStretchMode < BLACKONWHITE || nStretchMode > COLORONCOLOR) return 0;
    const int previous = dc->stretch_mode;
    dc->stretch_mode = nStretchMode;
    return static_cast<int16_t>(previous);
}

int16_t GetStretchBltMode(HDC hDC) {
    const DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? static_cast<int16_t>(dc->stretch_mode) : 0;
}

int16_t SetDIBitsToDevice(HDC hDC, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, int16_t xSrc,
                          int16_t ySrc, UINT nStartScan, UINT nNumScans, const void* lpBits,
                          const BITMAPINFO* lpBitsInfo, UINT wUsage) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || lpBits == nullptr) return 0;
    const std::optional<DibView> dib = DibView::from_info(lpBitsInfo, wUsage, dc);
    if (!dib || nStartScan >= dib->height() || nNumScans == 0) return 0;
    // Rows of the DIB count from the bottom; the buffer holds first .. last - 1,
    // as far as the caller's memory block reaches.
    const int first = nStartScan;
    const int last = std::min<int>({dib->height(), nStartScan + nNumScans, first + dib->rows_held(lpBits)});
    const int scans = last - first;
    if (nWidth <= 0 || nHeight <= 0) return static_cast<int16_t>(scans);
    const Point p = dc->to_surface(x, y);
    // Destination row p.y + k shows DIB row ySrc + nHeight - 1 - k, column
    // p.x + i the DIB column xSrc + i: keep the rows in the buffer and the
    // columns of the picture.
    const int col0 = std::max(0, -static_cast<int>(xSrc));
    const int col1 = std::min<int>(nWidth, dib->width() - xSrc);
    const int k0 = std::max(0, ySrc + nHeight - last);      // rows at or above `last` are not there
    const int k1 = std::min<int>(nHeight, ySrc + nHeight - first);
    if (col0 >= col1 || k0 >= k1) return static_cast<int16_t>(scans);
    const Rect drawn{p.x + col0, p.y + k0, p.x + col1, p.y + k1};
    const auto* bits = static_cast<const uint8_t*>(lpBits);
    const bool monochrome = dc->is_monochrome();
    const Region where = dc->clip().intersected(drawn);
    display_driver().put_rows(dc->target_surface(), where, [&](int yy, int left, int n, uint32_t* out) {
        const int from_bottom = ySrc + nHeight - 1 - (yy - p.y);
        const uint8_t* row = bits + static_cast<std::size_t>(from_bottom - first) * dib->stride();
        dib->convert(row, xSrc + (left - p.x), n, out);
        if (monochrome) to_monochrome(out, n);
    });
    dc->note_drawn(drawn);
    return static_cast<int16_t>(scans);
}

BOOL ScrollDC(HDC hDC, int16_t dx, int16_t dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return FALSE;
    RegionObject* update_object = nullptr;
    if (hrgnUpdate != 0 && (update_object = kernel::handle_get<RegionObject>(hrgnUpdate)) == nullptr) return FALSE;
    const Region& visible = dc->clip();
    const auto to_rect = [&](const RECT* r) {
        return r != nullptr ? dc->to_surface(r->left, r->top, r->right, r->bottom) : visible.bounds();
    };
    const Point shift0 = dc->to_surface(0, 0), shift1 = dc->to_surface(dx, dy);
    const int sdx = shift1.x - shift0.x, sdy = shift1.y - shift0.y;
    const Rect scroll = to_rect(lprcScroll);
    // Pixels land only inside the clip rectangle and the visible region, and
    // come only from what of the scroll rectangle is visible.
    const Region area = visible.intersected(lprcClip != nullptr ? to_rect(lprcClip) : visible.bounds());
    Region moved = visible.intersected(scroll);
    moved.offset(sdx, sdy);
    moved = moved.intersected(area);
    display_driver().blit(dc->target_surface(), moved, dc->target_surface(), -sdx, -sdy, BlitOp{});
    // Where the scroll rectangle lands, within the clip rectangle, visible or not.
    const Rect landed = scroll.translated(sdx, sdy);
    dc->note_drawn(lprcClip != nullptr ? landed.intersected(to_rect(lprcClip)) : landed);
    // What of the scroll rectangle got no pixel from it is left to repaint.
    const Region uncovered = area.intersected(scroll).subtracted(moved);
    const Region logical = to_logical(*dc, uncovered);
    if (update_object != nullptr) update_object->region() = logical;
    if (lprcUpdate != nullptr) {
        const Rect b = logical.bounds();
        *lprcUpdate = RECT{static_cast<int16_t>(b.left), static_cast<int16_t>(b.top), static_cast<int16_t>(b.right),
                           static_cast<int16_t>(b.bottom)};
    }
    return TRUE;
}
