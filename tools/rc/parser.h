// The resource script parser: reads the statements of a script and compiles
// each resource as it is read.
//
//   name MENU        BEGIN POPUP "text" [, options] BEGIN ... END
//                          MENUITEM "text", id [, options] | MENUITEM SEPARATOR END
//   name ACCELERATORS BEGIN key, id [, VIRTKEY | ASCII] [, NOINVERT] [, SHIFT] [, CONTROL] [, ALT] ... END
//   name DIALOG x, y, cx, cy  [STYLE s] [CAPTION "t"] [FONT size, "face"] [MENU name] [CLASS "c"]
//                     BEGIN controls END
//   name ICON "file"    name CURSOR "file"
//   STRINGTABLE BEGIN id[,] "text" ... END
//
// A name is an identifier or a number. BEGIN and END may be written { and }.
// After the type keyword the classic memory options (PRELOAD, LOADONCALL,
// FIXED, MOVEABLE, DISCARDABLE, PURE, IMPURE) are accepted and mean nothing
// here, as every resource lives in memory. Keywords are upper case.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kernel/resource_templates.h"
#include "tools/rc/compiler.h"
#include "tools/rc/lexer.h"

namespace rc {

// A style expression: names and numbers joined by |; NOT name clears bits
// that a default style would set.
struct StyleBits {
    uint32_t set = 0;
    uint32_t clear = 0;
    uint32_t apply(uint32_t base) const { return (base | set) & ~clear; }
};

class Parser {
public:
    Parser(Lexer& lexer, std::string image_folder);
    CompiledScript parse();

private:
    // Tokens.
    [[noreturn]] void fail_at(int line, const std::string& message) const;
    [[noreturn]] void fail(const std::string& message) const { fail_at(m_lexer.peek().line, message); }
    [[noreturn]] void expected(const std::string& what) const { fail("expected " + what); }
    bool accept_punct(char c);
    void expect_punct(char c);
    bool accept_keyword(std::string_view keyword);
    void begin_block();
    bool accept_block_end();
    std::string expect_string(const char* what);
    std::string string_or_name(const char* what);
    long long signed_number(const char* what);
    int16_t coordinate();
    uint16_t command_id();
    StyleBits style_expression();
    void skip_memory_options();

    // Statements (parser.cpp, parser_menu.cpp, parser_dialog.cpp).
    ResourceName resource_name();
    void add_resource(kernel::ResourceType type, ResourceName name, std::vector<uint8_t> bytes, int line);
    void parse_string_table();
    void parse_image(ResourceName name, int line, kernel::ResourceType type);
    void parse_menu(ResourceName name, int line);
    void parse_menu_level(std::vector<kernel::MenuItem>& items, int depth);
    uint16_t menu_options();
    void parse_accelerators(ResourceName name, int line);
    kernel::Accelerator parse_accelerator();
    void parse_dialog(ResourceName name, int line);
    kernel::DialogControl parse_control();
    kernel::DialogControl parse_generic_control();

    Lexer& m_lexer;
    std::string m_image_folder;
    CompiledScript m_script;
    std::map<uint16_t, std::string> m_strings;
};

}  // namespace rc
