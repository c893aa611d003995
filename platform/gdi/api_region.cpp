// Region objects: making, combining and moving them, and asking about them.
#include <algorithm>
#include <memory>

#include "platform/gdi/objects.h"
#include "platform/gdi/region_shapes.h"

using namespace gdi;

namespace {

// Creates region objects, combines and moves them, and answers questions about their area. Handles
// are turned into RegionObjects by find_region, and an unknown one ends in ERROR or FALSE.
// CombineRgn and OffsetRgn change an existing object in place and return the type of the result,
// so the handle stays the same while its area changes. The two limits are the 16-bit coordinate
// range that OffsetRgn keeps regions within.
constexpr int kCoordinateMin = -32768;
constexpr int kCoordinateMax = 32767;

RegionObject* find_region(HRGN handle) { return kernel::handle_get<RegionObject>(handle); }

HRGN make_region(Region region) { return register_object(std::make_unique<RegionObject>(std::move(region))); }

// Puts the corners in order, so (10, 0, 0, 20) becomes (0, 0, 10, 20). The elliptic regions use it
// and so accept opposite corners either way round, unlike CreateRectRgn.
Rect ordered_box(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The operations of CombineRgn by mode; RGN_COPY (5) is handled apart.
using CombineOp = Region (*)(const Region&, const Region&);
// Indexed directly by the combine mode, so the order must follow RGN_AND (1) to RGN_DIFF (4). The
// null entry stands for mode 0, which CombineRgn rejects before it reads the table.
constexpr CombineOp kCombineOps[] = {
    nullptr,
    [](const Region& a, const Region& b) { return a.intersected(b); },   // RGN_AND
    [](const Region& a, const Region& b) { return a.united(b); },        // RGN_OR
    [](const Region& a, const Region& b) { return a.exclusive_or(b); },  // RGN_XOR
    [](const Region& a, const Region& b) { return a.subtracted(b); },    // RGN_DIFF
};

}  // namespace

// An inverted rectangle is empty, as FillRect treats it.
HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return make_region(Region(Rect{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* lpRect) {
    // A null pointer gives 0, the same answer as a failed creation.
    if (lpRect == nullptr) return 0;
    return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

HRGN CreateEllipticRgn(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return make_region(elliptic_region(ordered_box(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* lpRect) {
    if (lpRect == nullptr) return 0;
    return CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The destination must already be a region; its old area is replaced, and no new handle is made.
int16_t CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int16_t nCombineMode) {
    RegionObject* dest = find_region(hDest);
    const RegionObject* first = find_region(hSrc1);
    if (dest == nullptr || first == nullptr || nCombineMode < RGN_AND || nCombineMode > RGN_COPY) return ERROR;
    // A copy does not look at hSrc2, so that handle may be 0 or invalid in this mode.
    if (nCombineMode == RGN_COPY) {
        dest->region() = first->region();
    } else {
        const RegionObject* second = find_region(hSrc2);
        if (second == nullptr) return ERROR;
        // Computed before it is stored, since hDest may be a source.
        dest->region() = kCombineOps[nCombineMode](first->region(), second->region());
    }
    return region_type(dest->region());
}

// Moves the region by whole units, or leaves it as it was and returns ERROR if it would leave the
// 16-bit range.
int16_t OffsetRgn(HRGN hRgn, int16_t x, int16_t y) {
    RegionObject* object = find_region(hRgn);
    if (object == nullptr) return ERROR;
    Region& region = object->region();
    // An empty region has no area to move, so it skips the range test and succeeds with any
    // offset.
    if (!region.is_empty()) {
        // The bounds are moved and tested first, so a refusal leaves the region untouched. With a
        // right edge of 32760, an offset of 10 gives 32770 and is refused.
        const Rect moved = region.bounds().translated(x, y);
        if (moved.left < kCoordinateMin || moved.top < kCoordinateMin || moved.right > kCoordinateMax ||
            moved.bottom > kCoordinateMax) {
            return ERROR;
        }
        region.offset(x, y);
    }
    return region_type(region);
}

// FALSE can mean a point outside the region or a handle that is not a region.
BOOL PtInRegion(HRGN hRgn, int16_t x, int16_t y) {
    const RegionObject* object = find_region(hRgn);
    return object != nullptr && object->region().contains(x, y) ? TRUE : FALSE;
}

// Overlap is enough; the rectangle need not lie wholly inside the region.
BOOL RectInRegion(HRGN hRgn, const RECT* lpRect) {
    const RegionObject* object = find_region(hRgn);
    if (object == nullptr || lpRect == nullptr) return FALSE;
    return object->region().intersects(Rect::from_win16(*lpRect)) ? TRUE : FALSE;
}

int16_t GetRgnBox(HRGN hRgn, LPRECT lpRect) {
    const RegionObject* object = find_region(hRgn);
    // On ERROR the caller's rectangle is not written.
    if (object == nullptr || lpRect == nullptr) return ERROR;
    *lpRect = to_win16(object->region().bounds());
    return region_type(object->region());
}

// Compares the areas, not the handles, so two separate objects can be equal. Two invalid handles
// are not equal.
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2) {
    const RegionObject* a = find_region(hRgn1);
    const RegionObject* b = find_region(hRgn2);
    return a != nullptr && b != nullptr && a->region() == b->region() ? TRUE : FALSE;
}
