// Update regions and the painting messages.
//
// Each window keeps the part of its client area that needs painting (in
// client coordinates), whether it must be erased first, and whether its frame
// needs WM_NCPAINT. WM_PAINT is generated, not queued: the queue asks
// find_window_to_paint() when it holds nothing else. Frames, and the desktop
// (which belongs to the system, not the program), are painted right there.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace user {

// Adds to the update region what of `client_region` lies in the client area.
void add_update_region(Window& window, gdi::Region client_region, bool erase);

// InvalidateRect's rule: the region goes to the window and, unless it has
// WS_CLIPCHILDREN, to the children it covers.
void invalidate_client_tree(Window& window, const gdi::Region& client_region, bool erase);

void validate_client(Window& window, const gdi::Region& client_region);

// The frame needs WM_NCPAINT: all of it, a part (window coordinates), or
// the parts whose look follows activation; they add up until it is painted.
void mark_frame_dirty(Window& window);
void mark_frame_dirty(Window& window, const gdi::Region& window_region);
void mark_activation_frame_dirty(Window& window);

// Sends WM_NCPAINT when the frame is dirty. DefWindowProc paints the part
// that needs it (Window::frame_painting while the message is handled).
void paint_frame_now(HWND hwnd);

// The next window (of `filter`, or any when 0) that needs WM_PAINT; frames
// and the desktop are painted on the way. 0 when nothing needs painting.
HWND find_window_to_paint(HWND filter);

// The paint message a window gets: WM_PAINTICON for a minimised window with
// a class icon, WM_PAINT otherwise.
WORD paint_message_for(const Window& window);

// Everything on the screen repainted (after the system colours changed).
void redraw_screen();

}  // namespace user
