// DeviceContext: selection bookkeeping, the cached clip and colours.
#include "platform/gdi/dc.h"

namespace gdi {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;  // GCC
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);  // clang
#else
constexpr bool kAddressSanitizer = false;
#endif

// Freed DC blocks kept for the next DC. Sanitizer builds hand every block
// back to the heap, so that a DC used after its end is still caught.
class DcMemory {
public:
    void* take(std::size_t size) {
        if (kPooled && size == sizeof(DeviceContext) && !m_free.empty()) {
            void* memory = m_free.back();
            m_free.pop_back();
            return memory;
        }
        return ::operator new(size);
    }
    void give(void* memory, std::size_t size) {
        if (kPooled && size == sizeof(DeviceContext) && m_free.size() < kKept) {
            m_free.push_back(memory);
            return;
        }
        ::operator delete(memory);
    }

private:
    static constexpr bool kPooled = !kAddressSanitizer;
    static constexpr std::size_t kKept = 64;
    std::vector<void*> m_free;
};

DcMemory& dc_memory() {
    static DcMemory* memory = new DcMemory();  // lives until exit, as the handle table does
    return *memory;
}

// The stock objects every DC starts with, looked up once: they are permanent.
struct DefaultObjects {
    HPALETTE palette = static_cast<HPALETTE>(stock_object(DEFAULT_PALETTE));
    HPEN pen = static_cast<HPEN>(stock_object(BLACK_PEN));
    HBRUSH brush = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
    HFONT font = static_cast<HFONT>(stock_object(SYSTEM_FONT));
    Palette* palette_object = kernel::handle_get<Palette>(palette);
    Pen* pen_object = kernel::handle_get<Pen>(pen);
    Brush* brush_object = kernel::handle_get<Brush>(brush);
    Font* font_object = kernel::handle_get<Font>(font);
};

const DefaultObjects& default_objects() {
    static const DefaultObjects objects;
    return objects;
}

}  // namespace

void* DeviceContext::operator new(std::size_t size) { return dc_memory().take(size); }
void DeviceContext::operator delete(void* memory, std::size_t size) { dc_memory().give(memory, size); }

DeviceContext::DeviceContext(Point origin, Region visible, HWND owner)
    : m_origin(origin), m_visible(std::move(visible)), m_owner(owner) {
    const DefaultObjects& d = default_objects();
    // The palette first: the others resolve their colours with it.
    select_palette(d.palette, d.palette_object);
    select_pen(d.pen, d.pen_object);
    select_brush(d.brush, d.brush_object);
    select_font(d.font, d.font_object);
}

// A memory DC may draw on all of its bitmap: the visible region is left
// unbounded and clip() cuts it to the bitmap.
DeviceContext::DeviceContext(Memory)
    : DeviceContext(Point{0, 0}, Region(Rect{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}), 0) {
    swap_selection(m_bitmap, m_bitmap_object, default_bitmap(), static_cast<Bitmap*>(nullptr));
}

DeviceContext::~DeviceContext() {
    if (m_bitmap_object) m_bitmap_object->release();
    if (m_pen_object) m_pen_object->release();
    if (m_brush_object) m_brush_object->release();
    if (m_font_object) m_font_object->release();
    if (m_palette_object) m_palette_object->release();
}

void DeviceContext::set_origin(Point origin) {
    // The clip region moves with the origin, and so do the lines' points.
    if (m_clip_region && !(origin == m_origin)) m_clip_valid = false;
    m_origin = origin;
    m_line_state_ready = false;
}

void DeviceContext::refresh_line_state() {
    m_line_state.draws = !m_pen_object->is_null();
    m_line_state.width = m_mapping.width_to_device(m_pen_object->width());
    const Point shift = to_surface(0, 0);
    constexpr int kNear = LineState::kNear;
    m_line_state.only_moves = m_mapping.is_identity_scale() && std::abs(shift.x) <= kNear && std::abs(shift.y) <= kNear;
    m_line_state.shift = shift;
    m_line_state_ready = true;
}

void DeviceContext::set_clip_region(std::optional<Region> region) {
    m_clip_region = std::move(region);
    m_clip_valid = false;
}

void DeviceContext::set_visible_region(Region visible) {
    m_visible = std::move(visible);
    m_clip_valid = false;
}

const Region& DeviceContext::recompute_clip() {
    const Surface& surface = target_surface();
    m_clip = surface.is_valid() ? m_visible.intersected(surface.bounds()) : Region();
    if (m_clip_region) {
        Region selected = *m_clip_region;
        selected.offset(m_origin.x, m_origin.y);
        m_clip = m_clip.intersected(selected);
    }
    m_clip_valid = true;
    m_clip_generation = screen_generation();
    return m_clip;
}

template <class T>
HANDLE DeviceContext::swap_selection(HANDLE& handle, T*& current, HANDLE new_handle, T* object) {
    if (object == nullptr) object = kernel::handle_get<T>(new_handle);
    if (object == nullptr) return 0;
    object->retain();
    if (current != nullptr) current->release();
    const HANDLE previous = handle;
    handle = new_handle;
    current = object;
    return previous;
}

HPEN DeviceContext::select_pen(HPEN pen, Pen* object) {
    const HPEN previous = swap_selection(m_pen, m_pen_object, pen, object);
    if (m_pen == pen) resolve_pen();
    return previous;
}

HBRUSH DeviceContext::select_brush(HBRUSH brush, Brush* object) {
    const HBRUSH previous = swap_selection(m_brush, m_brush_object, brush, object);
    if (m_brush == brush) resolve_brush();
    return previous;
}

HFONT DeviceContext::select_font(HFONT font, Font* object) {
    return swap_selection(m_font, m_font_object, font, object);
}

HPALETTE DeviceContext::select_palette(HPALETTE palette, Palette* object) {
    const HPALETTE previous = swap_selection(m_palette, m_palette_object, palette, object);
    if (m_palette == palette) {
        // PALETTEINDEX colours mean another thing now.
        if (m_pen_object != nullptr) resolve_pen();
        if (m_brush_object != nullptr) resolve_brush();
        m_text_pixel = resolve(m_text_colour);
        m_bk_pixel = resolve(m_bk_colour);
    }
    return previous;
}

void DeviceContext::set_text_colour(COLORREF colour) {
    m_text_colour = colour;
    m_text_pixel = resolve(colour);
}

void DeviceContext::set_bk_colour(COLORREF colour) {
    m_bk_colour = colour;
    m_bk_pixel = resolve(colour);
}

void DeviceContext::set_rop2(int rop2) {
    m_rop2 = rop2;
    resolve_pen();
    resolve_brush();
}

HBITMAP DeviceContext::select_bitmap(HBITMAP bitmap) {
    Bitmap* object = kernel::handle_get<Bitmap>(bitmap);
    if (m_bitmap_object == nullptr || object == nullptr) return 0;
    if (object == m_bitmap_object) return m_bitmap;
    // A bitmap is the target of one DC at a time; the shared default may be in many.
    if (object->select_count() > 0 && bitmap != default_bitmap()) return 0;
    m_clip_valid = false;
    return swap_selection(m_bitmap, m_bitmap_object, bitmap, object);
}

Region DeviceContext::to_surface(const Region& logical) const {
    if (m_mapping.is_identity_scale()) {
        const Point shift = to_surface(0, 0);
        Region moved = logical;
        moved.offset(shift.x, shift.y);
        return moved;
    }
    // Neighbouring rectangles share their mapped edges, so the union of the
    // mapped rectangles leaves no gaps.
    std::vector<Rect> mapped;
    mapped.reserve(logical.rects().size());
    for (const Rect& r : logical.rects()) mapped.push_back(to_surface(r.left, r.top, r.right, r.bottom));
    return Region::from_rects(mapped);
}

uint32_t DeviceContext::resolve_index(COLORREF colour) const {
    // An index past the palette's end names entry 0.
    const auto& entries = m_palette_object->entries();
    const std::size_t index = colour & 0xFFFF;
    const PALETTEENTRY& entry = index < entries.size() ? entries[index] : entries[0];
    return (static_cast<uint32_t>(entry.peRed) << 16) | (static_cast<uint32_t>(entry.peGreen) << 8) | entry.peBlue;
}


}  // namespace gdi
