// Menu measurement on a DC that draws nowhere (it only carries the font).
#include "platform/user/menu_layout.h"

#include <algorithm>

#include "platform/gdi/dc_seam.h"

namespace user {
namespace {

// Turns a menu's entries into rectangles: wrapped rows for the bar, a vertical stack for a popup.
// Bar widths are cached in the entries, so the bar needs a MeasuringDc just when one is missing,
// while popup_layout measures afresh on each call. Rectangles are pushed in entry order, so the
// index item_at returns is also the entry's index in its menu.
class MeasuringDc {
public:
    MeasuringDc() : m_hdc(gdi::create_dc(gdi::DcTarget{})) {
        if (m_hdc != 0) GetTextMetrics(m_hdc, &m_metrics);
    }
    ~MeasuringDc() {
        if (m_hdc != 0) gdi::delete_dc(m_hdc);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    int width_of(const std::string& text) const {
        if (m_hdc == 0 || text.empty()) return 0;
        return LOWORD(gdi::mnemonic_text_extent(m_hdc, text.c_str(), static_cast<int16_t>(text.size())));
    }
    bool ok() const { return m_hdc != 0; }
    // Without a DC the metrics stay zero; the floor of 1 keeps margins and heights positive.
    int char_width() const { return std::max<int>(m_metrics.tmAveCharWidth, 1); }
    int line_height() const { return std::max<int>(m_metrics.tmHeight, 1); }

private:
    HDC m_hdc;
    TEXTMETRIC m_metrics{};
};

constexpr int kSeparatorHeight = 8;

}  // namespace

std::vector<gdi::Rect> menu_bar_item_rects(HMENU hmenu, int width) {
    std::vector<gdi::Rect> rects;
    Menu* menu = find_menu(hmenu);
    if (menu == nullptr) return rects;
    if (std::any_of(menu->entries.begin(), menu->entries.end(), [](const MenuEntry& e) { return e.bar_width < 0; })) {
        MeasuringDc dc;
        // Leaves the widths at -1, so a later call measures again.
        if (!dc.ok()) return rects;
        for (const MenuEntry& entry : menu->entries) {
            // One average character of padding on each side is cached too: a label 40 wide with
            // 7-wide characters gives 54.
            if (entry.bar_width < 0) entry.bar_width = dc.width_of(split_menu_text(entry.text).label) + 2 * dc.char_width();
        }
    }
    int row_height = GetSystemMetrics(SM_CYMENU);
    int x = 0;
    int row = 0;
    for (const MenuEntry& entry : menu->entries) {
        int item_width = entry.bar_width;
        bool forced_break = (entry.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        // The x > 0 test keeps an entry wider than the bar from leaving an empty row before it. At
        // width 100, entries of 60, 30 and 20 put the third on row 1, since it would end at 110.
        if (x > 0 && (forced_break || x + item_width > width)) {
            ++row;
            x = 0;
        }
        rects.push_back({x, row * row_height, x + item_width, row * row_height + row_height - 1});
        x += item_width;
    }
    return rects;
}

int menu_bar_rows(HMENU hmenu, int width) {
    std::vector<gdi::Rect> rects = menu_bar_item_rects(hmenu, width);
    if (rects.empty()) return 1;
    // Each top is a multiple of the row height, so the last one gives the count: 40 / 20 + 1 = 3
    // rows.
    return rects.back().top / GetSystemMetrics(SM_CYMENU) + 1;
}

PopupLayout popup_layout(HMENU hmenu) {
    PopupLayout layout;
    Menu* menu = find_menu(hmenu);
    if (menu == nullptr) return layout;
    MeasuringDc dc;
    int margin = 2 * dc.char_width();  // room for a check mark on the left
    int item_height = dc.line_height() + 2;
    int label_width = 0;
    int tab_key_width = 0;
    int right_key_width = 0;
    for (const MenuEntry& entry : menu->entries) {
        if (entry.is_separator()) continue;
        SplitText text = split_menu_text(entry.text);
        label_width = std::max(label_width, dc.width_of(text.label));
        int key = dc.width_of(text.key);
        if (text.right_aligned) {
            right_key_width = std::max(right_key_width, key);
        } else {
            tab_key_width = std::max(tab_key_width, key);
        }
    }
    int gap = 3 * dc.char_width();
    layout.label_x = margin;
    layout.key_x = margin + label_width + gap;
    int keys = std::max(tab_key_width, right_key_width);
    // The gap counts only when some entry has a key name. Margin 14, label 50, gap 21 and keys 30
    // make 129, with key_x at 85 and key_right at 115.
    layout.width = margin + label_width + (keys > 0 ? gap + keys : 0) + margin;
    layout.key_right = layout.width - margin;
    int y = 0;
    for (const MenuEntry& entry : menu->entries) {
        int height = entry.is_separator() ? kSeparatorHeight : item_height;
        layout.items.push_back({0, y, layout.width, y + height});
        y += height;
    }
    layout.height = y;
    return layout;
}

int item_at(const std::vector<gdi::Rect>& rects, gdi::Point point) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point.x, point.y)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace user
