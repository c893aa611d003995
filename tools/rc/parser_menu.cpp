// Menus and accelerator tables of a resource script.
#include "tools/rc/parser.h"

#include <cctype>

#include "tools/rc/encode.h"
#include "tools/rc/symbols.h"

namespace rc {
namespace {

struct MenuOption {
    std::string_view keyword;
    uint16_t flag;
};
constexpr MenuOption kMenuOptions[] = {
    {"CHECKED", kernel::kMenuChecked},     {"GRAYED", kernel::kMenuGrayed},
    {"INACTIVE", kernel::kMenuDisabled},   {"MENUBREAK", kernel::kMenuBreak},
    {"MENUBARBREAK", kernel::kMenuBarBreak}, {"HELP", kernel::kMenuHelp},
};

// Peeks without consuming, so the caller takes the token once it has a match. The result points
// into the static table and stays valid after that take; null means the token is no menu option.
const MenuOption* find_menu_option(const Token& token) {
    for (const MenuOption& option : kMenuOptions) {
        if (token.is_name(option.keyword)) return &option;
    }
    return nullptr;
}

struct AccelOption {
    std::string_view keyword;
    uint8_t flag;
};
// ASCII carries no bit, so it leaves no trace in an entry's flags; parse_accelerator notes it by
// its keyword instead.
constexpr AccelOption kAccelOptions[] = {
    {"VIRTKEY", kernel::kAccelVirtKey}, {"ASCII", 0},
    {"NOINVERT", kernel::kAccelNoInvert}, {"SHIFT", kernel::kAccelShift},
    {"CONTROL", kernel::kAccelControl}, {"ALT", kernel::kAccelAlt},
};

}  // namespace

// --- Menus -------------------------------------------------------------------------

void Parser::parse_menu(ResourceName name, int line) {
    skip_memory_options();
    kernel::MenuTemplate menu;
    parse_menu_level(menu.items, 0);
    add_resource(kernel::ResourceType::Menu, std::move(name), encode_menu(menu), line);
}

// Options after an item: each may be preceded by a comma.
uint16_t Parser::menu_options() {
    uint16_t flags = 0;
    while (true) {
        const bool comma = accept_punct(',');
        const MenuOption* option = find_menu_option(m_lexer.peek());
        if (option == nullptr) {
            // A comma promises another option, so a trailing one is an error, while a missing
            // option without a comma simply ends the list.
            if (comma) expected("CHECKED, GRAYED, INACTIVE, MENUBREAK, MENUBARBREAK or HELP");
            return flags;
        }
        m_lexer.take();
        flags |= option->flag;
    }
}

// Fills items in place and calls itself for each popup. The top level is depth 0, so depths up to
// kMenuMaxDepth - 1 are accepted, and a deeper popup fails before its block is opened.
void Parser::parse_menu_level(std::vector<kernel::MenuItem>& items, int depth) {
    if (depth >= kernel::kMenuMaxDepth) fail("popups nested deeper than " + std::to_string(kernel::kMenuMaxDepth));
    begin_block();
    while (true) {
        // Taken before the block end is consumed, so that the error for an empty block points at
        // its closing line.
        const int line = m_lexer.peek().line;
        if (accept_block_end()) {
            if (items.empty()) fail_at(line, "a menu or popup needs at least one item");
            return;
        }
        kernel::MenuItem item;
        if (accept_keyword("MENUITEM")) {
            if (accept_keyword("SEPARATOR")) {
                // A separator takes no text, id or options: in "SEPARATOR, GRAYED" the comma is
                // left for the next pass, which rejects it.
                item.flags = kernel::kMenuSeparator;
            } else {
                item.text = expect_string("the item text or SEPARATOR");
                expect_punct(',');
                item.id = command_id();
                item.flags = menu_options();
            }
        } else if (accept_keyword("POPUP")) {
            item.text = expect_string("the popup text");
            // A popup has options but no command id. They stand between its text and its block, so
            // they must be read before the recursion.
            item.flags = static_cast<uint16_t>(kernel::kMenuPopup | menu_options());
            parse_menu_level(item.items, depth + 1);
        } else {
            expected("MENUITEM, POPUP or END");
        }
        // The item is added only once its whole subtree is parsed, so the recursion holds no
        // reference into a vector that may reallocate.
        items.push_back(std::move(item));
    }
}

// --- Accelerators ------------------------------------------------------------------

void Parser::parse_accelerators(ResourceName name, int line) {
    skip_memory_options();
    begin_block();
    std::vector<kernel::Accelerator> table;
    while (true) {
        const int entry_line = m_lexer.peek().line;
        if (accept_block_end()) break;
        const kernel::Accelerator entry = parse_accelerator();
        for (const kernel::Accelerator& other : table) {
            // NOINVERT and the id are left out of the comparison: the same key with the same
            // modifiers is a duplicate even if those differ. Keys are compared as converted, so
            // "a" and "A" clash under VIRTKEY (both 65) but not as plain characters (97 and 65).
            const uint8_t significant = kernel::kAccelVirtKey | kernel::kAccelShift | kernel::kAccelControl |
                                        kernel::kAccelAlt;
            if (other.key == entry.key && (other.flags & significant) == (entry.flags & significant)) {
                fail_at(entry_line, "duplicate accelerator key");
            }
        }
        table.push_back(entry);
    }
    if (table.empty()) fail_at(line, "an accelerator table needs at least one entry");
    add_resource(kernel::ResourceType::Accelerator, std::move(name), encode_accelerators(table), line);
}

// key, id [, option]...: the key is a VK_ name, a number, "c" or "^c".
kernel::Accelerator Parser::parse_accelerator() {
    // A copy, because the key's text and line are still needed after the lexer has moved on. What
    // the key means depends on VIRTKEY, which comes later, so it is interpreted only after the
    // options are read.
    const Token key = m_lexer.peek();
    if (key.kind != TokenKind::Name && key.kind != TokenKind::Number && key.kind != TokenKind::String) {
        expected("a key (a VK_ name, a number or a character in quotes) or END");
    }
    m_lexer.take();
    expect_punct(',');
    kernel::Accelerator entry;
    entry.id = command_id();
    bool ascii = false;
    while (accept_punct(',')) {
        const Token& token = m_lexer.peek();
        const AccelOption* found = nullptr;
        for (const AccelOption& option : kAccelOptions) {
            if (token.is_name(option.keyword)) found = &option;
        }
        // The lines below dereference found, so they rely on expected() not returning.
        if (found == nullptr) expected("VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT");
        if (found->keyword == "ASCII") ascii = true;
        entry.flags |= found->flag;
        m_lexer.take();
    }
    const bool virtkey = (entry.flags & kernel::kAccelVirtKey) != 0;
    if (virtkey && ascii) fail_at(key.line, "an accelerator is either VIRTKEY or ASCII");
    // ALT is left out of this test, so it may be combined with a plain character.
    if (!virtkey && (entry.flags & (kernel::kAccelShift | kernel::kAccelControl)) != 0) {
        fail_at(key.line, "SHIFT and CONTROL need VIRTKEY");
    }
    if (key.kind == TokenKind::Name) {
        const std::optional<uint16_t> code = virtual_key(key.text);
        if (!code) fail_at(key.line, "unknown virtual key " + key.text);
        if (!virtkey) fail_at(key.line, key.text + " needs VIRTKEY");
        entry.key = *code;
    } else if (key.kind == TokenKind::Number) {
        if (key.number == 0 || key.number > 0xFFFF) fail_at(key.line, "key out of range 1 to 65535");
        entry.key = static_cast<uint16_t>(key.number);
    } else if (key.text.size() == 2 && key.text[0] == '^') {
        // "^c" is Ctrl+c as a character.
        const int letter = std::toupper(static_cast<unsigned char>(key.text[1]));
        if (virtkey) fail_at(key.line, "a \"^\" key cannot be VIRTKEY");
        if (letter < 'A' || letter > 'Z') fail_at(key.line, "expected a letter after ^");
        // '@' is the character just before 'A', so the letters map to 1 to 26: "^c" becomes 'C' -
        // '@' = 67 - 64 = 3.
        entry.key = static_cast<uint16_t>(letter - '@');
    } else if (key.text.size() == 1) {
        // Unsigned, so that a byte above 0x7F neither reaches toupper and isalnum as a negative
        // value nor sign-extends into the 16-bit key. A lone "^" also lands here, as an ordinary
        // character.
        const auto c = static_cast<unsigned char>(key.text[0]);
        // A virtual key of a letter is its upper-case character.
        entry.key = virtkey ? static_cast<uint16_t>(std::toupper(c)) : c;
        if (virtkey && !std::isalnum(c)) fail_at(key.line, "a VIRTKEY character must be a letter or digit");
    } else {
        // Reached by an empty string and by text of two or more characters that is not "^" plus
        // one character.
        fail_at(key.line, "expected one character, or ^ and a letter, in the key");
    }
    return entry;
}

}  // namespace rc
