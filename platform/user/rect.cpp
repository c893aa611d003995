// The rectangle helpers of the API. Rectangles are half-open: left and top
// belong to them, right and bottom do not.
#include <algorithm>

#include "platform/api/user.h"

// Works out rectangles directly in the caller's RECT structures, with no shared state. Null
// pointers are tolerated: nothing is written and the tests answer FALSE, except IsRectEmpty, which
// counts null as empty. IntersectRect and UnionRect rely on IsRectEmpty, and read what they need
// from both sources before writing, so the destination may be one of the sources.
void SetRect(LPRECT lpRect, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2) {
    if (lpRect == nullptr) return;
    *lpRect = RECT{X1, Y1, X2, Y2};
}

void SetRectEmpty(LPRECT lpRect) {
    if (lpRect != nullptr) *lpRect = RECT{0, 0, 0, 0};
}

void CopyRect(LPRECT lpDestRect, const RECT* lpSourceRect) {
    if (lpDestRect != nullptr && lpSourceRect != nullptr) *lpDestRect = *lpSourceRect;
}

// A rectangle turned inside out counts as empty too.
BOOL IsRectEmpty(const RECT* lpRect) {
    return lpRect == nullptr || lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top;
}

// Compares edges, not areas: two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* lpRect1, const RECT* lpRect2) {
    if (lpRect1 == nullptr || lpRect2 == nullptr) return FALSE;
    return lpRect1->left == lpRect2->left && lpRect1->top == lpRect2->top &&
           lpRect1->right == lpRect2->right && lpRect1->bottom == lpRect2->bottom;
}

// The 16-bit fields wrap as they did on Windows 3.0.
void OffsetRect(LPRECT lpRect, int16_t X, int16_t Y) {
    if (lpRect == nullptr) return;
    lpRect->left = static_cast<int16_t>(lpRect->left + X);
    lpRect->right = static_cast<int16_t>(lpRect->right + X);
    lpRect->top = static_cast<int16_t>(lpRect->top + Y);
    lpRect->bottom = static_cast<int16_t>(lpRect->bottom + Y);
}

// Negative amounts shrink and can turn the rectangle inside out: 10 to 20 inflated by -6 becomes
// 16 to 14, which IsRectEmpty calls empty.
void InflateRect(LPRECT lpRect, int16_t X, int16_t Y) {
    if (lpRect == nullptr) return;
    lpRect->left = static_cast<int16_t>(lpRect->left - X);
    lpRect->right = static_cast<int16_t>(lpRect->right + X);
    lpRect->top = static_cast<int16_t>(lpRect->top - Y);
    lpRect->bottom = static_cast<int16_t>(lpRect->bottom + Y);
}

// In a rectangle from 0,0 to 10,10 the point 9,9 is inside and 10,9 is not.
BOOL PtInRect(const RECT* lpRect, POINT Point) {
    if (lpRect == nullptr) return FALSE;
    return Point.x >= lpRect->left && Point.x < lpRect->right && Point.y >= lpRect->top &&
           Point.y < lpRect->bottom;
}

BOOL IntersectRect(LPRECT lpDestRect, const RECT* lpSrc1Rect, const RECT* lpSrc2Rect) {
    if (lpDestRect == nullptr || lpSrc1Rect == nullptr || lpSrc2Rect == nullptr) return FALSE;
    RECT result{std::max(lpSrc1Rect->left, lpSrc2Rect->left), std::max(lpSrc1Rect->top, lpSrc2Rect->top),
                std::min(lpSrc1Rect->right, lpSrc2Rect->right), std::min(lpSrc1Rect->bottom, lpSrc2Rect->bottom)};
    // Rectangles that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and right 10.
    // The destination is then zeroed, not left as it was.
    if (IsRectEmpty(&result)) {
        SetRectEmpty(lpDestRect);
        return FALSE;
    }
    *lpDestRect = result;
    return TRUE;
}

// An empty source adds nothing; two empty sources give an empty result.
BOOL UnionRect(LPRECT lpDestRect, const RECT* lpSrc1Rect, const RECT* lpSrc2Rect) {
    if (lpDestRect == nullptr || lpSrc1Rect == nullptr || lpSrc2Rect == nullptr) return FALSE;
    bool empty1 = IsRectEmpty(lpSrc1Rect);
    bool empty2 = IsRectEmpty(lpSrc2Rect);
    if (empty1 && empty2) {
        SetRectEmpty(lpDestRect);
        return FALSE;
    }
    // With neither empty, the result is the bounding box, which may hold points of neither source:
    // 0,0,10,10 and 20,20,30,30 give 0,0,30,30.
    if (empty1) {
        *lpDestRect = *lpSrc2Rect;
    } else if (empty2) {
        *lpDestRect = *lpSrc1Rect;
    } else {
        *lpDestRect = RECT{std::min(lpSrc1Rect->left, lpSrc2Rect->left), std::min(lpSrc1Rect->top, lpSrc2Rect->top),
                           std::max(lpSrc1Rect->right, lpSrc2Rect->right),
                           std::max(lpSrc1Rect->bottom, lpSrc2Rect->bottom)};
    }
    return TRUE;
}
