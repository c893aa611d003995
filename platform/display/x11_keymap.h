// X keysyms to Windows virtual keys. The presenter looks up a key's keysym
// without modifiers (level 0), so every key has one code whatever Shift does;
// Shift, Ctrl and Alt are keys of their own.
#pragma once

#include "platform/api/types.h"

namespace display {

// 0 for a keysym that has no key on the Windows keyboard.
WORD vk_from_keysym(unsigned long keysym);

}  // namespace display
