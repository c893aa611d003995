// The halftone: a small monochrome checkerboard in a memory DC, laid over
// the rectangle tile by tile and XORed onto the screen where white (its
// black leaves the screen alone). The tile's size is even, so every tile
// lines up with the screen's own checkerboard.
#include "platform/user/halftone.h"

#include <algorithm>
#include <vector>

#include "platform/user/visible.h"

namespace user {
namespace {

constexpr int kTile = 64;

// The start of the tile that holds screen coordinate v (0 or more).
int tile_start(int v) { return v / kTile * kTile; }

}  // namespace

HalftoneInverter::HalftoneInverter() {
    constexpr int kRowBytes = kTile / 8;  // a multiple of two: monochrome rows are word aligned
    std::vector<uint8_t> bits(static_cast<std::size_t>(kRowBytes) * kTile);
    for (int y = 0; y < kTile; ++y) {
        // The leftmost pixel is the top bit; pixel (x, y) is white when x + y is even.
        std::fill_n(bits.begin() + y * kRowBytes, kRowBytes, y % 2 == 0 ? 0xAA : 0x55);
    }
    m_pattern = CreateBitmap(kTile, kTile, 1, 1, bits.data());
    m_memory = CreateCompatibleDC(0);
    if (m_memory != 0 && m_pattern != 0) m_previous = static_cast<HBITMAP>(SelectObject(m_memory, m_pattern));
}

HalftoneInverter::~HalftoneInverter() {
    if (m_memory != 0) {
        if (m_previous != 0) SelectObject(m_memory, m_previous);
        DeleteDC(m_memory);
    }
    if (m_pattern != 0) DeleteObject(m_pattern);
}

void HalftoneInverter::invert(HDC screen_dc, const gdi::Rect& rect) const {
    gdi::Rect r = rect.intersected(screen_rect());
    if (m_previous == 0 || r.is_empty()) return;
    // A monochrome source gives the text colour (black) for its black and
    // the background colour (white) for its white: XOR inverts under white.
    COLORREF text = SetTextColor(screen_dc, RGB(0, 0, 0));
    COLORREF background = SetBkColor(screen_dc, RGB(0xFF, 0xFF, 0xFF));
    for (int top = tile_start(r.top); top < r.bottom; top += kTile) {
        for (int left = tile_start(r.left); left < r.right; left += kTile) {
            gdi::Rect part = r.intersected({left, top, left + kTile, top + kTile});
            BitBlt(screen_dc, static_cast<int16_t>(part.left), static_cast<int16_t>(part.top),
                   static_cast<int16_t>(part.width()), static_cast<int16_t>(part.height()), m_memory,
                   static_cast<int16_t>(part.left - left), static_cast<int16_t>(part.top - top), SRCINVERT);
        }
    }
    SetTextColor(screen_dc, text);
    SetBkColor(screen_dc, background);
}

}  // namespace user
