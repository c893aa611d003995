// Dialog units: a quarter of the dialog font's average character width
// across, an eighth of its height down.
#pragma once

#include "platform/api/dialog.h"

namespace dialog {

struct BaseUnits {
    int16_t width;   // average character width in pixels
    int16_t height;  // character height in pixels
};

// The base units of a font (0: the System font).
BaseUnits font_base_units(HFONT font);

// Dialog units to pixels, as Windows 3.0 converts them (truncating).
inline int16_t x_pixels(int16_t x, const BaseUnits& units) { return static_cast<int16_t>(x * units.width / 4); }
inline int16_t y_pixels(int16_t y, const BaseUnits& units) { return static_cast<int16_t>(y * units.height / 8); }

}  // namespace dialog
