// What the EDIT class's files share: the state of a single-line edit and its
// view (measuring, scrolling, painting).
#pragma once

#include <string>
#include <vector>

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

// What is shown for the text (the password character in its place).
std::string shown_text(const EditState& state, const std::string& text);
// x of every character boundary of the shown text: offsets[i] is the width
// of the first i characters.
std::vector<int> boundary_offsets(HDC hdc, const std::string& shown);
// The width text may take (the client area less the margins).
int text_area_width(HWND hwnd);
// Scrolls as little as keeps the caret in view and no empty space after
// the text while it could be shown.
void scroll_to_caret(HWND hwnd, EditState& state);
// The character boundary nearest to client x.
int boundary_at(HWND hwnd, const EditState& state, int x);
void paint(HWND hwnd, const EditState& state);

}  // namespace dialog::edit
