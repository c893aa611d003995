// Destroying windows: DestroyWindow's order (owned windows first, then the
// window hidden, WM_DESTROY to it, its children destroyed one by one, then
// WM_NCDESTROY to it) and the release of all it held: its DCs, its menu bar
// and system menu, its place in the tree, focus, capture and activation.
#pragma once

#include "platform/api/user.h"

namespace user {

// A window whose WM_NCCREATE refused: WM_NCDESTROY only, nothing shown.
void destroy_window_silently(HWND hwnd);

// Every top-level window destroyed, as at the end of the program.
void destroy_all_windows();

}  // namespace user
