// Stock objects: made once, on first use, as permanent handles that
// DeleteObject refuses and the live counts leave out.
#include <array>

#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"

namespace gdi {

// The Windows VGA static colours, in the default palette's order.
const PALETTEENTRY kStaticColours[20] = {
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
};

namespace {

// SYSTEM_FIXED_FONT is the highest index filled below, so one more sizes the table; a stock object
// with a higher index needs this raised first, or its store lands past the array.
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

// T supplies the handle kind through kKind, and the object is handed over in a unique_ptr, so
// nothing here keeps or deletes it.
template <class T, class... Args>
HGDIOBJ make_permanent(Args... args) {
    return kernel::handle_create(T::kKind, std::make_unique<T>(args...), true);
}

std::array<HGDIOBJ, kStockCount> make_stock_objects() {
    // Zeroed first, so an index that no line below fills reads as handle 0.
    std::array<HGDIOBJ, kStockCount> stock{};
    stock[WHITE_BRUSH] = make_permanent<Brush>(BS_SOLID, RGB(0xFF, 0xFF, 0xFF));
    stock[LTGRAY_BRUSH] = make_permanent<Brush>(BS_SOLID, RGB(0xC0, 0xC0, 0xC0));
    stock[GRAY_BRUSH] = make_permanent<Brush>(BS_SOLID, RGB(0x80, 0x80, 0x80));
    stock[DKGRAY_BRUSH] = make_permanent<Brush>(BS_SOLID, RGB(0x40, 0x40, 0x40));
    stock[BLACK_BRUSH] = make_permanent<Brush>(BS_SOLID, RGB(0, 0, 0));
    stock[NULL_BRUSH] = make_permanent<Brush>(BS_NULL, RGB(0, 0, 0));
    // Stock pens have width 0: one pixel in every mapping mode.
    stock[WHITE_PEN] = make_permanent<Pen>(PS_SOLID, 0, RGB(0xFF, 0xFF, 0xFF));
    stock[BLACK_PEN] = make_permanent<Pen>(PS_SOLID, 0, RGB(0, 0, 0));
    stock[NULL_PEN] = make_permanent<Pen>(PS_NULL, 0, RGB(0, 0, 0));
    // Indices that share a face still get an object each, so their handles differ.
    stock[OEM_FIXED_FONT] = make_permanent<Font>(kFaceSystemFixed);
    stock[ANSI_FIXED_FONT] = make_permanent<Font>(kFaceSystemFixed);
    stock[ANSI_VAR_FONT] = make_permanent<Font>(kFaceAnsiVariable);
    stock[SYSTEM_FONT] = make_permanent<Font>(kFaceSystem);
    stock[DEVICE_DEFAULT_FONT] = make_permanent<Font>(kFaceSystem);
    // The palette is built from a copy of the 20 entries, not from the constant table itself.
    stock[DEFAULT_PALETTE] = make_permanent<Palette>(
        std::vector<PALETTEENTRY>(std::begin(kStaticColours), std::end(kStaticColours)));
    stock[SYSTEM_FIXED_FONT] = make_permanent<Font>(kFaceSystemFixed);
    return stock;
}

}  // namespace

HGDIOBJ stock_object(int index) {
    // The first call builds the whole table, even if its index is bad, and concurrent first
    // callers wait for it. Nothing run by make_stock_objects may call back here: re-entering a
    // static's initialisation is undefined.
    static const std::array<HGDIOBJ, kStockCount> stock = make_stock_objects();
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= kStockCount) return 0;
    return stock[static_cast<std::size_t>(index)];
}

}  // namespace gdi
