// The system's own cursors and icons (IDC_ and IDI_ ids), drawn here in code
// in the spirit of Windows 3.0: black cursors with a white edge, and icons in
// the sixteen VGA colours (the information icon is a white speech bubble
// with a blue "i").
#pragma once

#include <optional>

#include "platform/kernel/resource_templates.h"

namespace user {

struct SystemImage {
    const char* name;  // the journal's name of the cursor or icon
    kernel::IconImage image;
};

std::optional<SystemImage> system_cursor_image(uint16_t id);
std::optional<SystemImage> system_icon_image(uint16_t id);

}  // namespace user
