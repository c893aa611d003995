// EDIT: the single-line edit control. It keeps its own text (WM_SETTEXT and
// WM_GETTEXT reach it, not the window's title), takes typed characters,
// Backspace and Delete, moves the caret with Left/Right/Home/End (Shift
// extends the selection), selects with the mouse, and tells its parent
// EN_SETFOCUS, EN_KILLFOCUS, EN_UPDATE/EN_CHANGE around every change and
// EN_MAXTEXT when it refuses text. Without ES_AUTOHSCROLL it takes no more
// than its width shows, as in Windows 3.0.
#include <algorithm>
#include <cstring>

#include "platform/dialog/control_state.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/edit.h"

namespace dialog::edit {

namespace {

// edit_proc adds a window's state at WM_NCCREATE and erases it at WM_NCDESTROY, so a null from
// state_of tells the code here that the edit is gone.
ControlStates<EditState>& edits() {
    static ControlStates<EditState> states;
    return states;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// No erase is asked for because paint fills the whole client area. UpdateWindow paints at once, so
// a caller that notifies the parent next does so with the new look already on the screen.
void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// The text as the style would have it typed.
std::string converted(HWND hwnd, std::string text) {
    const DWORD style = style_of(hwnd);
    for (char& c : text) {
        if (style & ES_UPPERCASE) c = upper_1252(c);
        if (style & ES_LOWERCASE) c = lower_1252(c);
    }
    return text;
}

// Must run before the text, anchor or caret changes, since it copies them as they stand. Each call
// overwrites the copy before it.
void remember_for_undo(EditState& state) {
    state.can_undo = true;
    state.undo_text = state.text;
    state.undo_anchor = state.anchor;
    state.undo_caret = state.caret;
}

// Shows a change of the text the way Windows announces it: EN_UPDATE before
// it is shown, EN_CHANGE after. The parent may destroy the edit meanwhile.
void show_text_change(HWND hwnd) {
    if (EditState* state = state_of(hwnd)) scroll_to_caret(hwnd, *state);
    notify_parent(hwnd, EN_UPDATE);
    if (state_of(hwnd) == nullptr) return;
    redraw(hwnd);
    notify_parent(hwnd, EN_CHANGE);
}

// The longest start of `insert` that may replace the selection: within the
// limit and, without ES_AUTOHSCROLL, within the width.
std::size_t fitting_length(HWND hwnd, const EditState& state, const std::string& insert) {
    // Selected characters count as room because the insert replaces them: with a limit of 10, a
    // text of 8 and 3 selected, 5 are kept and 5 may come in. The text can already be longer than
    // the limit, through WM_SETTEXT or a later EM_LIMITTEXT; room is then 0 instead of negative.
    const int kept = state.length() - (state.sel_end() - state.sel_start());
    const auto room = static_cast<std::size_t>(std::max(0, state.limit - kept));
    std::size_t length = std::min(insert.size(), room);
    if (style_of(hwnd) & ES_AUTOHSCROLL) return length;
    const EditDc dc(hwnd, state);
    if (dc.get() == 0) return 0;
    const int width = text_area_width(hwnd);
    const std::string_view text = state.text;
    const std::string_view before = text.substr(0, static_cast<std::size_t>(state.sel_start()));
    const std::string_view after = text.substr(static_cast<std::size_t>(state.sel_end()));
    const int fixed = shown_width(dc.get(), shown_text(state, before)) + shown_width(dc.get(), shown_text(state, after));
    // The longest start of the insert whose width still fits.
    const ShownText inserted = shown_text(state, std::string_view(insert).substr(0, length));
    // The text outside the selection takes its width first. With a width of 60, 40 of it fixed and
    // characters of 8 pixels, used goes to 48, 56 and 64, so two characters fit.
    int used = fixed;
    std::size_t fits = 0;
    while (fits < length) {
        used += character_width(dc.get(), inserted[fits]);
        if (used > width) break;
        ++fits;
    }
    return fits;
}

// Replaces the selection with as much of `insert` as fits; EN_MAXTEXT when
// some had to be left out. True when the text changed.
bool replace_selection(HWND hwnd, EditState& state, const std::string& insert) {
    const std::size_t length = fitting_length(hwnd, state, insert);
    const bool refused = length < insert.size();
    // An empty insert over a selection is still a change, as it deletes the selection. With
    // nothing selected and nothing that fits, the text and the undo copy stay as they were.
    const bool changes = length > 0 || state.sel_start() < state.sel_end();
    if (changes) {
        remember_for_undo(state);
        const int start = state.sel_start();
        state.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(state.sel_end() - start),
                           insert, 0, length);
        state.anchor = state.caret = start + static_cast<int>(length);
        state.modified = true;
    }
    if (refused) notify_parent(hwnd, EN_MAXTEXT);
    // The parent may destroy the edit while it handles EN_MAXTEXT, which would leave the state
    // reference dangling. The fresh lookup makes the callers announce a change only for an edit
    // that still exists.
    return changes && state_of(hwnd) != nullptr;
}

// Needs 0 <= start <= end <= length, which the callers establish. It neither redraws nor notifies;
// they call show_text_change afterwards.
void delete_range(EditState& state, int start, int end) {
    remember_for_undo(state);
    state.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    state.anchor = state.caret = start;
    state.modified = true;
}

void on_char(HWND hwnd, EditState& state, WPARAM wparam) {
    const auto c = static_cast<unsigned char>(wparam & 0xFF);
    if (c == VK_BACK) {
        // Backspace removes the whole selection, or else the character before the caret. At the
        // start of the text it returns early, so the undo copy is kept and the parent hears
        // nothing.
        if (state.sel_start() < state.sel_end()) {
            delete_range(state, state.sel_start(), state.sel_end());
        } else if (state.caret > 0) {
            delete_range(state, state.caret - 1, state.caret);
        } else {
            return;
        }
        show_text_change(hwnd);
        return;
    }
    if (c < ' ' || c == 0x7F) return;  // Return, Escape, Tab and control characters are not text
    // The case is converted before the fit is measured, because the two cases of a letter can
    // differ in width.
    if (replace_selection(hwnd, state, converted(hwnd, std::string(1, static_cast<char>(c))))) show_text_change(hwnd);
}

// The clamp lets callers pass caret - 1 or caret + 1 without checking the ends of the text.
// Without extend the anchor follows the caret and the selection is cleared; with it the anchor
// stays.
void move_caret(HWND hwnd, EditState& state, int caret, bool extend) {
    state.caret = std::clamp(caret, 0, state.length());
    if (!extend) state.anchor = state.caret;
    scroll_to_caret(hwnd, state);
    redraw(hwnd);
}

bool on_key_down(HWND hwnd, EditState& state, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Without Shift a selection collapses to the side the arrow points to.
    const bool selected = state.sel_start() < state.sel_end();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        // With the selection from 2 to 5, Left goes to 2 and Right to 5, wherever the caret was.
        // With Shift the caret moves one character from its own place.
        move_caret(hwnd, state, selected && !shift ? state.sel_start() : state.caret - 1, shift);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        move_caret(hwnd, state, selected && !shift ? state.sel_end() : state.caret + 1, shift);
        return true;
    case VK_HOME:
        move_caret(hwnd, state, 0, shift);
        return true;
    case VK_END:
        move_caret(hwnd, state, state.length(), shift);
        return true;
    case VK_DELETE:
        if (selected) {
            delete_range(state, state.sel_start(), state.sel_end());
        } else if (state.caret < state.length()) {
            delete_range(state, state.caret, state.caret + 1);
        } else {
            // Nothing to delete at the end of the text, but the key still counts as handled and
            // does not go on to DefWindowProc.
            return true;
        }
        show_text_change(hwnd);
        return true;
    }
    return false;
}

void on_button_down(HWND hwnd, LPARAM lparam) {
    // The focus comes first, and the state is looked up only afterwards: changing the focus
    // notifies parents, which may destroy the edit or move the focus on. The mouse is captured
    // only if the edit did get the focus.
    set_dialog_focus(GetParent(hwnd), hwnd);
    EditState* state = state_of(hwnd);
    if (state == nullptr || GetFocus() != hwnd) return;
    SetCapture(hwnd);
    state->mouse_down = true;
    move_caret(hwnd, *state, boundary_at(hwnd, *state, MAKEPOINT(lparam).x), GetKeyState(VK_SHIFT) < 0);
}

void set_focus(HWND hwnd, EditState& state, bool focus) {
    // Set before the redraw, because paint draws the caret, and without ES_NOHIDESEL the
    // highlight, only while this flag is on. The parent is notified last, as it may destroy the
    // edit.
    state.focus = focus;
    // Losing the focus ends a mouse selection; otherwise later mouse moves would go on extending
    // it.
    if (!focus && state.mouse_down) {
        state.mouse_down = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    redraw(hwnd);
    notify_parent(hwnd, focus ? EN_SETFOCUS : EN_KILLFOCUS);
}

// The low word is the anchor and the high word the caret, both signed and cut to the text's
// length. 0 and -1 select everything with the caret at the end; a negative start clears the
// selection at the present caret.
void set_selection(HWND hwnd, EditState& state, LPARAM lparam) {
    const auto start = static_cast<int16_t>(LOWORD(lparam));
    const auto end = static_cast<int16_t>(HIWORD(lparam));
    const int length = state.length();
    if (start < 0) {
        state.anchor = state.caret;
    } else {
        state.anchor = std::min<int>(start, length);
        state.caret = end < 0 ? length : std::min<int>(end, length);
    }
    scroll_to_caret(hwnd, state);
    redraw(hwnd);
}

// The size includes the terminating zero: "Windows" into 5 bytes gives "Wind" and the zero, and 4
// is returned.
LRESULT copy_text(const std::string& text, LPSTR buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return static_cast<LRESULT>(length);
}

// The limit, the width and the case styles are not applied here. The selection and scroll return
// to the start because the old positions could lie past the end of the new text.
void set_text(HWND hwnd, EditState& state, LPCSTR text) {
    state.text = text != nullptr ? text : "";
    state.anchor = state.caret = 0;
    state.scroll = 0;
    state.modified = false;
    state.can_undo = false;
    show_text_change(hwnd);
}

// Swapping keeps the undone text as the new copy, and can_undo stays set, so a second EM_UNDO
// brings the change back.
void undo(HWND hwnd, EditState& state) {
    std::swap(state.text, state.undo_text);
    std::swap(state.anchor, state.undo_anchor);
    std::swap(state.caret, state.undo_caret);
    state.anchor = std::min(state.anchor, state.length());
    state.caret = std::min(state.caret, state.length());
    state.modified = true;
    show_text_change(hwnd);
}

// The edit messages (EM_*): a single line, so line 0 is the whole text.
LRESULT on_edit_message(HWND hwnd, EditState& state, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case EM_GETSEL:
        return MAKELONG(state.sel_start(), state.sel_end());
    case EM_SETSEL:
        set_selection(hwnd, state, lparam);
        return 0;
    case EM_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lparam);
        if (rect == nullptr) return 0;
        GetClientRect(hwnd, rect);
        InflateRect(rect, -kTextMargin, 0);
        return 0;
    }
    case EM_GETMODIFY:
        return state.modified;
    case EM_SETMODIFY:
        state.modified = wparam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
        return 0;
    // With 10 characters, 3 of them selected, -1 gives 7 and any other index gives 10.
    case EM_LINELENGTH:
        // -1: the characters of the selection's line that are not selected.
        return static_cast<int16_t>(wparam) == -1 ? state.length() - (state.sel_end() - state.sel_start())
                                                  : state.length();
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<LPSTR>(lparam);
        if (buffer == nullptr) return 0;
        WORD size;
        // The caller passes the buffer's size in its first word, so it has to be read before the
        // text overwrites it. Copying bytes avoids relying on the buffer's alignment.
        std::memcpy(&size, buffer, sizeof(size));
        const std::size_t length = std::min<std::size_t>(state.text.size(), size);
        std::memcpy(buffer, state.text.data(), length);  // no terminating zero, as Windows copies it
        return static_cast<LRESULT>(length);
    }
    case EM_REPLACESEL:
        // This text goes in without the case conversion that typed characters get, but under the
        // same limit and width.
        if (replace_selection(hwnd, state, reinterpret_cast<LPCSTR>(lparam) != nullptr
                                               ? std::string(reinterpret_cast<LPCSTR>(lparam))
                                               : std::string())) {
            show_text_change(hwnd);
        }
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. Text already longer is not cut; the limit only holds
        // back later inserts.
        state.limit = wparam == 0 ? kLargestLimit : std::min<int>(wparam, kLargestLimit);
        return 0;
    case EM_CANUNDO:
        return state.can_undo;
    case EM_UNDO:
        if (!state.can_undo) return FALSE;
        undo(hwnd, state);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        state.can_undo = false;
        return 0;
    case EM_SETPASSWORDCHAR:
        state.password = static_cast<char>(wparam & 0xFF);
        // The password character may be wider or narrower than the text's own, so the caret's
        // pixel position has to be worked out again.
        scroll_to_caret(hwnd, state);
        redraw(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

EditState* state_of(HWND hwnd) { return edits().find(hwnd); }

}  // namespace dialog::edit

namespace dialog {

LRESULT edit_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    using namespace edit;
    if (message == WM_NCCREATE) {
        EditState& state = edits().create(hwnd);
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lparam);
        // An integer resource id in place of a name is not a pointer to text and must not be read
        // as one. The first text is stored without notifying the parent.
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
            state.text = create->lpszName;
        }
        if (style_of(hwnd) & ES_PASSWORD) state.password = kDefaultPasswordChar;
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        edits().erase(hwnd);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    EditState* state = state_of(hwnd);
    if (state == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_CREATE:
        return (style_of(hwnd) & ES_MULTILINE) ? -1 : 0;  // multiline edits are not built yet
    case WM_PAINT:
        paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole client area
    case WM_GETDLGCODE:
        // IsDialogMessage asks for these codes: the arrows then move the caret instead of the
        // focus, and a letter without Alt is typed instead of choosing a control. Tab is not
        // claimed, so it still leaves the edit.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        set_focus(hwnd, *state, message == WM_SETFOCUS);
        return 0;
    case WM_CHAR:
        on_char(hwnd, *state, wparam);
        return 0;
    case WM_KEYDOWN:
        if (on_key_down(hwnd, *state, wparam)) return 0;
        break;
    case WM_LBUTTONDOWN:
        on_button_down(hwnd, lparam);
        return 0;
    case WM_MOUSEMOVE:
        if (state->mouse_down) move_caret(hwnd, *state, boundary_at(hwnd, *state, MAKEPOINT(lparam).x), true);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        // WM_CANCELMODE ends a drag just as releasing the button does. The capture is released
        // only while this window holds it, so another window's is left alone.
        if (state->mouse_down) {
            state->mouse_down = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_SETTEXT:
        set_text(hwnd, *state, reinterpret_cast<LPCSTR>(lparam));
        return TRUE;
    case WM_GETTEXT:
        return copy_text(state->text, reinterpret_cast<LPSTR>(lparam), wparam);
    case WM_GETTEXTLENGTH:
        return state->length();
    case WM_SETFONT:
        state->font = static_cast<HFONT>(wparam);
        // Character widths change with the font, so the old scroll offset may no longer keep the
        // caret in view.
        scroll_to_caret(hwnd, *state);
        if (lparam != 0) redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return state->font;
    case WM_ENABLE:
        redraw(hwnd);
        return 0;
    default:
        if (message >= EM_GETSEL && message <= EM_EMPTYUNDOBUFFER) {
            return on_edit_message(hwnd, *state, message, wparam, lparam);
        }
        break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
