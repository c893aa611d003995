// The keyboard layout of this system's keyboard driver: the US layout, which
// says which key (and whether Shift) gives a character and back. The script's
// `type`, the X11 keyboard and TranslateMessage all use this one table, so a
// typed character arrives as the same character.
#pragma once

#include <optional>

#include "platform/api/types.h"

namespace display {

struct KeyStroke {
    WORD virtual_key = 0;
    bool shift = false;
};

// The key for a character (printable ASCII, Tab, Return, Backspace, Escape);
// nullopt for any other byte.
std::optional<KeyStroke> keystroke_for_char(char c);

// The character a key gives with or without Shift (what the keyboard driver's
// ToAscii answers), 0 for a key without one.
char char_for_keystroke(WORD virtual_key, bool shift);

}  // namespace display
