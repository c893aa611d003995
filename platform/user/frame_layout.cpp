// The non-client layout, AdjustWindowRect and the hit test.
#include "platform/user/frame_layout.h"

#include <algorithm>

#include "platform/user/menu_layout.h"

namespace user {
namespace {

// Divides a window of given style and size into frame, caption, boxes, menu bar, scroll bars and
// client area by cutting strips off a free rectangle, from the outside in. The frame kind fixes
// the width of the band; caption, menu and scroll bars then take their space in that order, and
// the client gets what is left. The hit test builds the same layout to name the part under a
// point, and AdjustWindowRect runs it on a probe size to read off the margins, so a change to the
// cutting shows in both. Nothing is kept between calls.
FrameKind frame_kind(DWORD style, DWORD ex_style) {
    if ((style & WS_THICKFRAME) != 0) return FrameKind::Sizing;
    if ((ex_style & WS_EX_DLGMODALFRAME) != 0) return FrameKind::Dialog;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a captioned window must not pass for a
    // dialog frame here; it falls through to the one-pixel border.
    if ((style & WS_DLGFRAME) != 0 && (style & WS_BORDER) == 0) return FrameKind::Dialog;
    if ((style & WS_BORDER) != 0) return FrameKind::Border;
    return FrameKind::None;
}

// WS_CAPTION is two bits and both must be set: a test for non-zero would give every WS_BORDER
// window a caption.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Sizing corners reach this far along each edge: to the caption's bottom.
int corner_extent() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

}  // namespace

gdi::Point frame_size(DWORD style, DWORD ex_style) {
    switch (frame_kind(style, ex_style)) {
        case FrameKind::Sizing:
        case FrameKind::Dialog: return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
        case FrameKind::Border: return {1, 1};
        case FrameKind::None: return {0, 0};
    }
    return {0, 0};
}

FrameLayout frame_layout(DWORD style, DWORD ex_style, HMENU menu, bool iconic, int width, int height) {
    FrameLayout layout;
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An icon has no parts: kind stays None, the band stays 0 and the whole rectangle is client.
    if (iconic) {
        layout.client = {0, 0, width, height};
        return layout;
    }
    layout.kind = frame_kind(style, ex_style);
    gdi::Point frame = frame_size(style, ex_style);
    layout.frame_x = frame.x;
    layout.frame_y = frame.y;
    int left = frame.x;
    // In a window narrower than its two bands the right edge stops at the left one, so rectangles
    // become empty rather than inverted. With a width of 5 and a band of 4, left and right are
    // both 4.
    int right = std::max(left, width - frame.x);
    int top = frame.y;
    int bottom = std::max(top, height - frame.y);

    if (has_caption(style)) {
        int bar = GetSystemMetrics(SM_CYCAPTION) - 2;
        layout.caption = {left, top, right, top + bar};
        layout.title = layout.caption;
        int box = bar;  // square boxes, each with a one-pixel line beside it
        if ((style & WS_SYSMENU) != 0) {
            layout.system_box = {left, top, left + box, top + bar};
            layout.title.left = std::min(right, left + box + 1);
        }
        // The boxes are laid from the right edge inwards, each taking its line too. With right =
        // 200 and box = 18 the maximize box spans 182 to 200, the minimize box 163 to 181, and the
        // title ends at 162.
        int edge = right;
        if ((style & WS_MAXIMIZEBOX) != 0) {
            layout.maximize_box = {edge - box, top, edge, top + bar};
            edge -= box + 1;
        }
        if ((style & WS_MINIMIZEBOX) != 0) {
            layout.minimize_box = {edge - box, top, edge, top + bar};
            edge -= box + 1;
        }
        layout.title.right = std::max(layout.title.left, edge);
        top += bar + 1;
    }
    if (menu != 0 && (style & WS_CHILD) == 0) {
        int row = GetSystemMetrics(SM_CYMENU);
        layout.menu_rows = menu_bar_rows(menu, right - left);
        // With two rows of 20 the bar is 39 high and top moves down 40; the pixel between is the
        // line.
        layout.menu_bar = {left, top, right, top + layout.menu_rows * row - 1};
        top += layout.menu_rows * row;
    }
    // Caption and menu can reach past the bottom of a low window; without this the scroll bars and
    // the client would get a negative height.
    top = std::min(top, bottom);
    if ((style & WS_VSCROLL) != 0) {
        int x = std::max(left, right - kScrollBarSize);
        layout.vertical_scroll = {x, top, right, bottom};
        right = x;
    }
    // The vertical bar was first given the full height; now it gives up its lower end. With right
    // = 200 and bottom = 100 the horizontal bar is 84 to 100 high up to x = 184, and the grow box
    // fills 184 to 200 beside it.
    if ((style & WS_HSCROLL) != 0) {
        int y = std::max(top, bottom - kScrollBarSize);
        layout.horizontal_scroll = {left, y, right, bottom};
        if ((style & WS_VSCROLL) != 0) {
            layout.vertical_scroll.bottom = y;
            layout.grow_box = {right, y, layout.vertical_scroll.right, bottom};
        }
        bottom = y;
    }
    layout.client = {left, top, right, bottom};
    return layout;
}

FrameLayout frame_layout(const Window& window) {
    return frame_layout(window.style, window.ex_style, window.menu, window.iconic(), window.rect.width(),
                        window.rect.height());
}

int16_t hit_test(const Window& window, gdi::Point screen_point) {
    gdi::Rect rect = window_rect_on_screen(window);
    if (!rect.contains(screen_point.x, screen_point.y)) return HTNOWHERE;
    if (window.iconic()) return HTCAPTION;
    int x = screen_point.x - rect.left;
    int y = screen_point.y - rect.top;
    int width = rect.width();
    int height = rect.height();
    FrameLayout layout = frame_layout(window);
    bool in_band = x < layout.frame_x || x >= width - layout.frame_x || y < layout.frame_y ||
                   y >= height - layout.frame_y;
    // In the corners the band answers diagonally for longer than its own width. With a corner of
    // 24 and a band of 4, the point (2, 10) is HTTOPLEFT and (2, 30) is HTLEFT. Top and left are
    // tested first, so they win in a window too small to keep the corners apart.
    if (in_band && layout.kind == FrameKind::Sizing) {
        int corner = corner_extent();
        bool near_left = x < corner, near_right = x >= width - corner;
        bool near_top = y < corner, near_bottom = y >= height - corner;
        if (x < layout.frame_x) return near_top ? HTTOPLEFT : near_bottom ? HTBOTTOMLEFT : HTLEFT;
        if (x >= width - layout.frame_x) return near_top ? HTTOPRIGHT : near_bottom ? HTBOTTOMRIGHT : HTRIGHT;
        if (y < layout.frame_y) return near_left ? HTTOPLEFT : near_right ? HTTOPRIGHT : HTTOP;
        return near_left ? HTBOTTOMLEFT : near_right ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    if (in_band) return HTBORDER;
    struct Part {
        const gdi::Rect& rect;
        int16_t code;
    };
    // The caption's line belongs to the caption, the menu's line to the menu.
    gdi::Rect caption_row = layout.caption;
    if (!caption_row.is_empty()) caption_row.bottom += 1;
    gdi::Rect menu_rows = layout.menu_bar;
    if (!menu_rows.is_empty()) menu_rows.bottom += 1;
    // The first match wins, so the boxes must stand before the caption row they lie in.
    const Part parts[] = {
        {layout.system_box, HTSYSMENU},       {layout.minimize_box, HTREDUCE},
        {layout.maximize_box, HTZOOM},        {caption_row, HTCAPTION},
        {menu_rows, HTMENU},                  {layout.grow_box, HTGROWBOX},
        {layout.vertical_scroll, HTVSCROLL},  {layout.horizontal_scroll, HTHSCROLL},
        {layout.client, HTCLIENT},
    };
    for (const Part& part : parts) {
        if (part.rect.contains(x, y)) return part.code;
    }
    return HTNOWHERE;
}

}  // namespace user

void AdjustWindowRect(LPRECT lpRect, LONG dwStyle, BOOL bMenu) {
    if (lpRect == nullptr) return;
    // Measured on a large window, so that nothing is squeezed; a menu is
    // taken as one row.
    constexpr int kProbe = 2000;
    DWORD style = static_cast<DWORD>(dwStyle);
    user::FrameLayout layout = user::frame_layout(style, 0, 0, false, kProbe, kProbe);
    // The layout was asked for without a menu, so the row is added here, and not for a child
    // window.
    int menu = bMenu && (style & WS_CHILD) == 0 ? GetSystemMetrics(SM_CYMENU) : 0;
    // Each side moves out by the margin the probe showed. With margins of 4 at the sides and
    // bottom and 23 at the top, (100, 100, 300, 200) becomes (96, 77, 304, 204).
    lpRect->left = static_cast<int16_t>(lpRect->left - layout.client.left);
    lpRect->top = static_cast<int16_t>(lpRect->top - layout.client.top - menu);
    lpRect->right = static_cast<int16_t>(lpRect->right + (kProbe - layout.client.right));
    lpRect->bottom = static_cast<int16_t>(lpRect->bottom + (kProbe - layout.client.bottom));
}
