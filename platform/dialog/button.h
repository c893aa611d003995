// What the BUTTON class's files share: the button types, the state kept in
// the window's extra bytes, and the drawing of each look.
#pragma once

#include "platform/dialog/controls.h"

namespace dialog::button {

// Extra bytes of a button: its state flags and its font (0: the System font).
inline constexpr int16_t kStateIndex = 0;
inline constexpr int16_t kFontIndex = 2;

// The state word.
inline constexpr WORD kPressed = 0x0001;    // drawn pressed
inline constexpr WORD kMouseDown = 0x0002;  // the mouse captured on a press
inline constexpr WORD kSpaceDown = 0x0004;  // Space held since a press
inline constexpr WORD kFocus = 0x0008;
inline constexpr int kCheckShift = 4;       // bits 4-5: the check state (BST_*)
inline constexpr WORD kCheckMask = 0x0030;

inline constexpr uint8_t kTypeMask = 0x0F;

enum class Look : uint8_t { Push, DefaultPush, Check, Radio, Group, OwnerDraw };

struct ButtonType {
    uint8_t type;         // the style's low four bits
    Look look;
    LRESULT dialog_code;  // WM_GETDLGCODE
    uint8_t check_states; // 0: no check state; 2: checked or not; 3: and indeterminate
    bool automatic;       // a click changes the check state itself
};

// The type of a button by its style; nullptr for a type this system does not
// build (the button's creation fails).
const ButtonType* type_of(HWND hwnd);

inline WORD state_of(HWND hwnd) { return GetWindowWord(hwnd, kStateIndex); }
inline void set_state(HWND hwnd, WORD state) { SetWindowWord(hwnd, kStateIndex, state); }
inline WORD check_of(WORD state) { return static_cast<WORD>((state & kCheckMask) >> kCheckShift); }

// Drawing on a DC of the button's client area (button_paint.cpp).
void paint_push(HWND hwnd, HDC hdc, WORD state, bool is_default);
void paint_check(HWND hwnd, HDC hdc, WORD state, bool radio);
void paint_group(HWND hwnd, HDC hdc);
// Fills the part of a group box its text covers, before the text changes.
void erase_group_text(HWND hwnd);

// Asks the parent to draw an owner-drawn button (WM_DRAWITEM).
void send_draw_item(HWND hwnd, HDC hdc, UINT action, WORD state);

}  // namespace dialog::button
