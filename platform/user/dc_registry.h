// The DCs USER has handed out for windows (GetDC, GetWindowDC, BeginPaint and
// its own frame and menu drawing). Each is kept up to date when windows move,
// and ended when its window is destroyed.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace user {

// Frame: the window less its client area; FramePart: the same, limited to
// a part of the window (window coordinates); Paint: the client area limited
// to a part of it (client coordinates).
enum class DcKind { Client, Window, Frame, FramePart, Paint, Screen };

// A DC of the window; `part` limits a Paint or FramePart DC. 0 when GDI has
// no handle left.
HDC open_window_dc(HWND hwnd, DcKind kind, gdi::Region part = {});
bool close_window_dc(HDC hdc);
bool is_paint_dc(HDC hdc);
void close_dcs_of(HWND hwnd);
void close_all_window_dcs();

// Recomputes origin and visible region of every open DC.
void refresh_window_dcs();

// Where a DC USER made could draw if no window stood in front of its window
// (for a paint DC, as far as BeginPaint let it), on the screen, and the
// window; false for a DC USER did not make.
bool dc_reach(HDC hdc, HWND& hwnd, gdi::Rect& reach);
// The window of a DC USER made (0 for a DC of the screen); false for a DC
// USER did not make.
bool dc_window(HDC hdc, HWND& hwnd);
// The top-level window that holds a DC's window (0 for a DC of the screen
// or of the desktop); false for a DC USER did not make. A window's top-level
// window never changes, so it is found once, as the DC is made.
bool dc_top_level(HDC hdc, HWND& top);

// RAII for USER's own drawing.
class ScopedWindowDc {
public:
    ScopedWindowDc(HWND hwnd, DcKind kind, const gdi::Region& part = {}) : m_hdc(open_window_dc(hwnd, kind, part)) {}
    ~ScopedWindowDc() {
        if (m_hdc != 0) close_window_dc(m_hdc);
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    HDC get() const { return m_hdc; }

private:
    HDC m_hdc;
};

}  // namespace user
