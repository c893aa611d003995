// What the SCROLLBAR class's files share: the state of a scroll bar control
// and the geometry of its parts along its length.
#pragma once

#include "platform/dialog/controls.h"

namespace dialog::scrollbar {

enum class Part : uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollState {
    int16_t min = 0;  // a new scroll bar control has the empty range 0..0
    int16_t max = 0;
    int16_t pos = 0;
    Part pressed = Part::None;  // the part held down with the mouse
    bool over_pressed = false;  // the mouse is over the part it holds
    int grab = 0;               // dragging the thumb: the mouse's offset into it
    int16_t track_pos = 0;      // dragging the thumb: the position it shows
    bool focus = false;
};

ScrollState* state_of(HWND hwnd);

// The parts along the bar, in pixels from its left (top) end: an arrow box
// at either end as long as the bar is thick, and between them the shaft with
// the thumb, a square, where the position puts it. No thumb (thumb_size 0)
// when the range is empty or the shaft too short for it.
struct Layout {
    int length = 0;
    int thickness = 0;
    int arrow = 0;       // each arrow box's length
    int thumb_start = 0;
    int thumb_size = 0;

    int shaft_start() const { return arrow; }
    int shaft_end() const { return length - arrow; }
    int track() const { return shaft_end() - shaft_start() - thumb_size; }  // the thumb's play
};

Layout layout_of(int length, int thickness, int min, int max, int pos);
Part part_at(const Layout& layout, int along);
// The position a thumb starting at `thumb_start` stands for.
int16_t position_at(const Layout& layout, int min, int max, int thumb_start);

bool is_vertical(HWND hwnd);
// The layout of a scroll bar window, its thumb at `pos`.
Layout window_layout(HWND hwnd, const ScrollState& state, int pos);
void paint(HWND hwnd, const ScrollState& state);

}  // namespace dialog::scrollbar
