// Creating, selecting, inspecting and deleting GDI objects.
#include <cstdlib>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace gdi {

// Makes pens and brushes, selects objects into a DC, describes them and deletes them. A creating
// call checks its arguments, hands a new object to register_object and returns the handle, or 0 if
// refused. Later calls find out what a handle is from its kind in the kernel's handle table; the
// lookup here accepts the six GDI kinds and gives null for others. DeleteObject depends on the
// select count, so an object must be out of use in DCs before it can go.
GdiObject* lookup_object(HGDIOBJ handle) {
    using kernel::HandleKind;
    switch (kernel::handle_kind(handle)) {
    case HandleKind::Pen:
    case HandleKind::Brush:
    case HandleKind::Font:
    case HandleKind::Palette:
    case HandleKind::Region:
    case HandleKind::Bitmap:
        return static_cast<GdiObject*>(kernel::handle_lookup(handle, kernel::handle_kind(handle)));
    default:
        return nullptr;
    }
}

namespace {

// Dashed and dotted styles are not in this set, so CreatePen returns 0 for them.
bool is_supported_pen_style(int style) { return style == PS_SOLID || style == PS_NULL || style == PS_INSIDEFRAME; }

// Copies as much of the record as the caller has room for and returns the bytes written, so a
// count of 4 gets the first 4 bytes of a longer record.
template <class T>
int16_t copy_out(const T& value, int16_t count, void* out) {
    // A negative count has to be turned away before the cast, where it would become a huge size
    // and let the whole record be copied.
    if (out == nullptr || count <= 0) return 0;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), sizeof(T));
    std::memcpy(out, &value, n);
    return static_cast<int16_t>(n);
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int16_t nPenStyle, int16_t nWidth, COLORREF crColor) {
    if (!is_supported_pen_style(nPenStyle)) return 0;
    // A negative width counts by its size. The argument is widened to int first, so even -32768
    // has a positive counterpart.
    return register_object(std::make_unique<Pen>(nPenStyle, std::abs(nWidth), crColor));
}

HPEN CreatePenIndirect(const LOGPEN* lpLogPen) {
    if (lpLogPen == nullptr) return 0;
    // Just the x part of the width is used, and the style passes the same check as in CreatePen.
    return CreatePen(static_cast<int16_t>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x, lpLogPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF crColor) { return register_object(std::make_unique<Brush>(BS_SOLID, crColor)); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    if (lpLogBrush == nullptr) return 0;
    // Hatched and pattern brushes are refused, which leaves solid and null ones.
    if (lpLogBrush->lbStyle != BS_SOLID && lpLogBrush->lbStyle != BS_NULL) return 0;
    return register_object(std::make_unique<Brush>(lpLogBrush->lbStyle, lpLogBrush->lbColor));
}

HGDIOBJ GetStockObject(int16_t nIndex) { return stock_object(nIndex); }

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return 0;
    using kernel::HandleKind;
    // The kind of the handle alone picks the slot to change; a palette handle falls to the default
    // and returns 0.
    switch (kernel::handle_kind(hObject)) {
    case HandleKind::Pen: return dc->select_pen(hObject, nullptr);
    case HandleKind::Brush: return dc->select_brush(hObject, nullptr);
    case HandleKind::Font: return dc->select_font(hObject, nullptr);
    // A region becomes the clip region; the caller gets its type back.
    case HandleKind::Region: return static_cast<HGDIOBJ>(SelectClipRgn(hDC, hObject));
    // Palettes go through SelectPalette, as in Windows.
    case HandleKind::Bitmap: return dc->select_bitmap(hObject);
    default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ hObject) {
    GdiObject* object = lookup_object(hObject);
    // Permanent handles and objects still selected somewhere stay alive, since a DC that uses the
    // object would be left with a dead one.
    if (object == nullptr || kernel::handle_is_permanent(hObject) || object->select_count() > 0) return FALSE;
    return kernel::handle_destroy(hObject, kernel::handle_kind(hObject)) ? TRUE : FALSE;
}

int16_t GetObject(HGDIOBJ hObject, int16_t nCount, void* lpObject) {
    // The typed lookups are tried in turn, and a handle has one kind, so at most one branch
    // answers. Fonts and regions match none and give 0.
    if (const Pen* pen = kernel::handle_get<Pen>(hObject)) {
        LOGPEN lp{static_cast<UINT>(pen->style()), {static_cast<int16_t>(pen->width()), 0}, pen->colour()};
        return copy_out(lp, nCount, lpObject);
    }
    if (const Brush* brush = kernel::handle_get<Brush>(hObject)) {
        LOGBRUSH lb{static_cast<UINT>(brush->style()), brush->colour(), 0};
        return copy_out(lb, nCount, lpObject);
    }
    if (const Palette* palette = kernel::handle_get<Palette>(hObject)) {
        // For a palette the answer is the number of entries, not the entries themselves.
        const WORD entries = static_cast<WORD>(palette->entries().size());
        return copy_out(entries, nCount, lpObject);
    }
    if (const Bitmap* bitmap = kernel::handle_get<Bitmap>(hObject)) {
        // The pixel pointer is given as null, so a caller learns the bitmap's shape but gets no
        // access to its bits.
        BITMAP bm{0, static_cast<int16_t>(bitmap->width()), static_cast<int16_t>(bitmap->height()),
                  static_cast<int16_t>(bitmap->width_bytes()), 1, static_cast<BYTE>(bitmap->bits_per_pixel()),
                  nullptr};
        return copy_out(bm, nCount, lpObject);
    }
    return 0;
}
