// The predefined control classes and what their window procedures share.
//
// Every control is a window class of its own, registered with the dialog
// class at the dialog manager's first use (ensure_dialog_classes). Adding a
// control is its window procedure (in a file, or a few that share a header
// of their own: button.h, edit.h, scrollbar.h, combo.h) and one row of the
// table in control_registry.cpp.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/dialog.h"
#include "platform/api/gdi.h"

namespace dialog {

struct ControlClass {
    const char* name;
    WNDPROC proc;
    int16_t extra_bytes;
    UINT class_style;
    LPCSTR cursor;  // a system cursor
};

LRESULT button_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT static_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT edit_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT scrollbar_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT combo_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT combo_list_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);
LRESULT dialog_class_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);

// Registers the dialog class and every control class not registered yet.
// False when one cannot be registered.
bool ensure_dialog_classes();

// --- Shared by the controls' painting (control_paint.cpp) ---------------------------
// Asks the parent for the control's colours (WM_CTLCOLOR): sets text and
// background colour into the DC and returns the brush to fill with. A parent
// that answers no brush gets the window colours.
HBRUSH control_colours(HWND control, HDC hdc, WORD ctlcolor_type);
// The system's brush of a system colour (USER keeps one per colour).
HBRUSH system_colour_brush(int16_t colour_index);
// Fills a rectangle given by its edges with a system colour.
void fill_colour(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t colour_index);
// The dotted focus rectangle: every other pixel of its outline.
void draw_focus_rect(HDC hdc, const RECT& rect, COLORREF colour);
// A window's text as Windows-1252 bytes, read when it is made. Texts that
// fit the inline buffer (every label of a dialog) need no heap; longer ones
// are read into a string of their own.
class WindowText {
public:
    explicit WindowText(HWND hwnd);
    WindowText(const WindowText&) = delete;
    WindowText& operator=(const WindowText&) = delete;

    const char* c_str() const { return m_text; }
    int16_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    std::string_view view() const { return {m_text, static_cast<std::size_t>(m_length)}; }

private:
    static constexpr int16_t kInlineSize = 128;
    char m_inline[kInlineSize];
    std::string m_long;
    const char* m_text = m_inline;
    int16_t m_length = 0;
};
// Sends WM_COMMAND with a notification code to the control's parent.
void notify_parent(HWND control, WORD code);

// --- Mnemonics (mnemonic.cpp) ------------------------------------------------------
// The character after the first single '&' of a text ("&&" is a literal
// ampersand), or 0 when there is none.
char mnemonic_of(std::string_view text);
// Whether two Windows-1252 characters are the same letter regardless of case.
bool same_letter(char a, char b);
// A Windows-1252 letter in upper or lower case; other characters unchanged.
char upper_1252(char letter);
char lower_1252(char letter);

}  // namespace dialog
