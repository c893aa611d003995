// Small drawing steps the frame, menus and message boxes are made of, all
// through the public GDI calls on a DC USER made. Rectangles are in the
// DC's coordinates.
#pragma once

#include <array>
#include <span>

#include "platform/api/gdi.h"
#include "platform/gdi/geometry.h"

namespace user {

void fill_rect(HDC hdc, const gdi::Rect& rect, int color_index);
// Each rectangle filled as fill_rect fills it, in order, in one GDI call.
void fill_rects(HDC hdc, std::span<const gdi::Rect> rects, int color_index);
void fill_rect_rgb(HDC hdc, const gdi::Rect& rect, COLORREF color);
// A one-pixel outline (thickness pixels wide) inside the rectangle.
void outline_rect(HDC hdc, const gdi::Rect& rect, int color_index, int thickness = 1);
// The four pieces such an outline is filled as: top, bottom, left, right.
std::array<gdi::Rect, 4> outline_pieces(const gdi::Rect& rect, int thickness);

// A raised (or pressed) button face: highlight top-left, shadow bottom-right.
void draw_button_face(HDC hdc, const gdi::Rect& rect, bool pressed);

enum class ArrowDirection { Up, Down, Left, Right };
// A filled triangle pointing the given way, `size` pixels from base to tip,
// centred on (cx, cy).
void draw_arrow(HDC hdc, int cx, int cy, int size, ArrowDirection direction, COLORREF color);

// Text with its '&' mnemonic underlined, transparent, at (x, y).
void draw_mnemonic_text(HDC hdc, int x, int y, const char* text, int length, COLORREF color);
int mnemonic_text_width(HDC hdc, const char* text, int length);

// The dotted focus rectangle (every other pixel inverted).
void draw_focus_rect(HDC hdc, const gdi::Rect& rect);

}  // namespace user
