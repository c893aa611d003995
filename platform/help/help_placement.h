// Where a new help window goes: beside the program's window, so that it
// covers none of it when the screen has room on either side.
#pragma once

#include "platform/api/types.h"

namespace help {

// The help window's rectangle (screen coordinates) for a program window at
// `program` on a screen of screen_width x screen_height, in the size wanted
// (cut to the screen): to the right of the program when that side has room,
// else to its left; else narrower, down to min_width, on the side with more
// room; else against the screen edge of that side, over the program. Its
// top is the program's, moved up as far as needed to stay on the screen.
RECT place_help_window(const RECT& program, int screen_width, int screen_height, int width, int min_width,
                       int height);

}  // namespace help
