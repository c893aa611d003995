// Logical palettes. The display is true colour, so a palette only decides
// what PALETTEINDEX means in the DCs it is selected into.
#include <algorithm>
#include <cstddef>

#include "platform/gdi/caller_memory.h"
#include "platform/gdi/dc.h"

using namespace gdi;

namespace {

// palVersion and palNumEntries.
constexpr std::size_t kRecordHeader = offsetof(LOGPALETTE, palPalEntry);

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette) {
    if (lpLogPalette == nullptr) return 0;
    // The record's two words, then its entries: all in the caller's block.
    const std::size_t held = caller_bytes(lpLogPalette);
    if (held < kRecordHeader || lpLogPalette->palVersion != 0x300 || lpLogPalette->palNumEntries == 0) return 0;
    if ((held - kRecordHeader) / sizeof(PALETTEENTRY) < lpLogPalette->palNumEntries) return 0;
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
    // As many as asked, exist and fit the caller's block.
    const std::size_t n = std::min<std::size_t>(
        {wNumEntries, entries.size() - wStartIndex, caller_bytes(lpEntries) / sizeof(PALETTEENTRY)});
    std::copy_n(entries.begin() + wStartIndex, n, lpEntries);
    return static_cast<UINT>(n);
}
