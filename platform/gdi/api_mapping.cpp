// Mapping modes: origins, extents and the point conversions.
#include "platform/gdi/dc.h"

using namespace gdi;

namespace {

// Keeps a DC's mapping mode, origins and extents, and converts arrays of points with them. The
// origin and extent functions only name a Field; set_field and get_field do the work on the Point
// that field_of picks. Changes go through edit_mapping and reads through mapping. In MM_ISOTROPIC,
// a new extent or a switch to that mode must be followed by fit_isotropic. Getters and setters
// return x in the low word and y in the high word.
DWORD pack(Point p) { return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y))); }

bool scales(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

enum class Field { WindowOrg, WindowExt, ViewportOrg, ViewportExt };

// A Point& of a Mapping&, a const Point& of a const Mapping&.
template <class M>
auto& field_of(M& m, Field field) {
    switch (field) {
    case Field::WindowOrg: return m.window_org;
    case Field::WindowExt: return m.window_ext;
    case Field::ViewportOrg: return m.viewport_org;
    case Field::ViewportExt: return m.viewport_ext;
    }
    // No named Field gets here; it gives the function a return on every path.
    return m.window_org;
}

DWORD set_field(HDC hDC, Field field, int16_t x, int16_t y) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return 0;
    Mapping& m = dc->edit_mapping();
    Point& slot = field_of(m, field);
    // slot refers into the mapping itself, so the old value must be packed before the assignment
    // below.
    const DWORD old = pack(slot);
    const bool is_extent = field == Field::WindowExt || field == Field::ViewportExt;
    if (is_extent) {
        // Extents mean something only in the scaling modes; zero would divide by zero.
        if (!scales(m.mode)) return old;
        // Returns 0 rather than the old extent, unlike the ignored call above. Negative extents
        // pass, as they only reverse an axis.
        if (x == 0 || y == 0) return 0;
    }
    slot = {x, y};
    // Runs after the new extent is stored, since the fit has to work from it; origins do not
    // affect scale and need no fit.
    if (is_extent && m.mode == MM_ISOTROPIC) m.fit_isotropic();
    return old;
}

DWORD get_field(HDC hDC, Field field) {
    DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? pack(field_of(dc->mapping(), field)) : 0;
}

// Converts the points in place. A count of zero or less succeeds and touches nothing, even with
// null points.
template <class Convert>
BOOL convert_points(HDC hDC, LPPOINT points, int16_t count, Convert convert) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    for (int16_t i = 0; i < count; ++i) {
        // Both coordinates are converted before either is overwritten, as each conversion takes
        // the whole point.
        const Point p = convert(dc->mapping(), points[i].x, points[i].y);
        // Results are cut to 16 bits: 40000 would be stored as -25536.
        points[i] = {static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
    }
    return TRUE;
}

}  // namespace

int16_t SetMapMode(HDC hDC, int16_t nMapMode) {
    DeviceContext* dc = lookup_dc(hDC);
    // FIXME: the metric modes (MM_LOMETRIC .. MM_TWIPS) need the display's
    // physical size; nothing asks for them yet.
    if (dc == nullptr || (nMapMode != MM_TEXT && !scales(nMapMode))) return 0;
    Mapping& m = dc->edit_mapping();
    const int old = m.mode;
    m.mode = nMapMode;
    // MM_TEXT goes back to one unit per pixel but keeps the origins. MM_ANISOTROPIC keeps the
    // extents too, so it starts with the scale of the previous mode.
    if (nMapMode == MM_TEXT) {
        m.window_ext = {1, 1};
        m.viewport_ext = {1, 1};
    } else if (nMapMode == MM_ISOTROPIC) {
        m.fit_isotropic();
    }
    return static_cast<int16_t>(old);
}

int16_t GetMapMode(HDC hDC) {
    const DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? static_cast<int16_t>(dc->mapping().mode) : 0;
}

DWORD SetWindowOrg(HDC hDC, int16_t x, int16_t y) { return set_field(hDC, Field::WindowOrg, x, y); }
DWORD SetWindowExt(HDC hDC, int16_t x, int16_t y) { return set_field(hDC, Field::WindowExt, x, y); }
DWORD SetViewportOrg(HDC hDC, int16_t x, int16_t y) { return set_field(hDC, Field::ViewportOrg, x, y); }
DWORD SetViewportExt(HDC hDC, int16_t x, int16_t y) { return set_field(hDC, Field::ViewportExt, x, y); }
DWORD GetWindowOrg(HDC hDC) { return get_field(hDC, Field::WindowOrg); }
DWORD GetWindowExt(HDC hDC) { return get_field(hDC, Field::WindowExt); }
DWORD GetViewportOrg(HDC hDC) { return get_field(hDC, Field::ViewportOrg); }
DWORD GetViewportExt(HDC hDC) { return get_field(hDC, Field::ViewportExt); }

// Only the mapping is applied; the DC's origin on the surface plays no part, so device points
// count from that origin.
BOOL DPtoLP(HDC hDC, LPPOINT lpPoints, int16_t nCount) {
    return convert_points(hDC, lpPoints, nCount, [](const Mapping& m, int x, int y) { return m.to_logical(x, y); });
}

BOOL LPtoDP(HDC hDC, LPPOINT lpPoints, int16_t nCount) {
    return convert_points(hDC, lpPoints, nCount, [](const Mapping& m, int x, int y) { return m.to_device(x, y); });
}
