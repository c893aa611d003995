// Mnemonics: the underlined letter of a control's text, which Alt+letter (or
// the letter alone in a dialog) chooses.
#include "platform/dialog/controls.h"

namespace dialog {

char mnemonic_of(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1];
        ++i;  // "&&" shows one ampersand and is no mnemonic
    }
    return 0;
}

// Upper case of a Windows-1252 letter: ASCII, and the Latin-1 letters
// 0xE0..0xFE (without the division sign 0xF7) with capitals 0x20 lower.
// 0xFF (y with diaeresis) has its capital at 0x9F; 0x9A/0x9C/0x9E pair with
// 0x8A/0x8C/0x8E. Lower case is the same table read backwards.
char upper_1252(char letter) {
    const auto c = static_cast<unsigned char>(letter);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
    if (c == 0xFF) return static_cast<char>(0x9F);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<char>(c - 0x10);
    return letter;
}

char lower_1252(char letter) {
    const auto c = static_cast<unsigned char>(letter);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 0x20);
    if (c == 0x9F) return static_cast<char>(0xFF);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 0x10);
    return letter;
}

bool same_letter(char a, char b) {
    return upper_1252(a) == upper_1252(b);
}

}  // namespace dialog
