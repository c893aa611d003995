// Icons and cursors drawn as text, one character per pixel:
//
//   # A comment; blank lines and comments may stand before "pixels".
//   icon 32 32                  (or: cursor 32 32 hotspot 15 15)
//   legend . transparent
//   legend K black
//   pixels
//   ................................   one row per line, top to bottom
//
// The legend gives each character a colour: for icons the sixteen VGA colours
// (black maroon green olive navy purple teal silver gray red lime yellow blue
// fuchsia aqua white) and transparent; for cursors black, white, transparent
// and inverted (the screen's colour turned round).
#pragma once

#include <string>

#include "tools/rc/encode.h"

namespace rc {

// Reads the text of an image file, which must hold an image of `type` (Icon
// or Cursor). Throws CompileError naming `path` and the line.
ImageCodes parse_image_text(const std::string& path, const std::string& text, kernel::ResourceType type);

}  // namespace rc
