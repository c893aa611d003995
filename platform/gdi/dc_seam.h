// The seam between GDI and the rest of the platform.
//
// The display code owns the screen's pixels and hands them to GDI with
// set_screen_surface() (or, for a display driver that keeps them, names them
// with set_screen_device()); the X11 presenter asks take_screen_dirty_rect()
// what changed since it last looked. USER makes the DCs of windows with
// create_dc() (GetDC, GetWindowDC, BeginPaint), keeps their visible region up
// to date with set_dc_visible_region() and ends them with delete_dc()
// (ReleaseDC, EndPaint). The host calls init_fonts() once at start and exits
// nonzero, printing the error text, when it fails.
//
// Coordinates here are screen (surface) pixels unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/api/gdi.h"
#include "platform/gdi/region.h"

namespace gdi {

// --- The screen ------------------------------------------------------------------
// `stride` counts pixels (uint32_t) from one row to the next. The memory must
// stay valid until the next call; pass nullptr to detach.
void set_screen_surface(uint32_t* pixels, int width, int height, int stride);
// The screen as a surface of the display driver's device (its name there,
// e.g. the X pixmap the window shows); 0 detaches.
void set_screen_device(uint64_t device, int width, int height);

// The screen's pixels through the display driver, for USER (saved bits,
// windows moved with their contents) and the host (the drawing's hash,
// snapshots). Rectangles and regions are cut to the screen.
// The pixels of `rect` into `out`, rows `stride` pixels apart; false when
// there is no screen or `rect` is not inside it.
bool read_screen_pixels(const Rect& rect, uint32_t* out, std::ptrdiff_t stride);
// The pixels of `rect` to be looked at where they lie, when the screen is
// memory (the software driver's): its top left pixel, rows `stride` pixels
// apart, valid until the next drawing call. nullptr when the driver keeps
// the screen in its device, or `rect` is empty or not inside the screen:
// read_screen_pixels() then.
const uint32_t* screen_pixels_in_memory(const Rect& rect, std::ptrdiff_t& stride);
// Puts the pixels of `where` back from `pixels`, which hold the rectangle
// `from` row by row (from.width() pixels a row); `where` lies inside `from`.
void write_screen_pixels(const Region& where, const uint32_t* pixels, const Rect& from);
// Sets every pixel of `rect` to `pixel` (XRGB).
void fill_screen_rect(const Rect& rect, uint32_t pixel);
// Each pixel of `destination` gets the pixel at its position less `delta`.
// Source and destination may overlap.
void copy_screen_pixels(const Region& destination, Point delta);

// The bounding box of screen pixels changed since the last call, and clears
// it; an empty Rect when nothing changed. Safe to call from the presenter
// thread; drawing adds to it without a lock (screen.cpp says how).
Rect take_screen_dirty_rect();

// USER's watch on the screen: called after each drawing call on a screen DC
// with the DC and the bounds of what the call drew, in screen coordinates,
// cut to the screen but not to the DC's visible region (so drawing that a
// window in front hid still counts). nullptr stops it.
using ScreenDrawObserver = void (*)(HDC hdc, const Rect& bounds);
void set_screen_draw_observer(ScreenDrawObserver observer);
ScreenDrawObserver screen_draw_observer();

// --- Device contexts of windows -----------------------------------------------------
struct DcTarget {
    // Screen position of the DC's (0, 0): the client area's top-left for a
    // client DC, the window's for a window DC.
    Point origin;
    // Where the DC may draw, in screen coordinates (already cut to what of the
    // window is visible; BeginPaint passes visible ∩ update region).
    Region visible;
    HWND owner = 0;
};

// A DC on the screen with the defaults: black pen, white brush, System
// font, black text on a white opaque background, default palette, MM_TEXT,
// R2_COPYPEN, current position (0, 0), left/top text alignment. 0 when the
// handle table is full.
HDC create_dc(const DcTarget& target);

// False for a bad DC handle.
bool set_dc_visible_region(HDC hdc, const Region& visible);
bool set_dc_origin(HDC hdc, Point origin);
HWND dc_owner(HDC hdc);  // 0 for a bad handle or a DC without a window

// Ends a DC: what was selected into it is released (not deleted: the
// program deletes its own objects). False for a bad handle.
bool delete_dc(HDC hdc);

// --- The display driver -------------------------------------------------------------
// The session's driver as the report and the journal name it ("soft", "x11").
const char* display_driver_name();
// Has the driver do its queued drawing and waits for it (a driver that
// draws as each call returns has nothing to do): what the PC's timer calls
// before it reads the clock, so that a timed stretch holds its drawing.
void finish_drawing();

// --- Counts for the journal --------------------------------------------------------
std::size_t live_dc_count();
// Live pens, brushes, fonts, palettes, regions and bitmaps; stock objects
// are permanent and not counted.
std::size_t live_object_count();

// --- Fonts ---------------------------------------------------------------------------
// Loads the System, fixed System and ANSI variable fonts through fontconfig.
// False, with `error` saying which font is missing, when one is not
// installed; there is no fallback. Calling it again after success does
// nothing and returns true.
bool init_fonts(std::string& error);

// Text with a mnemonic: '&' underlines the next character, "&&" draws one
// '&'. Drawn at (x, y) (logical, top-left) with the DC's font, colours and
// background mode; returns the extent as GetTextExtent does, of the text as
// shown (prefixes removed). USER's menus and buttons use these.
DWORD draw_text_with_mnemonic(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t count);
DWORD mnemonic_text_extent(HDC hdc, LPCSTR text, int16_t count);

}  // namespace gdi
