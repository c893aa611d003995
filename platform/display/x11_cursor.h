// The mouse cursor's image as a core X cursor.
#pragma once

#include <X11/Xlib.h>

#include "platform/display/backend.h"

namespace display::detail {

// A new cursor for `window`'s screen; the caller frees it (XFreeCursor).
Cursor make_x11_cursor(Display* display, Window window, const CursorImage& cursor);

}  // namespace display::detail
