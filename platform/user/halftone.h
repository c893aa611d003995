// The grey halftone that tracking outlines are drawn with: a checkerboard,
// fixed to the screen, whose white pixels invert what is under them (as a
// PATINVERT with the grey pattern brush). Drawn twice, a rectangle is gone.
#pragma once

#include "platform/api/gdi.h"
#include "platform/gdi/geometry.h"

namespace user {

class HalftoneInverter {
public:
    HalftoneInverter();
    ~HalftoneInverter();
    HalftoneInverter(const HalftoneInverter&) = delete;
    HalftoneInverter& operator=(const HalftoneInverter&) = delete;

    // Inverts every other pixel of `rect` (screen coordinates) on a screen
    // DC: those whose x + y is even.
    void invert(HDC screen_dc, const gdi::Rect& rect) const;

private:
    HDC m_memory = 0;
    HBITMAP m_pattern = 0;
    HBITMAP m_previous = 0;
};

}  // namespace user
