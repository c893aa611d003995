// The placement routine, show states, cascade and tracking limits.
#include "platform/user/placement.h"

#include <algorithm>

#include "platform/gdi/dc_seam.h"
#include "platform/user/activation.h"
#include "platform/user/frame_layout.h"
#include "platform/user/journal_events.h"
#include "platform/user/paint.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Minimised windows sit in slots along the bottom of their parent.
constexpr int kIconSize = 32;
// Slots are wider than the 32-pixel icon, which leaves 22 pixels free on either side.
// icon_title_rect also falls back on this width, less 4.
constexpr int kIconSlotWidth = 76;
constexpr int kIconSlotHeight = 64;

// Steps from the origin to the next cascade position.
int g_cascade_index = 0;

// Child rectangles are in parent client coordinates, so a child gets its parent's client size at
// origin 0,0. A top-level window gets the screen.
gdi::Rect parent_client_bounds(const Window& window) {
    const Window* parent = parent_of(window);
    if (parent == nullptr || is_desktop(*parent)) return screen_rect();
    return {0, 0, parent->client.width(), parent->client.height()};
}

// Slots run left to right along the bottom row, then upwards. In a 640 by 480 parent at the origin
// there are 8 columns, so slot 9 is column 1 of row 1: left 76 + 22 = 98, top 480 - 128 + 6 = 358.
gdi::Rect icon_slot(const gdi::Rect& parent, int slot) {
    // At least one column, or a parent narrower than a slot would make the divisions below divide
    // by zero.
    int columns = std::max(1, parent.width() / kIconSlotWidth);
    int column = slot % columns;
    int row = slot / columns;
    int left = parent.left + column * kIconSlotWidth + (kIconSlotWidth - kIconSize) / 2;
    int top = parent.bottom - (row + 1) * kIconSlotHeight + 6;
    return {left, top, left + kIconSize, top + kIconSize};
}

// Only an icon with exactly this rectangle takes the slot; one that merely overlaps it does not.
// The window itself is skipped.
bool slot_taken(const Window& window, const gdi::Rect& slot) {
    const Window* parent = parent_of(window);
    for (HWND hwnd : parent->children) {
        const Window* other = find_window(hwnd);
        if (other != nullptr && other != &window && other->iconic() && other->rect == slot) return true;
    }
    return false;
}

// Tries the remembered place first, then the lowest free slot. When every slot is taken, slot 0 is
// shared.
gdi::Rect free_icon_slot(Window& window) {
    gdi::Rect parent = parent_client_bounds(window);
    if (window.has_icon_position) {
        gdi::Rect remembered{window.icon_position.x, window.icon_position.y, window.icon_position.x + kIconSize,
                             window.icon_position.y + kIconSize};
        if (!slot_taken(window, remembered)) return remembered;
    }
    int slots = std::max(1, parent.width() / kIconSlotWidth) * std::max(1, parent.height() / kIconSlotHeight);
    for (int slot = 0; slot < slots; ++slot) {
        gdi::Rect rect = icon_slot(parent, slot);
        if (!slot_taken(window, rect)) return rect;
    }
    return icon_slot(parent, 0);
}

// Reads the state at the time of the call, so set_show_state must store the new state before the
// WM_SIZE goes out.
WPARAM size_type(const Window& window) {
    switch (window.state) {
        case ShowState::Minimized: return SIZE_MINIMIZED;
        case ShowState::Maximized: return SIZE_MAXIMIZED;
        case ShowState::Normal: break;
    }
    return SIZE_RESTORED;
}

// The label lies below the icon, outside the window's rectangle, so the desktop has to repaint it.
// Does nothing unless the window is a visible top-level icon.
void invalidate_icon_title(const Window& window) {
    if (!window.iconic() || !is_top_level(window) || !window.visible()) return;
    gdi::Region label(icon_title_rect(window));
    invalidate_own_pixels(desktop(), own_pixels(desktop()).intersected(label));
}

}  // namespace

// A maximised window pushes its frame outside the parent's client area. With a frame of 4 in 640
// by 480 it measures 648 by 488 and sits at -4,-4.
MINMAXINFO default_minmax_info(DWORD style, DWORD ex_style, const gdi::Rect& parent_client) {
    gdi::Point frame = frame_size(style, ex_style);
    auto p = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    // WS_CAPTION is made of two bits, so the whole mask is compared; a plain border has one of
    // them and gets no caption height.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
    MINMAXINFO info{};
    info.ptMaxSize = p(parent_client.width() + 2 * frame.x, parent_client.height() + 2 * frame.y);
    info.ptMaxPosition = p(-frame.x, -frame.y);
    info.ptMinTrackSize = p(2 * frame.x + 5 * (GetSystemMetrics(SM_CYCAPTION) - 1), 2 * frame.y + caption);
    info.ptMaxTrackSize = info.ptMaxSize;
    return info;
}

// The handler edits the defaults in place. It is program code and may destroy the window, so
// callers look the window up again afterwards.
MINMAXINFO minmax_info(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return MINMAXINFO{};
    MINMAXINFO info = default_minmax_info(window->style, window->ex_style, parent_client_bounds(*window));
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

gdi::Point default_window_size() {
    return {GetSystemMetrics(SM_CXSCREEN) * 3 / 4, GetSystemMetrics(SM_CYSCREEN) * 3 / 4};
}

// With a step of 24 on a 640 by 480 screen, windows of 480 by 360 go to 0, 24 and so on up to 120.
// The next offset, 144, would reach 504, below the screen, so the cascade starts again at 0.
gdi::Point next_cascade_position() {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    gdi::Point size = default_window_size();
    int offset = g_cascade_index * step;
    if (offset + size.x > GetSystemMetrics(SM_CXSCREEN) || offset + size.y > GetSystemMetrics(SM_CYSCREEN)) {
        g_cascade_index = 0;
        offset = 0;
    }
    ++g_cascade_index;
    return {offset, offset};
}

// The handler changes the 16-bit copy in place; its answer is then cut to the window rectangle.
gdi::Rect calc_client_rect(HWND hwnd, const gdi::Rect& rect) {
    RECT r{static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top), static_cast<int16_t>(rect.right),
           static_cast<int16_t>(rect.bottom)};
    SendMessage(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
    gdi::Rect client = gdi::Rect::from_win16(r);
    // A client area never reaches outside the window, nor turns inside out.
    client = client.intersected(rect);
    // An empty intersection may have its right edge left of its left edge; this makes the width
    // and height zero instead of negative.
    if (client.is_empty()) client = {client.left, client.top, std::max(client.left, client.right),
                                     std::max(client.top, client.bottom)};
    return client;
}

// Commits the rectangle and style first and sends WM_MOVE and WM_SIZE after, so handlers see the
// new placement. A handler may destroy the window, hence the repeated find_window. The result is
// false if the window is lost during WM_NCCALCSIZE, but true if it goes later, when the change has
// been made.
bool set_window_rect(HWND hwnd, const gdi::Rect& rect, UINT flags, bool force_frame) {
    Window* window = find_window(hwnd);
    if (window == nullptr || is_desktop(*window)) return false;
    gdi::Rect old_rect = window->rect;
    gdi::Rect old_client = window->client;
    bool was_visible = window->visible();
    gdi::Rect target = old_rect;
    if ((flags & SWP_NOMOVE) == 0) target = target.translated(rect.left - old_rect.left, rect.top - old_rect.top);
    if ((flags & SWP_NOSIZE) == 0) {
        // Measured from the target's corner, so with SWP_NOMOVE the window grows from where it
        // stands. Negative sizes become zero.
        target.right = target.left + std::max(0, rect.width());
        target.bottom = target.top + std::max(0, rect.height());
    }
    bool rect_changed = target != old_rect;
    bool sized = target.width() != old_rect.width() || target.height() != old_rect.height();

    // Hidden, or moved without its pixels: what it shows now is not kept.
    const bool keep_pixels = (flags & SWP_NOCOPYBITS) == 0 && !force_frame;
    // The tracker brackets the change: it is built while the old rectangle and visible bit still
    // hold, and finished once the new ones are in place.
    ExposureTracker tracker(hwnd, keep_pixels && (flags & SWP_HIDEWINDOW) == 0);
    if (rect_changed || force_frame) {
        // A pure move slides the old client area along without asking the window.
        gdi::Rect client = force_frame || sized ? calc_client_rect(hwnd, target)
                                                : old_client.translated(target.left - old_rect.left,
                                                                        target.top - old_rect.top);
        window = find_window(hwnd);
        if (window == nullptr) return false;
        window->rect = target;
        window->client = client;
        // Icon and maximised rectangles must not overwrite the one that restoring goes back to.
        if (window->state == ShowState::Normal) window->normal_rect = target;
    }
    if ((flags & SWP_SHOWWINDOW) != 0) window->style |= WS_VISIBLE;
    if ((flags & SWP_HIDEWINDOW) != 0) window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    bool redraw = (flags & SWP_NOREDRAW) == 0;
    if (sized || force_frame) mark_frame_dirty(*window);
    tracker.finish(keep_pixels, redraw);

    window = find_window(hwnd);
    if (window == nullptr) return true;
    UINT redraw_flags = window->window_class != nullptr ? window->window_class->style : 0;
    bool width_changed = window->client.width() != old_client.width();
    bool height_changed = window->client.height() != old_client.height();
    // Only a change along the axis the class names repaints the whole client area: a wider window
    // with just CS_VREDRAW is not redrawn here.
    if (redraw && ((width_changed && (redraw_flags & CS_HREDRAW) != 0) ||
                   (height_changed && (redraw_flags & CS_VREDRAW) != 0))) {
        mark_frame_dirty(*window);
        invalidate_client_tree(*window, gdi::Region({0, 0, window->client.width(), window->client.height()}), true);
    }
    if (window->client.left != old_client.left || window->client.top != old_client.top) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(window->client.left, window->client.top));
    }
    window = find_window(hwnd);
    // A forced frame sends WM_SIZE even at an unchanged size, so the window still learns of a new
    // show state.
    if (window != nullptr && (width_changed || height_changed || force_frame)) {
        SendMessage(hwnd, WM_SIZE, size_type(*window), MAKELONG(window->client.width(), window->client.height()));
    }
    window = find_window(hwnd);
    if (window != nullptr && window->created && !window->destroying) {
        if (rect_changed) journal_window_move(*window);
        if (was_visible != window->visible()) journal_window_show(*window);
    }
    return true;
}

// Going from minimised straight to maximised leaves normal_rect alone, so a later restore still
// finds the original place.
void set_show_state(HWND hwnd, ShowState state) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->state == state) return;
    if (window->state == ShowState::Normal) window->normal_rect = window->rect;
    // Covers the old label, so it must run before the state and rectangle change; the call at the
    // end covers the new one.
    invalidate_icon_title(*window);
    gdi::Rect target = window->normal_rect;
    if (state == ShowState::Maximized) {
        MINMAXINFO info = minmax_info(hwnd);
        window = find_window(hwnd);
        if (window == nullptr) return;
        target = {info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                  info.ptMaxPosition.y + info.ptMaxSize.y};
    }
    // Set before set_window_rect, which would otherwise take the icon or maximised rectangle for
    // the normal one.
    window->state = state;
    window->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
    if (state == ShowState::Minimized) {
        window->style |= WS_MINIMIZE;
        target = free_icon_slot(*window);
        // The next minimise returns to this slot if no other icon has taken it.
        window->has_icon_position = true;
        window->icon_position = {target.left, target.top};
        move_focus_out_of(hwnd);
    } else if (state == ShowState::Maximized) {
        window->style |= WS_MAXIMIZE;
    }
    set_window_rect(hwnd, target, SWP_NOZORDER | SWP_NOACTIVATE, true);
    window = find_window(hwnd);
    if (window == nullptr) return;
    invalidate_icon_title(*window);
    if (window->visible()) journal_window_show(*window);
}

// The text is measured and given a small margin; without a DC the label is 72 by 18.
gdi::Rect icon_title_rect(const Window& window) {
    gdi::Rect icon = window_rect_on_screen(window);
    int width = kIconSlotWidth - 4;
    int height = 18;
    HDC hdc = gdi::create_dc(gdi::DcTarget{});
    if (hdc != 0) {
        DWORD extent = GetTextExtent(hdc, window.text.c_str(), static_cast<int16_t>(window.text.size()));
        width = LOWORD(extent) + 4;
        height = HIWORD(extent) + 2;
        gdi::delete_dc(hdc);
    }
    // Centred under the icon, but kept on the screen.
    gdi::Rect screen = screen_rect();
    // std::clamp needs its upper bound no lower than its lower one, hence the max; a label wider
    // than the screen starts at the left edge. An icon from 22 to 54 with an 80-pixel label would
    // start at -2 and is moved to 0.
    int left = std::clamp((icon.left + icon.right) / 2 - width / 2, screen.left, std::max(screen.left, screen.right - width));
    return {left, icon.bottom + 2, left + width, icon.bottom + 2 + height};
}

void reset_placement() { g_cascade_index = 0; }

}  // namespace user
