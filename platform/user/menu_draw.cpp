// Menu bar and popup drawing: entries in the menu colours, the highlighted
// one in the highlight colours, inactive ones grey, mnemonics underlined.
#include "platform/user/menu_draw.h"

#include "platform/user/dc_registry.h"
#include "platform/user/draw_helpers.h"
#include "platform/user/frame_layout.h"

namespace user {
namespace {

// Paints menus from the stored entries and the rectangles of the layout code, so what is drawn
// matches what the mouse hits. The bar and popup painters take a DC from their caller and share
// the colour and check mark helpers; redraw_menu_bar gets a frame DC itself and passes it to the
// bar painter. The highlight is read from the menu object, so a caller changes it there first and
// then draws.
int text_height(HDC hdc) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return tm.tmHeight;
}

int char_width(HDC hdc) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return tm.tmAveCharWidth;
}

// Grey takes precedence over the highlight text colour. An entry with MF_DISABLED but not
// MF_GRAYED keeps the normal colours.
COLORREF text_colour(const MenuEntry& entry, bool highlighted) {
    if (entry.is_inactive() && (entry.flags & MF_GRAYED) != 0) return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

void draw_check_mark(HDC hdc, int x, int cy, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // A tick: a short stroke down-right, then a long stroke up-right.
    for (int i = 0; i < 7; ++i) {
        // For i from 0 to 6 the offsets from cy are 0, 1, 2, 3, 2, 1, 0, so the strokes meet at
        // the lowest point in the fourth column. Each column is one pixel wide and two high.
        int y = i < 3 ? cy + i : cy + 4 - (i - 2);
        RECT r{static_cast<int16_t>(x + i), static_cast<int16_t>(y - 1), static_cast<int16_t>(x + i + 1),
               static_cast<int16_t>(y + 1)};
        FillRect(hdc, &r, brush);
    }
    DeleteObject(brush);
}

}  // namespace

void draw_menu_bar(HDC hdc, HMENU hmenu, const gdi::Rect& bar) {
    Menu* menu = find_menu(hmenu);
    if (menu == nullptr || bar.is_empty()) return;
    fill_rect(hdc, bar, COLOR_MENU);
    // The line lies just below `bar`, at y = bar.bottom, so the caller's DC must have room for one
    // more row there.
    fill_rect(hdc, {bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOR_WINDOWFRAME);
    std::vector<gdi::Rect> rects = menu_bar_item_rects(hmenu, bar.width());
    int height = text_height(hdc);
    int pad = char_width(hdc);
    for (std::size_t i = 0; i < rects.size() && i < menu->entries.size(); ++i) {
        const MenuEntry& entry = menu->entries[i];
        // The layout is relative to the bar's corner, so it is moved to where the bar sits in the
        // DC.
        gdi::Rect rect = rects[i].translated(bar.left, bar.top);
        bool highlighted = static_cast<int>(i) == menu->highlighted;
        if (highlighted) fill_rect(hdc, rect, COLOR_HIGHLIGHT);
        std::string label = split_menu_text(entry.text).label;
        // The layout made each entry two character widths wider than its label; one of them goes
        // to the left here.
        draw_mnemonic_text(hdc, rect.left + pad, rect.top + (rect.height() - height) / 2, label.c_str(),
                           static_cast<int>(label.size()), text_colour(entry, highlighted));
    }
}

void draw_popup_menu(HDC hdc, HMENU hmenu, const PopupLayout& layout) {
    Menu* menu = find_menu(hmenu);
    if (menu == nullptr) return;
    fill_rect(hdc, {0, 0, layout.width, layout.height}, COLOR_MENU);
    int height = text_height(hdc);
    for (std::size_t i = 0; i < layout.items.size() && i < menu->entries.size(); ++i) {
        const MenuEntry& entry = menu->entries[i];
        const gdi::Rect& rect = layout.items[i];
        if (entry.is_separator()) {
            // A separator from y = 40 to 48 gets a one-pixel line at y = 44. It skips the
            // highlight and text steps.
            int y = (rect.top + rect.bottom) / 2;
            fill_rect(hdc, {rect.left, y, rect.right, y + 1}, COLOR_MENUTEXT);
            continue;
        }
        bool highlighted = static_cast<int>(i) == menu->highlighted;
        if (highlighted) fill_rect(hdc, rect, COLOR_HIGHLIGHT);
        COLORREF colour = text_colour(entry, highlighted);
        int y = rect.top + (rect.height() - height) / 2;
        // The tick covers x = 3 to 9, in the margin the layout keeps free left of the labels.
        if ((entry.flags & MF_CHECKED) != 0) draw_check_mark(hdc, 3, (rect.top + rect.bottom) / 2, colour);
        SplitText text = split_menu_text(entry.text);
        draw_mnemonic_text(hdc, layout.label_x, y, text.label.c_str(), static_cast<int>(text.label.size()), colour);
        if (!text.key.empty()) {
            int key_width = mnemonic_text_width(hdc, text.key.c_str(), static_cast<int>(text.key.size()));
            // A right-aligned key ends at key_right: with key_right 140 and a key 30 wide it
            // starts at 110. A tabbed key starts at the shared key_x.
            int x = text.right_aligned ? layout.key_right - key_width : layout.key_x;
            draw_mnemonic_text(hdc, x, y, text.key.c_str(), static_cast<int>(text.key.size()), colour);
        }
        if (entry.is_popup()) {
            draw_arrow(hdc, layout.width - 6, (rect.top + rect.bottom) / 2, 4, ArrowDirection::Right, colour);
        }
    }
}

void redraw_menu_bar(HWND hwnd) {
    Window* window = find_window(hwnd);
    // A hidden window has nothing to redraw, and without a menu there is no bar.
    if (window == nullptr || window->menu == 0 || !is_shown(*window)) return;
    FrameLayout layout = frame_layout(*window);
    ScopedWindowDc dc(hwnd, DcKind::Frame);
    if (dc.get() != 0) draw_menu_bar(dc.get(), window->menu, layout.menu_bar);
}

}  // namespace user
