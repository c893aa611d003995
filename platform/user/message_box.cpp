// MessageBox: a modal box with the caption, the word-wrapped text, the icon
// the style asks for and its push buttons, centred on the screen. The owner
// is disabled while it is up; WM_ENTERIDLE (MSGF_DIALOGBOX) goes to the
// owner whenever the queue is empty. Return chooses the focused button
// (the default one at first), Escape the Cancel button (OK in a box that has
// nothing else), a click or the button's mnemonic that button.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/user/draw_helpers.h"
#include "platform/user/journal_events.h"
#include "platform/user/message_box_layout.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Runs a message box as a window whose procedure only records the answer. Each box has a BoxState
// in a map keyed by its window handle, added once the window exists and erased after it is
// destroyed. Keys, clicks and WM_CLOSE end in end_with(), which stores the button id and sets
// done; MessageBox() then leaves its modal loop, reads the result and cleans up. The layout's
// rectangles are client coordinates, shared by painting and hit testing, and focus and pressed are
// indexes into its buttons.
constexpr const char* kBoxClass = "#MessageBox";

struct BoxState {
    MessageBoxLayout layout;
    std::string text;
    HICON icon = 0;
    // The button that Return and Space choose; it is also the one drawn with the thick default
    // outline.
    int focus = 0;
    int pressed = -1;       // the button held down with the mouse
    bool pressed_over = false;
    int16_t result = 0;
    bool done = false;
};

// A map keeps references to its elements valid while others come and go, so a second box opened
// during the first one's loop doesn't disturb the first one's state.
std::map<HWND, BoxState>& boxes() {
    static auto* states = new std::map<HWND, BoxState>();  // lives until exit
    return *states;
}

BoxState* state_of(HWND hwnd) {
    auto it = boxes().find(hwnd);
    return it != boxes().end() ? &it->second : nullptr;
}

void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// The window stays up until MessageBox() destroys it; if this runs twice before then, the later id
// wins.
void end_with(HWND hwnd, int16_t id) {
    if (BoxState* state = state_of(hwnd)) {
        state->result = id;
        state->done = true;
    }
}

// 0 means there is no way to cancel: a box with Yes and No, or with Abort, Retry and Ignore,
// ignores Escape and WM_CLOSE.
int16_t escape_choice(const BoxState& state) {
    for (const BoxButton& button : state.layout.buttons) {
        if (button.id == IDCANCEL) return IDCANCEL;
    }
    return state.layout.buttons.size() == 1 ? state.layout.buttons[0].id : 0;
}

void draw_button(HDC hdc, const BoxButton& button, bool is_default, bool focused, bool pressed) {
    const gdi::Rect& r = button.rect;
    outline_rect(hdc, r, COLOR_WINDOWFRAME, is_default ? 2 : 1);
    // The face starts inside the outline, which is two pixels thick on the default button and one
    // on the others.
    int inset = is_default ? 2 : 1;
    gdi::Rect face{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    draw_button_face(hdc, face, pressed);
    int width = mnemonic_text_width(hdc, button.text, static_cast<int>(std::strlen(button.text)));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    int shift = pressed ? 1 : 0;
    // A text 30 wide on a button from 0 to 80 starts at 25, or at 26 while pressed, so the label
    // moves with the face.
    int x = (r.left + r.right - width) / 2 + shift;
    int y = (r.top + r.bottom - tm.tmHeight) / 2 + shift;
    draw_mnemonic_text(hdc, x, y, button.text, static_cast<int>(std::strlen(button.text)), GetSysColor(COLOR_BTNTEXT));
    if (focused) draw_focus_rect(hdc, {x - 2, y, x + width + 2, y + tm.tmHeight});
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    BoxState* state = state_of(hwnd);
    if (hdc != 0 && state != nullptr) {
        const MessageBoxLayout& layout = state->layout;
        if (state->icon != 0) DrawIcon(hdc, static_cast<int16_t>(layout.icon.left), static_cast<int16_t>(layout.icon.top), state->icon);
        RECT text{static_cast<int16_t>(layout.text.left), static_cast<int16_t>(layout.text.top),
                  static_cast<int16_t>(layout.text.right), static_cast<int16_t>(layout.text.bottom)};
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        DrawText(hdc, state->text.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
        // The dotted focus rectangle goes when the box loses the focus, while the thick outline
        // stays on the same button.
        bool has_focus = GetFocus() == hwnd;
        for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
            int index = static_cast<int>(i);
            bool pressed = index == state->pressed && state->pressed_over;
            draw_button(hdc, layout.buttons[i], index == state->focus, has_focus && index == state->focus, pressed);
        }
    }
    EndPaint(hwnd, &ps);
}

int button_at(const BoxState& state, LPARAM lparam) {
    // The coordinates are signed: with the mouse captured, a point left of the client area arrives
    // as 0xFFFF and must read as -1, not 65535.
    int x = static_cast<int16_t>(LOWORD(lparam)), y = static_cast<int16_t>(HIWORD(lparam));
    for (std::size_t i = 0; i < state.layout.buttons.size(); ++i) {
        if (state.layout.buttons[i].rect.contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

bool choose_by_mnemonic(HWND hwnd, BoxState& state, char c) {
    // Button mnemonics are compared in upper case, so a typed j chooses "&Ja".
    char wanted = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (const BoxButton& button : state.layout.buttons) {
        if (button_mnemonic(button) == wanted) {
            end_with(hwnd, button.id);
            return true;
        }
    }
    return false;
}

LRESULT on_key(HWND hwnd, BoxState& state, WPARAM key) {
    int count = static_cast<int>(state.layout.buttons.size());
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
        case VK_RETURN:
        case VK_SPACE: end_with(hwnd, state.layout.buttons[static_cast<std::size_t>(state.focus)].id); break;
        case VK_ESCAPE:
            if (int16_t id = escape_choice(state)) end_with(hwnd, id);
            break;
        case VK_TAB:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            bool back = key == VK_LEFT || key == VK_UP || (key == VK_TAB && shift);
            // Going back adds count - 1 to keep the sum from turning negative: with three buttons,
            // back from 0 gives (0 + 2) % 3 = 2.
            state.focus = (state.focus + (back ? count - 1 : 1)) % count;
            redraw(hwnd);
            break;
        }
        default: break;
    }
    return 0;
}

LRESULT box_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    BoxState* state = state_of(hwnd);
    // Messages sent while the window is being created arrive before its state is in the map and
    // get the default handling.
    if (state == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
        case WM_PAINT: paint(hwnd); return 0;
        case WM_KEYDOWN: return on_key(hwnd, *state, wparam);
        case WM_CHAR:
        case WM_SYSCHAR:
            if (choose_by_mnemonic(hwnd, *state, static_cast<char>(wparam))) return 0;
            // An unmatched Alt combination goes on to the default procedure, which lets Alt+Space
            // open the system menu; an unmatched plain character is dropped.
            return message == WM_SYSCHAR ? DefWindowProc(hwnd, message, wparam, lparam) : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            int index = button_at(*state, lparam);
            if (index < 0) return 0;
            // The press moves the focus too, and it stays there even if the mouse is then released
            // elsewhere. Capture keeps the moves and the release coming to this window once the
            // pointer has left it.
            state->pressed = state->focus = index;
            state->pressed_over = true;
            SetCapture(hwnd);
            redraw(hwnd);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (state->pressed >= 0) {
                bool over = button_at(*state, lparam) == state->pressed;
                // Redraws only when the pointer crosses the button's edge, not on every move.
                if (over != state->pressed_over) {
                    state->pressed_over = over;
                    redraw(hwnd);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (state->pressed >= 0) {
                int pressed = state->pressed;
                bool over = button_at(*state, lparam) == pressed;
                // Cleared before the redraw so that the button is painted raised again. Only a
                // release over the same button chooses it; dragging off and letting go cancels the
                // click.
                state->pressed = -1;
                ReleaseCapture();
                redraw(hwnd);
                if (over) end_with(hwnd, state_of(hwnd)->layout.buttons[static_cast<std::size_t>(pressed)].id);
            }
            return 0;
        case WM_SETFOCUS:
        // paint() asks GetFocus() whether to draw the focus rectangle, so either change needs a
        // new picture.
        case WM_KILLFOCUS: redraw(hwnd); return 0;
        case WM_CLOSE:
            if (int16_t id = escape_choice(*state)) end_with(hwnd, id);
            return 0;
        default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

}  // namespace
}  // namespace user

int16_t MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType) {
    using namespace user;
    const char* text = lpText != nullptr ? lpText : "";
    const char* caption = lpCaption != nullptr ? lpCaption : "Fehler";
    journal_message_box(hWndParent, caption, text, wType);
    register_internal_class(kBoxClass, box_proc, 0, COLOR_WINDOW);

    // A child window's handle leads to its top-level window, which is the one to be disabled. With
    // no valid parent the box has no owner.
    Window* owner_window = top_level_of(find_window(hWndParent));
    HWND owner = owner_window != nullptr ? owner_window->hwnd : 0;
    MessageBoxLayout layout = layout_message_box(text, caption, wType);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME, kBoxClass, caption, style, static_cast<int16_t>(layout.window.left),
                              static_cast<int16_t>(layout.window.top), static_cast<int16_t>(layout.window.width()),
                              static_cast<int16_t>(layout.window.height()), owner, 0, 0, nullptr);
    if (box == 0) return 0;
    BoxState& state = boxes()[box];
    state.layout = layout;
    state.text = text;
    state.icon = layout.icon.is_empty() ? 0 : LoadIcon(0, MAKEINTRESOURCE(layout.icon_id));
    state.focus = layout.default_button;

    // EnableWindow returns nonzero if the window was already disabled. The flag is therefore set
    // only when this call did the disabling, and an owner disabled earlier, for instance by an
    // outer box, stays so afterwards.
    bool disabled_owner = owner != 0 && !EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    UpdateWindow(box);
    // Idle messages go to the window the caller named, even a child, and to the owner only if that
    // handle is not valid.
    HWND idle_owner = find_window(hWndParent) != nullptr ? hWndParent : owner;
    run_modal_loop(idle_owner, box, MSGF_DIALOGBOX, state_of(box)->done);
    int16_t result = state_of(box) != nullptr ? state_of(box)->result : 0;
    // The owner is enabled before the box goes away, because a disabled window can't be activated
    // and the activation could pass to some other window.
    if (disabled_owner) EnableWindow(owner, TRUE);
    DestroyWindow(box);
    // Comes after DestroyWindow, so that messages sent during the destruction still find their
    // state.
    boxes().erase(box);
    return result;
}
