// Logical palettes. The display is true colour, so a palette only decides
// what PALETTEINDEX means in the DCs it is selected into.
#include <algorithm>

#include "platform/gdi/dc.h"

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette) {
    if (lpLogPalette == nullptr || lpLogPalette->palVersion != 0x300 || lpLogPalette->palNumEntries == 0) return 0;
    const PALETTEENTRY* first = lpLogPalette->palPalEntry;
    std::vector<PALETTEENTRY> entries(first, first + lpLogPalette->palNumEntries);
    return register_object(std::make_unique<Palette>(std::move(entries)));
}

HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL /*bForceBackground*/) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return 0;
    return dc->select_palette(hPalette, nullptr);
}

UINT RealizePalette(HDC hDC) {
    // There is no system palette to map entries into.
    (void)hDC;
    return 0;
}

UINT GetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, LPPALETTEENTRY lpEntries) {
    const Palette* palette = kernel::handle_get<Palette>(hPalette);
    if (palette == nullptr) return 0;
    const auto& entries = palette->entries();
    if (lpEntries == nullptr) return static_cast<UINT>(entries.size());
    if (wStartIndex >= entries.size()) return 0;
    const std::size_t n = std::min<std::size_t>(wNumEntries, entries.size() - wStartIndex);
    std::copy_n(entries.begin() + wStartIndex, n, lpEntries);
    return static_cast<UINT>(n);
}
