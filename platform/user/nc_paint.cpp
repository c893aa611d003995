// The non-client drawing. Everything is drawn on a DC of the frame (the
// window less its client area), in window coordinates.
#include "platform/user/nc_paint.h"

#include "platform/user/dc_registry.h"
#include "platform/user/draw_helpers.h"
#include "platform/user/frame_layout.h"
#include "platform/user/menu_draw.h"

namespace user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws on the frame's DC. When a part of the frame is painted, the DC is
// clipped to it, and the steps that lie wholly outside it are passed over.
class FramePainter {
public:
    FramePainter(HDC hdc, const gdi::Region* part) : m_hdc(hdc), m_part(part) {}
    HDC hdc() const { return m_hdc; }
    bool wants(const gdi::Rect& rect) const {
        return !rect.is_empty() && (m_part == nullptr || m_part->intersects(rect));
    }
    void fill(const gdi::Rect& rect, int color_index) const {
        if (wants(rect)) fill_rect(m_hdc, rect, color_index);
    }
    // The outline's wanted pieces in one call.
    void outline(const gdi::Rect& rect, int color_index, int thickness = 1) const {
        if (rect.is_empty()) return;
        std::array<gdi::Rect, 4> pieces{};
        std::size_t count = 0;
        for (const gdi::Rect& piece : outline_pieces(rect, thickness)) {
            if (wants(piece)) pieces[count++] = piece;
        }
        fill_rects(m_hdc, std::span(pieces.data(), count), color_index);
    }

private:
    HDC m_hdc;
    const gdi::Region* m_part;
};

// The frame band inside the outer line, where the colour follows activation.
gdi::Rect band_ring_outer(const Window& window) { return {1, 1, window.rect.width() - 1, window.rect.height() - 1}; }
int band_thickness(const FrameLayout& layout) { return layout.frame_x - 2; }

void draw_frame_band(const FramePainter& painter, const Window& window, const FrameLayout& layout, bool active) {
    gdi::Rect outer{0, 0, window.rect.width(), window.rect.height()};
    painter.outline(outer, COLOR_WINDOWFRAME);
    if (layout.kind == FrameKind::Border || layout.kind == FrameKind::None) return;
    int band = layout.kind == FrameKind::Sizing ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                                : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVEBORDER);
    gdi::Rect inner{layout.frame_x, layout.frame_y, outer.right - layout.frame_x, outer.bottom - layout.frame_y};
    painter.outline(band_ring_outer(window), band, band_thickness(layout));
    painter.outline({inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1}, COLOR_WINDOWFRAME);
    if (layout.kind != FrameKind::Sizing) return;
    // The notches that mark where the sizing corners end.
    int corner = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int fx = layout.frame_x, fy = layout.frame_y;
    for (int x : {corner, outer.right - corner - 1}) {
        painter.fill({x, 0, x + 1, fy}, COLOR_WINDOWFRAME);
        painter.fill({x, outer.bottom - fy, x + 1, outer.bottom}, COLOR_WINDOWFRAME);
    }
    for (int y : {corner, outer.bottom - corner - 1}) {
        painter.fill({0, y, fx, y + 1}, COLOR_WINDOWFRAME);
        painter.fill({outer.right - fx, y, outer.right, y + 1}, COLOR_WINDOWFRAME);
    }
}

// The caption's boxes with the one-pixel line each has beside it.
gdi::Rect system_box_area(const gdi::Rect& box) { return {box.left, box.top, box.right + 1, box.bottom}; }
gdi::Rect button_box_area(const gdi::Rect& box) { return {box.left - 1, box.top, box.right, box.bottom}; }

void draw_system_box(HDC hdc, const gdi::Rect& box) {
    fill_rect(hdc, box, COLOR_BTNFACE);
    fill_rect(hdc, {box.right, box.top, box.right + 1, box.bottom}, COLOR_WINDOWFRAME);
    // The bar, like a space bar: white with a black edge and a grey shadow.
    int width = box.width() - 6;
    int x = box.left + 3;
    int y = box.top + box.height() / 2 - 2;
    fill_rect(hdc, {x + 1, y + 1, x + width + 1, y + 4}, COLOR_BTNSHADOW);
    fill_rect_rgb(hdc, {x, y, x + width, y + 3}, kBlack);
    fill_rect_rgb(hdc, {x + 1, y + 1, x + width - 1, y + 2}, kWhite);
}

void draw_box_button(HDC hdc, const gdi::Rect& box, int16_t code, bool zoomed, bool pressed) {
    fill_rect(hdc, {box.left - 1, box.top, box.left, box.bottom}, COLOR_WINDOWFRAME);
    draw_button_face(hdc, box, pressed);
    int shift = pressed ? 1 : 0;
    int cx = (box.left + box.right) / 2 + shift;
    int cy = (box.top + box.bottom) / 2 + shift;
    if (code == HTREDUCE) {
        draw_arrow(hdc, cx, cy, 4, ArrowDirection::Down, kBlack);
    } else if (zoomed) {
        draw_arrow(hdc, cx, cy - 3, 4, ArrowDirection::Up, kBlack);
        draw_arrow(hdc, cx, cy + 3, 4, ArrowDirection::Down, kBlack);
    } else {
        draw_arrow(hdc, cx, cy, 4, ArrowDirection::Up, kBlack);
    }
}

void draw_caption(const FramePainter& painter, const Window& window, const FrameLayout& layout, bool active) {
    const gdi::Rect& bar = layout.caption;
    const gdi::Rect line{bar.left, bar.bottom, bar.right, bar.bottom + 1};
    if (!painter.wants(bar) && !painter.wants(line)) return;
    HDC hdc = painter.hdc();
    painter.fill(bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    painter.fill(line, COLOR_WINDOWFRAME);
    if (painter.wants(system_box_area(layout.system_box))) draw_system_box(hdc, layout.system_box);
    if (painter.wants(button_box_area(layout.minimize_box))) {
        draw_box_button(hdc, layout.minimize_box, HTREDUCE, false, false);
    }
    if (painter.wants(button_box_area(layout.maximize_box))) {
        draw_box_button(hdc, layout.maximize_box, HTZOOM, window.zoomed(), false);
    }
    // The title is clipped to its rectangle.
    if (window.text.empty() || !painter.wants(layout.title)) return;
    RECT title{static_cast<int16_t>(layout.title.left), static_cast<int16_t>(layout.title.top),
               static_cast<int16_t>(layout.title.right), static_cast<int16_t>(layout.title.bottom)};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    DrawText(hdc, window.text.c_str(), -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void draw_scroll_bar(HDC hdc, const gdi::Rect& bar, bool vertical) {
    if (bar.is_empty()) return;
    fill_rect(hdc, bar, COLOR_SCROLLBAR);
    outline_rect(hdc, bar, COLOR_WINDOWFRAME);
    int size = vertical ? bar.width() : bar.height();
    gdi::Rect first = vertical ? gdi::Rect{bar.left, bar.top, bar.right, bar.top + size}
                               : gdi::Rect{bar.left, bar.top, bar.left + size, bar.bottom};
    gdi::Rect last = vertical ? gdi::Rect{bar.left, bar.bottom - size, bar.right, bar.bottom}
                              : gdi::Rect{bar.right - size, bar.top, bar.right, bar.bottom};
    gdi::Rect thumb = vertical ? first.translated(0, size) : first.translated(size, 0);
    for (const gdi::Rect& box : {first, last, thumb}) {
        outline_rect(hdc, box, COLOR_WINDOWFRAME);
        draw_button_face(hdc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, false);
    }
    auto centre = [](const gdi::Rect& r) { return gdi::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    gdi::Point a = centre(first), b = centre(last);
    draw_arrow(hdc, a.x, a.y, 4, vertical ? ArrowDirection::Up : ArrowDirection::Left, kBlack);
    draw_arrow(hdc, b.x, b.y, 4, vertical ? ArrowDirection::Down : ArrowDirection::Right, kBlack);
}

// The menu bar with the black line under it.
gdi::Rect menu_bar_area(const FrameLayout& layout) {
    const gdi::Rect& bar = layout.menu_bar;
    return bar.is_empty() ? bar : gdi::Rect{bar.left, bar.top, bar.right, bar.bottom + 1};
}

// The pixels of the frame whose colour follows activation (WM_NCACTIVATE):
// the band between the black lines of a sizing or dialog frame, and the
// caption bar without its boxes (window coordinates).
gdi::Region activation_part(const Window& window, const FrameLayout& layout) {
    gdi::Region part;
    if (layout.kind == FrameKind::Sizing || layout.kind == FrameKind::Dialog) {
        const gdi::Rect ring = band_ring_outer(window);
        const int t = band_thickness(layout);
        part = gdi::Region(ring).subtracted(gdi::Region({ring.left + t, ring.top + t, ring.right - t, ring.bottom - t}));
    }
    if (layout.caption.is_empty()) return part;
    gdi::Region caption(layout.caption);
    for (const gdi::Rect& box : {system_box_area(layout.system_box), button_box_area(layout.minimize_box),
                                 button_box_area(layout.maximize_box)}) {
        if (!layout.caption.intersected(box).is_empty()) caption.subtract(gdi::Region(box));
    }
    return part.is_empty() ? caption : part.united(caption);
}

}  // namespace

void draw_frame(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !is_shown(*window) || window->iconic()) return;
    FrameLayout layout = frame_layout(*window);
    // Inside WM_NCPAINT for a part of the frame, only that part is drawn:
    // the DC is clipped to it, and parts that lie wholly outside it are
    // left out. No part given: the whole frame.
    gdi::Region part = window->frame_painting;
    if (window->painting_activation) part.unite(activation_part(*window, layout));
    const bool whole = part.is_empty();
    ScopedWindowDc dc(hwnd, whole ? DcKind::Frame : DcKind::FramePart, part);
    HDC hdc = dc.get();
    if (hdc == 0) return;
    const FramePainter painter(hdc, whole ? nullptr : &part);
    bool active = window->caption_active;
    if (layout.kind != FrameKind::None) draw_frame_band(painter, *window, layout, active);
    draw_caption(painter, *window, layout, active);
    if (painter.wants(menu_bar_area(layout))) draw_menu_bar(hdc, window->menu, layout.menu_bar);
    if (painter.wants(layout.vertical_scroll)) draw_scroll_bar(hdc, layout.vertical_scroll, true);
    if (painter.wants(layout.horizontal_scroll)) draw_scroll_bar(hdc, layout.horizontal_scroll, false);
    painter.fill(layout.grow_box, COLOR_BTNFACE);
}

void draw_caption_button(HWND hwnd, int16_t hit_code, bool pressed) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !is_shown(*window)) return;
    FrameLayout layout = frame_layout(*window);
    const gdi::Rect& box = hit_code == HTREDUCE ? layout.minimize_box : layout.maximize_box;
    if (box.is_empty()) return;
    ScopedWindowDc dc(hwnd, DcKind::Frame);
    if (dc.get() != 0) draw_box_button(dc.get(), box, hit_code, window->zoomed(), pressed);
}

}  // namespace user
