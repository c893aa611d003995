// COMBOBOX: the drop-down list combo box and its messages. It keeps its
// items itself (CBS_SORT keeps them in alphabetical order, as lstrcmpi
// compares), shows the selected one in its field, and answers WM_GETTEXT
// with the selected item's text. Its window is only the field's height: the
// height it was made with also holds the dropped list (combo_view.cpp).
#include <algorithm>
#include <cstring>

#include "platform/api/kernel.h"
#include "platform/dialog/combo.h"
#include "platform/dialog/control_state.h"

namespace dialog::combo {

namespace {

// Holds one ComboState per combo box window. As a local static it is constructed on the first
// call. combo_proc adds an entry at WM_NCCREATE and erases it at WM_NCDESTROY.
ControlStates<ComboState>& combos() {
    static ControlStates<ComboState> states;
    return states;
}

// The low two style bits are one number (simple 1, drop-down 2, drop-down list 3), so they are
// compared as a whole, not tested bit by bit.
constexpr DWORD kKindMask = 0x0003;
constexpr DWORD kOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE;

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Gives the window the field's height (the place and width stay).
void fit_to_field(HWND hwnd, ComboState& state) {
    // Stored first, because field_height is given only the state.
    state.item_height = measure_item_height(hwnd, state);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // SWP_NOMOVE makes the zero position ignored. The rectangle is in screen coordinates, so only
    // its width is used.
    SetWindowPos(hwnd, 0, 0, 0, static_cast<int16_t>(rect.right - rect.left), static_cast<int16_t>(field_height(state)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The items changed: the field and a dropped list show it.
void refresh(HWND hwnd, ComboState& state) {
    if (state.dropped()) {
        scroll_into_view(state, -1);
        if (state.list_scroll != 0) {
            const int rows = visible_rows(state);
            // The range ends at the last useful first row: 10 items with 4 rows give 0 to 6. With
            // fewer items than rows it stays 0 to 0.
            SetScrollRange(state.list_scroll, SB_CTL, 0, static_cast<int16_t>(std::max(0, state.count() - rows)), TRUE);
        }
        redraw_list(state);
    }
    redraw_field(hwnd);
}

// A null pointer becomes an empty string, since the callers pass the result to strlen, lstrcmpi or
// a std::string, none of which can take null.
LPCSTR text_of(LPARAM lparam) {
    const auto text = reinterpret_cast<LPCSTR>(lparam);
    return text != nullptr ? text : "";
}

// `index` must lie in 0 to count(), and both callers see to that. The limit also keeps each index
// within the int16_t that the messages are read with.
LRESULT insert_item(HWND hwnd, ComboState& state, int index, LPCSTR text) {
    if (state.count() >= kMostItems) return CB_ERRSPACE;
    state.items.insert(state.items.begin() + index, ComboItem{text, 0});
    // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it 3. A
    // selection of -1 stays, as `index` is not negative.
    if (state.selected >= index) ++state.selected;
    if (state.hot >= index) ++state.hot;
    refresh(hwnd, state);
    return index;
}

// With CBS_SORT the scan stops at the first item that sorts behind the new text, so it relies on
// the items already being in order. Equal texts keep the order they were added in: "Pear" added to
// "apple", "pear" goes in at 2.
LRESULT add_item(HWND hwnd, ComboState& state, LPCSTR text) {
    int index = state.count();
    if (style_of(hwnd) & CBS_SORT) {
        index = 0;
        // After every item that does not sort behind it.
        const auto goes_after = [&](int i) {
            return lstrcmpi(state.items[static_cast<std::size_t>(i)].text.c_str(), text) <= 0;
        };
        while (index < state.count() && goes_after(index)) ++index;
    }
    return insert_item(hwnd, state, index, text);
}

// Answers with the number of items left. Deleting the selected item leaves no selection; deleting
// one before it moves the index down, so 3 becomes 2.
LRESULT delete_item(HWND hwnd, ComboState& state, int index) {
    if (index < 0 || index >= state.count()) return CB_ERR;
    state.items.erase(state.items.begin() + index);
    if (state.selected == index) {
        state.selected = -1;
    } else if (state.selected > index) {
        --state.selected;
    }
    if (state.hot >= state.count()) state.hot = state.count() - 1;
    refresh(hwnd, state);
    return state.count();
}

// The first item after `after` (-1: from the start) whose text starts with
// `prefix` regardless of case, wrapping around; `exact` wants the whole text.
int find_item(const ComboState& state, int after, LPCSTR prefix, bool exact) {
    const std::size_t length = std::strlen(prefix);
    const int count = state.count();
    // An index outside the list counts as -1, so the search starts at the top.
    if (after < -1 || after >= count) after = -1;
    for (int step = 1; step <= count; ++step) {
        // With 5 items and `after` 3 the order is 4, 0, 1, 2, 3: the starting item is tried last.
        // An empty list never enters the loop, so there is no division by zero.
        const int item = (after + step) % count;
        const std::string& text = state.items[static_cast<std::size_t>(item)].text;
        // The length test comes first so that the loop below stays inside `text`.
        if (text.size() < length || (exact && text.size() != length)) continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i) same = same_letter(text[i], prefix[i]);
        if (same) return item;
    }
    return CB_ERR;
}

// The index is read as a signed 16-bit number, so 0xFFFF is -1 and is refused.
bool valid(const ComboState& state, WPARAM index) {
    const auto i = static_cast<int16_t>(index);
    return i >= 0 && i < state.count();
}

// Makes no range check: call it only after valid() has accepted the index.
const ComboItem& item_at(const ComboState& state, WPARAM index) {
    return state.items[static_cast<std::size_t>(static_cast<int16_t>(index))];
}

// `size` counts the closing zero, the result does not: "Courier" into 5 bytes gives "Cour" and
// returns 4.
LRESULT copy_text(const std::string& text, LPSTR buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return static_cast<LRESULT>(length);
}

const std::string& selected_text(const ComboState& state) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return state.selected >= 0 ? state.items[static_cast<std::size_t>(state.selected)].text : kNone;
}

LRESULT on_combo_message(HWND hwnd, ComboState& state, WORD message, WPARAM wparam, LPARAM lparam) {
    const auto index = static_cast<int16_t>(wparam);
    switch (message) {
    case CB_ADDSTRING:
        return add_item(hwnd, state, text_of(lparam));
    case CB_INSERTSTRING:
        // Both -1 and count() append. The position is taken as given, even with CBS_SORT.
        if (index < -1 || index > state.count()) return CB_ERR;
        return insert_item(hwnd, state, index == -1 ? state.count() : index, text_of(lparam));
    case CB_DELETESTRING:
        return delete_item(hwnd, state, index);
    case CB_RESETCONTENT:
        state.items.clear();
        // Must be reset along with the items: selected_text indexes them by `selected` without
        // checking the upper end.
        state.selected = state.hot = -1;
        state.top = 0;
        refresh(hwnd, state);
        return CB_OKAY;
    case CB_GETCOUNT:
        return state.count();
    case CB_GETCURSEL:
        return state.selected;
    case CB_SETCURSEL:
        // An index that is not valid, -1 included, clears the selection, and the answer is then
        // CB_ERR.
        select_item(hwnd, valid(state, wparam) ? index : -1, false);
        if (ComboState* again = state_of(hwnd); again != nullptr && again->dropped()) {
            again->hot = again->selected;
            scroll_into_view(*again, again->selected);
            redraw_list(*again);
        }
        return valid(state, wparam) ? index : CB_ERR;
    case CB_GETLBTEXT: {
        // The buffer must hold CB_GETLBTEXTLEN characters and the zero.
        if (!valid(state, wparam) || lparam == 0) return CB_ERR;
        const std::string& text = item_at(state, wparam).text;
        return copy_text(text, reinterpret_cast<LPSTR>(lparam), text.size() + 1);
    }
    case CB_GETLBTEXTLEN:
        return valid(state, wparam) ? static_cast<LRESULT>(item_at(state, wparam).text.size()) : CB_ERR;
    case CB_FINDSTRING:
        return state.count() > 0 ? find_item(state, index, text_of(lparam), false) : CB_ERR;
    case CB_SELECTSTRING: {
        const int found = state.count() > 0 ? find_item(state, index, text_of(lparam), false) : CB_ERR;
        // A prefix is enough to select an item; when none matches, the selection stays as it was.
        if (found != CB_ERR) select_item(hwnd, found, false);
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wparam != 0) {
            drop_down(hwnd);
        } else {
            close_up(hwnd);
        }
        return TRUE;
    case CB_GETITEMDATA:
        return valid(state, wparam) ? static_cast<LRESULT>(item_at(state, wparam).data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid(state, wparam)) return CB_ERR;
        state.items[static_cast<std::size_t>(index)].data = static_cast<DWORD>(lparam);
        return CB_OKAY;
    case CB_GETDROPPEDSTATE:
        return state.dropped();
    }
    return CB_ERR;  // the edit-field messages: a drop-down list has no edit field
}

}  // namespace

ComboState* state_of(HWND hwnd) { return combos().find(hwnd); }

}  // namespace dialog::combo

namespace dialog {

LRESULT combo_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    using namespace combo;
    if (message == WM_NCCREATE) {
        // Created before DefWindowProc runs, so that WM_CREATE finds the state.
        combos().create(hwnd);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        combos().erase(hwnd);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    ComboState* state = state_of(hwnd);
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY have no state and get the
    // default handling.
    if (state == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    bool handled = false;
    // Input goes first; the switch below sees only what on_input leaves unhandled.
    const LRESULT answer = on_input(hwnd, *state, message, wparam, lparam, handled);
    if (handled) return answer;
    switch (message) {
    case WM_CREATE: {
        // Only the drop-down list is built; the other kinds need an edit field.
        const DWORD style = style_of(hwnd);
        // Returning -1 from WM_CREATE makes the window's creation fail.
        if ((style & kKindMask) != CBS_DROPDOWNLIST || (style & kOwnerDrawn)) return -1;
        // Must be saved before fit_to_field shrinks the window, which loses the room meant for the
        // list.
        state->created_height = reinterpret_cast<const CREATESTRUCT*>(lparam)->cy;
        fit_to_field(hwnd, *state);
        return 0;
    }
    case WM_DESTROY:
        // The list is a window of its own, and its handle is in the state, so it has to go before
        // WM_NCDESTROY erases that.
        close_up(hwnd);
        return 0;
    case WM_PAINT:
        paint_field(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole field
    case WM_SETFONT:
        state->font = static_cast<HFONT>(wparam);
        // Closed before fit_to_field changes the item height, so that no list is open across the
        // change.
        close_up(hwnd);
        fit_to_field(hwnd, *state);
        if (lparam != 0) redraw_field(hwnd);
        return 0;
    case WM_GETFONT:
        return state->font;
    case WM_ENABLE:
        redraw_field(hwnd);
        return 0;
    case WM_GETTEXT:
        return copy_text(selected_text(*state), reinterpret_cast<LPSTR>(lparam), wparam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(selected_text(*state).size());
    case WM_SETTEXT: {
        // A drop-down list shows only its items: the text selects the item that has it.
        const int found = state->count() > 0 ? find_item(*state, -1, text_of(lparam), true) : CB_ERR;
        // Without an item of exactly this text, letter case aside, the selection is left alone.
        if (found == CB_ERR) return CB_ERR;
        select_item(hwnd, found, false);
        return TRUE;
    }
    default:
        // The combo box messages start at WM_USER. One in this range without a case of its own is
        // answered with CB_ERR and does not reach DefWindowProc.
        if (message >= WM_USER && message <= CB_GETDROPPEDSTATE) {
            return on_combo_message(hwnd, *state, message, wparam, lparam);
        }
        break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
