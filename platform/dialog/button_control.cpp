// BUTTON: the push button and the default push button in the Windows 3.0
// look: a black frame with its corners cut off (twice as thick on the
// default button), a raised bevel on the button face, the text centred with
// its mnemonic underlined, a dotted rectangle around the text while the
// button has the focus, and a sunken face while it is pressed. A button is
// pressed with the left mouse button or Space and sends BN_CLICKED to its
// parent when released over it.
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog_state.h"

namespace dialog {

namespace {

// Extra bytes of a button: its state flags and its font (0: the System font).
constexpr int16_t kStateIndex = 0;
constexpr int16_t kFontIndex = 2;

constexpr WORD kPressed = 0x0001;    // drawn pressed
constexpr WORD kMouseDown = 0x0002;  // the mouse captured on a press
constexpr WORD kSpaceDown = 0x0004;  // Space held since a press
constexpr WORD kFocus = 0x0008;

// The look, in pixels.
constexpr int16_t kFrameWidth = 1;
constexpr int16_t kDefaultFrameWidth = 2;
constexpr int16_t kBevelWidth = 2;
constexpr int16_t kPressedShift = 2;  // the text moves right and down while pressed
constexpr WORD kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

constexpr uint8_t kTypeMask = 0x0F;

struct ButtonType {
    uint8_t type;
    LRESULT dialog_code;
};

// The button types drawn so far.
constexpr ButtonType kButtonTypes[] = {
    {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
};

uint8_t button_type(HWND hwnd) {
    return static_cast<uint8_t>(GetWindowLong(hwnd, GWL_STYLE) & kTypeMask);
}

const ButtonType* find_type(uint8_t type) {
    for (const ButtonType& entry : kButtonTypes) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

WORD state_of(HWND hwnd) { return GetWindowWord(hwnd, kStateIndex); }
void set_state(HWND hwnd, WORD state) { SetWindowWord(hwnd, kStateIndex, state); }

// Redraws at once, as a button shows a press before the next message.
void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void fill(HDC hdc, int left, int top, int right, int bottom, int16_t colour_index) {
    fill_colour(hdc, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom), colour_index);
}

// The black frame: the outer ring without its four corner pixels, further
// rings whole.
void draw_frame(HDC hdc, int w, int h, int width) {
    fill(hdc, 1, 0, w - 1, 1, COLOR_WINDOWFRAME);
    fill(hdc, 1, h - 1, w - 1, h, COLOR_WINDOWFRAME);
    fill(hdc, 0, 1, 1, h - 1, COLOR_WINDOWFRAME);
    fill(hdc, w - 1, 1, w, h - 1, COLOR_WINDOWFRAME);
    for (int i = 1; i < width; ++i) {
        fill(hdc, i, i, w - i, i + 1, COLOR_WINDOWFRAME);
        fill(hdc, i, h - 1 - i, w - i, h - i, COLOR_WINDOWFRAME);
        fill(hdc, i, i, i + 1, h - i, COLOR_WINDOWFRAME);
        fill(hdc, w - 1 - i, i, w - i, h - i, COLOR_WINDOWFRAME);
    }
}

void fill_white(HDC hdc, int left, int top, int right, int bottom) {
    const RECT rect = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                       static_cast<int16_t>(bottom)};
    FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// The raised bevel inside `face`: white along the top and left (there is no
// system colour for it), shadow along the bottom and right, meeting on the
// diagonals.
void draw_raised_bevel(HDC hdc, const RECT& face) {
    for (int i = 0; i < kBevelWidth; ++i) {
        fill_white(hdc, face.left, face.top + i, face.right - 1 - i, face.top + i + 1);
        fill_white(hdc, face.left + i, face.top, face.left + i + 1, face.bottom - 1 - i);
        fill(hdc, face.left + 1 + i, face.bottom - 1 - i, face.right, face.bottom - i, COLOR_BTNSHADOW);
        fill(hdc, face.right - 1 - i, face.top + 1 + i, face.right - i, face.bottom, COLOR_BTNSHADOW);
    }
}

void draw_text_and_focus(HWND hwnd, HDC hdc, RECT text_rect, WORD state) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const auto font = static_cast<HFONT>(GetWindowWord(hwnd, kFontIndex));
    const HGDIOBJ old_font = font != 0 ? SelectObject(hdc, font) : 0;
    const std::string text = window_text(hwnd);
    const auto length = static_cast<int16_t>(text.size());
    RECT draw_rect = text_rect;
    DrawText(hdc, text.c_str(), length, &draw_rect, kTextFormat);
    if ((state & kFocus) && length > 0) {
        RECT extent = {0, 0, 0, 0};
        DrawText(hdc, text.c_str(), length, &extent, kTextFormat | DT_CALCRECT);
        const int tw = extent.right - extent.left, th = extent.bottom - extent.top;
        const int x = text_rect.left + (text_rect.right - text_rect.left - tw) / 2;
        const int y = text_rect.top + (text_rect.bottom - text_rect.top - th) / 2;
        RECT focus = {static_cast<int16_t>(x - 1), static_cast<int16_t>(y), static_cast<int16_t>(x + tw + 1),
                      static_cast<int16_t>(y + th)};
        IntersectRect(&focus, &focus, &text_rect);
        draw_focus_rect(hdc, focus, GetSysColor(COLOR_BTNTEXT));
    }
    if (old_font != 0) SelectObject(hdc, old_font);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    const WORD state = state_of(hwnd);
    FillRect(hdc, &client, control_colours(hwnd, hdc, CTLCOLOR_BTN));  // shows in the cut corners

    const int frame = button_type(hwnd) == BS_DEFPUSHBUTTON ? kDefaultFrameWidth : kFrameWidth;
    if (w > 2 * frame && h > 2 * frame) {
        draw_frame(hdc, w, h, frame);
        RECT face = {static_cast<int16_t>(frame), static_cast<int16_t>(frame), static_cast<int16_t>(w - frame),
                     static_cast<int16_t>(h - frame)};
        FillRect(hdc, &face, system_colour_brush(COLOR_BTNFACE));
        RECT text_rect = face;
        InflateRect(&text_rect, -kBevelWidth, -kBevelWidth);
        if (state & kPressed) {
            fill(hdc, face.left, face.top, face.right, face.top + 1, COLOR_BTNSHADOW);
            fill(hdc, face.left, face.top, face.left + 1, face.bottom, COLOR_BTNSHADOW);
            OffsetRect(&text_rect, kPressedShift, kPressedShift);
            IntersectRect(&text_rect, &text_rect, &face);
        } else {
            draw_raised_bevel(hdc, face);
        }
        draw_text_and_focus(hwnd, hdc, text_rect, state);
    }
    EndPaint(hwnd, &ps);
}

// Ends a press; BN_CLICKED goes out when `click` (the parent may destroy the
// button while it handles it, so nothing of the button is touched after).
void release(HWND hwnd, WORD cleared, bool click) {
    set_state(hwnd, static_cast<WORD>(state_of(hwnd) & ~(cleared | kPressed)));
    redraw(hwnd);
    if (click) notify_parent(hwnd, BN_CLICKED);
}

void on_button_down(HWND hwnd) {
    set_dialog_focus(GetParent(hwnd), hwnd);
    SetCapture(hwnd);
    set_state(hwnd, static_cast<WORD>(state_of(hwnd) | kMouseDown | kPressed));
    redraw(hwnd);
}

void on_mouse_move(HWND hwnd, LPARAM lparam) {
    const WORD state = state_of(hwnd);
    if (!(state & kMouseDown)) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const bool inside = PtInRect(&client, MAKEPOINT(lparam)) != 0;
    if (inside == ((state & kPressed) != 0)) return;
    set_state(hwnd, static_cast<WORD>(inside ? state | kPressed : state & ~kPressed));
    redraw(hwnd);
}

void on_button_up(HWND hwnd) {
    const WORD state = state_of(hwnd);
    if (!(state & kMouseDown)) return;
    ReleaseCapture();
    release(hwnd, kMouseDown, (state & kPressed) != 0);
}

void on_set_style(HWND hwnd, WPARAM style, LPARAM redraw_now) {
    const intptr_t old = GetWindowLong(hwnd, GWL_STYLE);
    SetWindowLong(hwnd, GWL_STYLE, (old & ~static_cast<intptr_t>(kTypeMask)) | (style & kTypeMask));
    if (redraw_now) redraw(hwnd);
}

}  // namespace

LRESULT button_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        return find_type(button_type(hwnd)) != nullptr ? 0 : -1;  // a type this system does not draw
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole button
    case WM_GETDLGCODE: {
        const ButtonType* type = find_type(button_type(hwnd));
        return type != nullptr ? type->dialog_code : DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        on_button_down(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, lparam);
        return 0;
    case WM_LBUTTONUP:
        on_button_up(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE && !(state_of(hwnd) & (kSpaceDown | kMouseDown))) {
            set_state(hwnd, static_cast<WORD>(state_of(hwnd) | kSpaceDown | kPressed));
            redraw(hwnd);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wparam == VK_SPACE && (state_of(hwnd) & kSpaceDown)) {
            release(hwnd, kSpaceDown, true);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        set_state(hwnd, static_cast<WORD>(state_of(hwnd) | kFocus));
        redraw(hwnd);
        return 0;
    case WM_KILLFOCUS:
    case WM_CANCELMODE: {
        const WORD state = state_of(hwnd);
        if (state & kMouseDown) ReleaseCapture();
        const WORD cleared = message == WM_KILLFOCUS ? kFocus | kMouseDown | kSpaceDown : kMouseDown | kSpaceDown;
        release(hwnd, cleared, false);
        return 0;
    }
    case WM_ENABLE:
        redraw(hwnd);
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, message, wparam, lparam);
        redraw(hwnd);
        return result;
    }
    case WM_SETFONT:
        SetWindowWord(hwnd, kFontIndex, wparam);
        if (lparam != 0) redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(hwnd, kFontIndex);
    case BM_GETSTATE: {
        const WORD state = state_of(hwnd);
        return ((state & kPressed) ? BST_PUSHED : 0) | ((state & kFocus) ? BST_FOCUS : 0);
    }
    case BM_SETSTATE: {
        const WORD state = state_of(hwnd);
        const WORD changed = static_cast<WORD>(wparam ? state | kPressed : state & ~kPressed);
        if (changed != state) {
            set_state(hwnd, changed);
            redraw(hwnd);
        }
        return 0;
    }
    case BM_SETSTYLE:
        on_set_style(hwnd, wparam, lparam);
        return 0;
    case BM_GETCHECK:
    case BM_SETCHECK:
        return 0;  // push buttons have no check state
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
