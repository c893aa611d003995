// The system colours and one solid brush per colour, which the frame,
// menus and message boxes paint with.
#pragma once

#include "platform/api/user.h"

namespace user {

// The brush of a system colour (a permanent handle, remade when the colour
// changes); 0 for an unknown index.
HBRUSH system_brush(int index);

// Back to the Windows 3.0 default colours (at program end).
void reset_system_colors();

}  // namespace user
