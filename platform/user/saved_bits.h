// The screen bits saved under windows of a class with CS_SAVEBITS (menus,
// dialogs, combo lists).
//
// When such a top-level window becomes shown, the screen pixels it is about
// to cover are saved; when it is hidden or destroyed they are put back at
// once, and the windows below are not asked to repaint there. That holds
// only while nothing under it changed. Anything that changes what lies
// under the saved rectangle throws the bits away, and the area is then
// repainted as usual:
// - drawing there by a window behind it (GDI reports what each call drew,
//   also where the window in front hid it), or by a DC of no window;
// - an update region added there to a window behind it;
// - a window behind it shown, hidden, moved or sized across it;
// - the saved window itself moving or changing its size.
// Bits that went back are remembered until anything draws or is put where
// they lie; a window that saves the same rectangle before that takes them
// without reading the screen again.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace user {

// The window has just become shown, covering `footprint` (screen
// coordinates): the pixels there are saved, before it paints.
void save_bits_under(const Window& window, const gdi::Region& footprint);

// The window has stopped being shown: what is still valid of its saved
// pixels within `exposed` is put back on the screen, and that region is
// returned (empty when there were none). The bits are forgotten either way.
gdi::Region restore_bits_under(HWND hwnd, const gdi::Region& exposed);

// Forgets the window's saved bits, if any.
void discard_saved_bits(HWND hwnd);

// What `window` shows changed within `area` (screen coordinates): the bits
// of every saved window in front of it that the area meets are thrown away.
// `window` nullptr stands for a change by no window (drawing on the screen
// itself), which is behind every saved window.
void note_change_under(const Window* window, const gdi::Rect& area);

// Pixels in `area` (screen coordinates) were written other than by a
// drawing call: moved on the screen.
void note_screen_written(const gdi::Rect& area);

// Whether the window has saved bits that are still valid (for tests).
bool has_saved_bits(HWND hwnd);

}  // namespace user
