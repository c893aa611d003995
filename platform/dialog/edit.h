// What the EDIT class's files share: the state of a single-line edit and its
// view (measuring, scrolling, painting).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dialog/controls.h"

namespace dialog::edit {

// The most characters an edit takes: the default, and the largest limit.
inline constexpr int kDefaultLimit = 30000;
inline constexpr int kLargestLimit = 32766;
inline constexpr char kDefaultPasswordChar = '*';
// Pixels left free at the left and right of the text.
inline constexpr int kTextMargin = 2;

struct EditState {
    std::string text;         // Windows-1252
    int anchor = 0;           // where the selection started
    int caret = 0;            // the selection's moving end, where the caret is
    int scroll = 0;           // pixels of the text scrolled out at the left
    int limit = kDefaultLimit;
    bool modified = false;
    bool focus = false;
    bool mouse_down = false;  // selecting with the mouse (captured)
    char password = 0;        // shown for every character when nonzero
    HFONT font = 0;           // 0: the System font

    // One level of undo: what the text was before the last change.
    bool can_undo = false;
    std::string undo_text;
    int undo_anchor = 0;
    int undo_caret = 0;

    int sel_start() const { return anchor < caret ? anchor : caret; }
    int sel_end() const { return anchor < caret ? caret : anchor; }
    int length() const { return static_cast<int>(text.size()); }
};

// The state of an edit window; nullptr before WM_NCCREATE and after
// WM_NCDESTROY (or for a window of another class).
EditState* state_of(HWND hwnd);

// A DC of the edit's client area with its font selected, for measuring.
class EditDc {
public:
    EditDc(HWND hwnd, const EditState& state);
    ~EditDc();
    EditDc(const EditDc&) = delete;
    EditDc& operator=(const EditDc&) = delete;
    HDC get() const { return m_hdc; }

private:
    HWND m_hwnd;
    HDC m_hdc;
    HGDIOBJ m_old_font = 0;
};

// What is shown for a text: its own characters, or the password character
// in place of each.
struct ShownText {
    std::string_view text;
    char password = 0;  // 0: the text itself

    std::size_t size() const { return text.size(); }
    bool empty() const { return text.empty(); }
    char operator[](std::size_t i) const { return password != 0 ? password : text[i]; }
};
ShownText shown_text(const EditState& state, std::string_view text);
// The widths of the first counts[k] characters of the shown text, for each
// k, in one walk. Text widths add up character by character (GDI draws by
// advances), so one measurement per character gives every boundary.
template <std::size_t N>
std::array<int, N> boundary_offsets(HDC hdc, const ShownText& shown, const std::array<int, N>& counts);
// The width of the whole shown text.
int shown_width(HDC hdc, const ShownText& shown);
// The width text may take (the client area less the margins).
int text_area_width(HWND hwnd);
// Scrolls as little as keeps the caret in view and no empty space after
// the text while it could be shown.
void scroll_to_caret(HWND hwnd, EditState& state);
// The character boundary nearest to client x.
int boundary_at(HWND hwnd, const EditState& state, int x);
void paint(HWND hwnd, const EditState& state);

// The advance of one shown character.
int character_width(HDC hdc, char c);

template <std::size_t N>
std::array<int, N> boundary_offsets(HDC hdc, const ShownText& shown, const std::array<int, N>& counts) {
    std::array<int, N> offsets{};
    int last = 0;
    for (int count : counts) last = std::max(last, count);
    const int n = std::min(last, static_cast<int>(shown.size()));
    int width = 0;
    for (int i = 0; i <= n; ++i) {
        for (std::size_t k = 0; k < N; ++k) {
            if (std::min(counts[k], n) == i) offsets[k] = width;
        }
        if (i < n) width += character_width(hdc, shown[static_cast<std::size_t>(i)]);
    }
    return offsets;
}

}  // namespace dialog::edit
