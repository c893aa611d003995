// Placing the help window beside the program.
#include "platform/help/help_placement.h"

#include <algorithm>

namespace help {

// Cuts the wanted size to the screen, picks a side, narrows the window if that makes it fit there,
// and last holds its corner on the screen.
RECT place_help_window(const RECT& program, int screen_width, int screen_height, int width, int min_width,
                       int height) {
    width = std::clamp(width, 1, std::max(1, screen_width));
    height = std::clamp(height, 1, std::max(1, screen_height));
    const int room_right = screen_width - program.right;
    const int room_left = program.left;
    const bool right = room_right >= width || (room_left < width && room_right >= room_left);
    const int room = right ? room_right : room_left;
    // On a screen 640 wide, with the program from 100 to 500, width 300 and min_width 120, the
    // right side wins with 140, and the window becomes 140 wide at 500.
    if (room < width && room >= min_width) width = room;
    const int left = right ? std::min<int>(program.right, screen_width - width) : std::max(0, program.left - width);
    const int top = std::clamp<int>(program.top, 0, std::max(0, screen_height - height));
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
                static_cast<int16_t>(top + height)};
}

}  // namespace help
