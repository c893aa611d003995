// Where the parts of a message box go: the icon at the left, the text
// beside it (wrapped at five eighths of the screen's width), the buttons
// centred in a row below, the whole box centred on the screen. Measured in
// the System font; margins and buttons follow the dialog units of that font.
#pragma once

#include <vector>

#include "platform/api/user.h"
#include "platform/gdi/geometry.h"

namespace user {

struct BoxButton {
    int16_t id;
    const char* text;  // Windows-1252, '&' before the mnemonic
    gdi::Rect rect;    // client coordinates
};

char button_mnemonic(const BoxButton& button);

struct MessageBoxLayout {
    gdi::Rect window;  // screen
    gdi::Rect icon;    // client coordinates; empty without an icon
    uint16_t icon_id = 0;
    gdi::Rect text;
    std::vector<BoxButton> buttons;
    int default_button = 0;
};

MessageBoxLayout layout_message_box(const char* text, const char* caption, UINT type);

}  // namespace user
