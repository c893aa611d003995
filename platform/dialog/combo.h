// What the COMBOBOX class's files share: the state of a drop-down list combo
// box, its items, and the dropped list (a popup window of the class
// "ComboLBox" that shows the combo box's items while it is dropped).
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/controls.h"

namespace dialog::combo {

inline constexpr const char* kListClassName = "ComboLBox";
inline constexpr int kMostItems = 32767;

struct ComboItem {
    std::string text;  // Windows-1252
    DWORD data = 0;
};

struct ComboState {
    std::vector<ComboItem> items;
    int selected = -1;       // the item shown in the field; -1 for none
    int item_height = 0;     // the font's height
    int created_height = 0;  // the height it was made with: the field and the dropped list
    HFONT font = 0;          // 0: the System font
    bool focus = false;

    // While the list is dropped.
    HWND list = 0;           // the popup window
    HWND list_scroll = 0;    // its scroll bar, when the items do not all fit
    int top = 0;             // the first item shown
    int hot = -1;            // the highlighted item
    bool tracking = false;   // the left button is held since a press on the combo box or the list
    bool button_held = false;  // ... and the press was on the field, which shows its button pressed

    int count() const { return static_cast<int>(items.size()); }
    bool dropped() const { return list != 0; }
};

ComboState* state_of(HWND hwnd);

// Sizes (combo_view.cpp).
int field_height(const ComboState& state);
int button_width(HWND hwnd);
// The item height of the combo box's font.
int measure_item_height(HWND hwnd, const ComboState& state);
// How many items the dropped list shows at once.
int visible_rows(const ComboState& state);

// Drawing (combo_view.cpp).
void paint_field(HWND hwnd, const ComboState& state);
void redraw_field(HWND hwnd);
void redraw_list(const ComboState& state);

// The dropped list (combo_view.cpp): shows the popup under the field (above
// it when there is no room below) and captures the mouse for the combo box;
// close_up destroys it again.
void drop_down(HWND hwnd);
void close_up(HWND hwnd);
// Scrolls the dropped list so that `item` shows.
void scroll_into_view(ComboState& state, int item);
// The item of the dropped list under a point of the list's client area;
// -1 outside the items.
int item_at_list_point(const ComboState& state, POINT point);

// Input (combo_input.cpp).
LRESULT on_input(HWND hwnd, ComboState& state, WORD message, WPARAM wparam, LPARAM lparam, bool& handled);
// Makes `item` the selection; CBN_SELCHANGE when `notify` and it changed.
void select_item(HWND hwnd, int item, bool notify);

}  // namespace dialog::combo
