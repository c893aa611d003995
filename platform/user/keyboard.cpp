// Key state, scan codes and TranslateMessage.
#include "platform/user/keyboard.h"

#include <array>

#include "platform/user/queue.h"

namespace user {
namespace {

// Keeps the key state three times over, each table moved on at its own stage: physical by the raw
// event, cooked when the event becomes a message, taken when that message is removed.
// GetAsyncKeyState reads the first, message flags and lParam bits come from the second, and
// GetKeyState reads the third, so a program behind on its input sees the keys as they were at the
// message it is handling. That holds only if each stage is reported in order. TranslateMessage
// builds on GetKeyState to post characters for key presses.
constexpr uint8_t kDown = 0x80;
constexpr uint8_t kToggled = 0x01;

// One byte per virtual key in each table, with kDown for held and kToggled flipped by every fresh
// press. menu_key_pending is cleared as soon as a button press or a key other than VK_MENU going
// down is cooked.
struct KeyboardState {
    std::array<uint8_t, 256> physical{};
    std::array<uint8_t, 256> cooked{};
    std::array<uint8_t, 256> taken{};
    bool menu_key_pending = false;
};

KeyboardState& state() {
    static auto* keyboard = new KeyboardState();  // lives until exit
    return *keyboard;
}

// Only a change from up to down flips the toggle, so auto-repeat leaves it alone. From 0x00 a
// press gives 0x81, a repeat 0x81, the release 0x01, the next press 0x80 and its release 0x00.
void press(std::array<uint8_t, 256>& table, WORD vk, bool down) {
    uint8_t& key = table[vk & 0xFF];
    if (down && (key & kDown) == 0) key ^= kToggled;
    key = static_cast<uint8_t>(down ? (key | kDown) : (key & ~kDown));
}

// Scan codes of the PC keyboard (set 1); `extended` marks the grey keys.
struct ScanCode {
    WORD vk;
    uint8_t scan;
    bool extended;
};

constexpr ScanCode kScanCodes[] = {
    {VK_ESCAPE, 0x01, false}, {VK_BACK, 0x0E, false},  {VK_TAB, 0x0F, false},    {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false}, {VK_SHIFT, 0x2A, false}, {VK_MENU, 0x38, false},  {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false}, {VK_F1, 0x3B, false},    {VK_F2, 0x3C, false},    {VK_F3, 0x3D, false},
    {VK_F4, 0x3E, false},      {VK_F5, 0x3F, false},    {VK_F6, 0x40, false},    {VK_F7, 0x41, false},
    {VK_F8, 0x42, false},      {VK_F9, 0x43, false},    {VK_F10, 0x44, false},   {VK_NUMLOCK, 0x45, false},
    {VK_SCROLL, 0x46, false},  {VK_HOME, 0x47, true},   {VK_UP, 0x48, true},     {VK_PRIOR, 0x49, true},
    {VK_LEFT, 0x4B, true},     {VK_RIGHT, 0x4D, true},  {VK_END, 0x4F, true},    {VK_DOWN, 0x50, true},
    {VK_NEXT, 0x51, true},     {VK_INSERT, 0x52, true}, {VK_DELETE, 0x53, true}, {VK_F11, 0x57, false},
    {VK_F12, 0x58, false},     {VK_NUMPAD7, 0x47, false}, {VK_NUMPAD8, 0x48, false}, {VK_NUMPAD9, 0x49, false},
    {VK_NUMPAD4, 0x4B, false}, {VK_NUMPAD5, 0x4C, false}, {VK_NUMPAD6, 0x4D, false}, {VK_NUMPAD1, 0x4F, false},
    {VK_NUMPAD2, 0x50, false}, {VK_NUMPAD3, 0x51, false}, {VK_NUMPAD0, 0x52, false}, {VK_DECIMAL, 0x53, false},
    {VK_MULTIPLY, 0x37, false}, {VK_SUBTRACT, 0x4A, false}, {VK_ADD, 0x4E, false}, {VK_DIVIDE, 0x35, true},
};

// Letters and digits by row, as the PC keyboard has them.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";

ScanCode scan_code(WORD vk) {
    for (const ScanCode& code : kScanCodes) {
        if (code.vk == vk) return code;
    }
    // The digit row runs from 1 to 9 and then 0: '9' gives 0x0A, and '0' follows with 0x0B.
    if (vk >= '1' && vk <= '9') return {vk, static_cast<uint8_t>(0x02 + (vk - '1')), false};
    if (vk == '0') return {vk, 0x0B, false};
    for (std::size_t i = 0; i < sizeof kLetterRows; ++i) {
        // The index in kLetterRows is the distance from 0x10, with zeros filling the gaps between
        // rows: 'A' is at 14 and gives 0x1E. The zero test keeps the gaps and the terminator from
        // matching key 0.
        if (kLetterRows[i] != '\0' && kLetterRows[i] == static_cast<char>(vk)) {
            return {vk, static_cast<uint8_t>(0x10 + i), false};
        }
    }
    // A key found nowhere still gets its message, with scan code 0.
    return {vk, 0, false};
}

bool is_down(const std::array<uint8_t, 256>& table, WORD vk) { return (table[vk & 0xFF] & kDown) != 0; }

// Shifted digits and punctuation of the US layout the host's keys use.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

void note_physical_input(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown: press(state().physical, event.virtual_key, true); break;
        case Kind::KeyUp: press(state().physical, event.virtual_key, false); break;
        case Kind::ButtonDown:
        case Kind::DoubleClick:
        case Kind::ButtonUp: {
            WORD vk = event.button == InputEvent::Button::Left    ? VK_LBUTTON
                      : event.button == InputEvent::Button::Right ? VK_RBUTTON
                                                                  : VK_MBUTTON;
            // A double click arrives in place of the second press, so it counts as down here.
            press(state().physical, vk, event.kind != Kind::ButtonUp);
            break;
        }
        case Kind::MouseMove: break;
    }
}

void note_cooked_button(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind != Kind::ButtonDown && event.kind != Kind::ButtonUp && event.kind != Kind::DoubleClick) return;
    WORD vk = event.button == InputEvent::Button::Left    ? VK_LBUTTON
              : event.button == InputEvent::Button::Right ? VK_RBUTTON
                                                          : VK_MBUTTON;
    press(state().cooked, vk, event.kind != Kind::ButtonUp);
    if (event.kind != Kind::ButtonUp) state().menu_key_pending = false;
}

std::optional<MSG> cook_key_event(const InputEvent& event, HWND target, bool no_focus) {
    WORD vk = event.virtual_key & 0xFF;
    bool down = event.kind == InputEvent::Kind::KeyDown;
    auto& cooked = state().cooked;
    // Read before press changes the table: it is the earlier state that bit 30 reports, and that
    // marks auto-repeat.
    bool was_down = is_down(cooked, vk);
    press(cooked, vk, down);
    if (down && vk != VK_MENU) state().menu_key_pending = false;
    // With no target the message is dropped, but the state above is already up to date.
    if (target == 0) return std::nullopt;

    bool alt = is_down(cooked, VK_MENU);
    bool control = is_down(cooked, VK_CONTROL);
    // Control held with Alt makes ordinary key messages again, except for F10 or without a focus.
    // VK_MENU is named separately because on its own release alt is already false.
    bool system = (alt && !control) || vk == VK_F10 || (vk == VK_MENU && !control) || no_focus;
    ScanCode code = scan_code(vk);
    // The repeat count is 1 in every message. The first press of F4 with Alt held gives
    // 0x203E0001, and releasing 'A' without Alt gives 0xC01E0001.
    DWORD lparam = 1u | (static_cast<DWORD>(code.scan) << 16);
    if (code.extended) lparam |= 1u << 24;
    if (alt) lparam |= 1u << 29;
    if (was_down || !down) lparam |= 1u << 30;
    if (!down) lparam |= 1u << 31;

    MSG msg{};
    msg.hwnd = target;
    msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = vk;
    msg.lParam = static_cast<LPARAM>(lparam);
    return msg;
}

void note_input_removed(const MSG& msg) {
    auto& taken = state().taken;
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: press(taken, msg.wParam, true); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: press(taken, msg.wParam, false); break;
        default:
            // Any other message copies the three buttons whole from the cooked table, instead of
            // working out the button from the message number.
            for (WORD vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) taken[vk] = state().cooked[vk];
            break;
    }
}

char key_character(WORD vk, bool shift, bool caps_lock, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        if (control) return static_cast<char>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other out: with both on, the letter is lower case.
        bool upper = shift != caps_lock;
        return static_cast<char>(upper ? vk : vk - 'A' + 'a');
    }
    // Control makes characters of letters only, 'A' giving 1 and 'Z' 26; with any other key, Enter
    // and Space included, there is none.
    if (control) return 0;
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 0x1B;
        case VK_BACK: return 0x08;
        case VK_TAB: return '\t';
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        default: return 0;
    }
}

void set_menu_key_pending(bool pending) { state().menu_key_pending = pending; }
bool menu_key_pending() { return state().menu_key_pending; }

// Reads the cooked table, so the flags fit the event being cooked, not the message the program is
// handling.
WORD mouse_key_flags() {
    const auto& cooked = state().cooked;
    WORD flags = 0;
    if (is_down(cooked, VK_LBUTTON)) flags |= MK_LBUTTON;
    if (is_down(cooked, VK_RBUTTON)) flags |= MK_RBUTTON;
    if (is_down(cooked, VK_MBUTTON)) flags |= MK_MBUTTON;
    if (is_down(cooked, VK_SHIFT)) flags |= MK_SHIFT;
    if (is_down(cooked, VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

void reset_keyboard() { state() = KeyboardState{}; }

}  // namespace user

int16_t GetKeyState(int16_t nVirtKey) {
    uint8_t key = user::state().taken[static_cast<WORD>(nVirtKey) & 0xFF];
    // A held key sets the whole upper part, so the result is negative and also passes a test of
    // 0x8000. A byte of 0x81 gives 0xFF81, and 0x01 gives 1.
    return static_cast<int16_t>(((key & user::kDown) != 0 ? 0xFF80 : 0) | (key & user::kToggled));
}

int16_t GetAsyncKeyState(int16_t vKey) {
    uint8_t key = user::state().physical[static_cast<WORD>(vKey) & 0xFF];
    return static_cast<int16_t>((key & user::kDown) != 0 ? 0x8000 : 0);
}

BOOL TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr) return FALSE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) return FALSE;
    // These go by the taken table, so Shift counts if it was down at this key message, even if it
    // has been released since.
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    char c = user::key_character(lpMsg->wParam, shift, caps, control);
    // Keys without a character, such as arrows and function keys, end here with FALSE and nothing
    // posted.
    if (c == 0) return FALSE;
    WORD message = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character is posted, not sent, and takes over the key message's lParam. The cast keeps
    // it in 0 to 255 whatever the sign of char.
    user::post_message(lpMsg->hwnd, message, static_cast<uint8_t>(c), lpMsg->lParam);
    return TRUE;
}
