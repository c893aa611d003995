// The US layout as one table of keys: the character each gives alone and with
// Shift. Letters and digits are their own virtual-key codes.
#include "platform/display/keyboard_layout.h"

#include <array>

#include "platform/api/user.h"

namespace display {
namespace {

struct KeyChars {
    WORD virtual_key;
    char plain;
    char shifted;
};

// The punctuation keys of the US layout have no names of their own in
// Windows 3.0; these are their codes.
constexpr KeyChars kPunctuationKeys[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

constexpr KeyChars kControlKeys[] = {
    {VK_SPACE, ' ', ' '},   {VK_TAB, '\t', '\t'},     {VK_RETURN, '\r', '\r'},
    {VK_BACK, '\b', '\b'},  {VK_ESCAPE, '\x1B', '\x1B'},
};

// Shift with the digits 0..9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct Layout {
    std::array<KeyChars, 256> by_key{};             // indexed by virtual key
    std::array<std::optional<KeyStroke>, 128> by_char{};
};

constexpr void add_key(Layout& layout, KeyChars key) {
    layout.by_key[key.virtual_key] = key;
    // A key that gives the same character with and without Shift is typed
    // without it.
    layout.by_char[static_cast<unsigned char>(key.shifted)] = KeyStroke{key.virtual_key, true};
    layout.by_char[static_cast<unsigned char>(key.plain)] = KeyStroke{key.virtual_key, false};
}

constexpr Layout make_layout() {
    Layout layout;
    for (int i = 0; i < 26; ++i) {
        add_key(layout, {static_cast<WORD>('A' + i), static_cast<char>('a' + i),
                         static_cast<char>('A' + i)});
    }
    for (int i = 0; i < 10; ++i) {
        add_key(layout, {static_cast<WORD>('0' + i), static_cast<char>('0' + i), kShiftedDigits[i]});
    }
    for (const KeyChars& key : kPunctuationKeys) add_key(layout, key);
    for (const KeyChars& key : kControlKeys) add_key(layout, key);
    return layout;
}

constexpr Layout kLayout = make_layout();

}  // namespace

std::optional<KeyStroke> keystroke_for_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kLayout.by_char.size()) return std::nullopt;
    return kLayout.by_char[byte];
}

char char_for_keystroke(WORD virtual_key, bool shift) {
    if (virtual_key >= kLayout.by_key.size()) return 0;
    const KeyChars& key = kLayout.by_key[virtual_key];
    return shift ? key.shifted : key.plain;
}

}  // namespace display
