// The GDI objects behind handles: pens, brushes, palettes, regions and fonts.
// Each counts the DCs it is selected into, so DeleteObject can refuse an
// object still in use, and a DC never points at a deleted object.
#pragma once

#include <memory>
#include <vector>

#include "platform/api/gdi.h"
#include "platform/gdi/region.h"
#include "platform/kernel/handles.h"

namespace gdi {

class FontFace;

class GdiObject : public kernel::HandleObject {
public:
    int select_count() const { return m_select_count; }
    void retain() { ++m_select_count; }
    void release() { --m_select_count; }

private:
    int m_select_count = 0;
};

class Pen : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Pen;
    Pen(int style, int width, COLORREF colour) : m_style(style), m_width(width), m_colour(colour) {}
    int style() const { return m_style; }
    int width() const { return m_width; }  // logical units; 0 and 1 are one pixel
    COLORREF colour() const { return m_colour; }
    bool is_null() const { return m_style == PS_NULL; }

private:
    int m_style;
    int m_width;
    COLORREF m_colour;
};

// FIXME: hatched and pattern brushes; only solid and null brushes exist yet.
class Brush : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Brush;
    Brush(int style, COLORREF colour) : m_style(style), m_colour(colour) {}
    int style() const { return m_style; }
    COLORREF colour() const { return m_colour; }
    bool is_null() const { return m_style == BS_NULL; }

private:
    int m_style;
    COLORREF m_colour;
};

class Palette : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Palette;
    explicit Palette(std::vector<PALETTEENTRY> entries) : m_entries(std::move(entries)) {}
    const std::vector<PALETTEENTRY>& entries() const { return m_entries; }

private:
    std::vector<PALETTEENTRY> m_entries;
};

// A region the program made, in its own (logical or device) coordinates,
// always inside the 16-bit range. DCs copy what they need of it, so it is
// never selected and can always be deleted.
class RegionObject : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Region;
    explicit RegionObject(Region region) : m_region(std::move(region)) {}
    Region& region() { return m_region; }
    const Region& region() const { return m_region; }

private:
    Region m_region;
};

class Font : public GdiObject {
public:
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Font;
    explicit Font(int stock_face) : m_stock_face(stock_face) {}
    // The loaded face, or nullptr before init_fonts() succeeded.
    const FontFace* face() const;

private:
    int m_stock_face;  // index into the faces init_fonts() loads
};

// Any GDI object (pen, brush, font, palette, region, bitmap) behind a handle.
GdiObject* lookup_object(HGDIOBJ handle);

// Registers a new (not stock) object; 0 when the table is full.
template <class T>
HANDLE register_object(std::unique_ptr<T> object) {
    return kernel::handle_create(T::kKind, std::move(object));
}

// The stock object of a GetStockObject index, made on first use as a
// permanent handle; 0 for an unknown index.
HGDIOBJ stock_object(int index);

// The 20 static colours of the default palette, in palette order.
extern const PALETTEENTRY kStaticColours[20];

}  // namespace gdi
