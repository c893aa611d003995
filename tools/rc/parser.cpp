// The resource script parser: tokens, names, numbers, style expressions, the
// top level, string tables and images. Menus, accelerators and dialogs are
// in parser_menu.cpp and parser_dialog.cpp.
#include "tools/rc/parser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tools/rc/compile_error.h"
#include "tools/rc/encode.h"
#include "tools/rc/file_io.h"
#include "tools/rc/image_file.h"
#include "tools/rc/symbols.h"

namespace rc {
namespace {

// Compiles a script in one pass over its tokens. The entry points read the text and set up a Lexer
// and a Parser; parse() then loops over the statements, reading a name and a type keyword and
// passing control to the function for that type. Helpers peek at the waiting token and take it
// only if it fits, so an error can name the line of the token that did not. Images go through
// add_resource(), which refuses duplicates, while strings from all the tables gather in m_strings
// and are encoded after the last statement.
constexpr std::string_view kMemoryOptions[] = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE",
};

const char* type_keyword(kernel::ResourceType type) {
    switch (type) {
        case kernel::ResourceType::Cursor: return "CURSOR";
        case kernel::ResourceType::Icon: return "ICON";
        case kernel::ResourceType::Menu: return "MENU";
        case kernel::ResourceType::Dialog: return "DIALOG";
        case kernel::ResourceType::String: return "STRINGTABLE";
        case kernel::ResourceType::Accelerator: return "ACCELERATORS";
        case kernel::ResourceType::Bitmap: return "BITMAP";
    }
    return "?";
}

bool same_name(const ResourceName& a, const ResourceName& b) {
    // A non-empty name marks a named resource, an empty one a numbered resource; the two kinds
    // never match.
    if (a.name.empty() != b.name.empty()) return false;
    if (a.name.empty()) return a.id == b.id;
    // Case is ignored, so Main and MAIN are duplicates. toupper is undefined for negative values,
    // hence the casts to unsigned char.
    return std::equal(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

std::string describe(const ResourceName& name) {
    return name.name.empty() ? std::to_string(name.id) : name.name;
}

}  // namespace

Parser::Parser(Lexer& lexer, std::string image_folder)
    : m_lexer(lexer), m_image_folder(std::move(image_folder)) {}

// --- Tokens ------------------------------------------------------------------------

void Parser::fail_at(int line, const std::string& message) const {
    throw CompileError(m_lexer.file(), line, message);
}

bool Parser::accept_punct(char c) {
    if (!m_lexer.peek().is_punct(c)) return false;
    m_lexer.take();
    return true;
}

void Parser::expect_punct(char c) {
    if (!accept_punct(c)) expected(std::string("\"") + c + "\"");
}

bool Parser::accept_keyword(std::string_view keyword) {
    if (!m_lexer.peek().is_name(keyword)) return false;
    m_lexer.take();
    return true;
}

void Parser::begin_block() {
    // The two spellings are not paired up: a block opened with BEGIN may be closed with }.
    if (!accept_keyword("BEGIN") && !accept_punct('{')) expected("BEGIN");
}

bool Parser::accept_block_end() {
    // Callers loop until this function returns true, so a script that stops inside a block is
    // reported here as lacking its END.
    if (m_lexer.peek().kind == TokenKind::End) expected("END");
    return accept_keyword("END") || accept_punct('}');
}

std::string Parser::expect_string(const char* what) {
    if (m_lexer.peek().kind != TokenKind::String) expected(what);
    return m_lexer.take().text;
}

std::string Parser::string_or_name(const char* what) {
    const TokenKind kind = m_lexer.peek().kind;
    if (kind != TokenKind::String && kind != TokenKind::Name) expected(what);
    return m_lexer.take().text;
}

long long Parser::signed_number(const char* what) {
    const bool negative = accept_punct('-');
    if (m_lexer.peek().kind != TokenKind::Number) expected(what);
    // The lexer limits numbers to 32 bits, so both the value and its negative fit in long long.
    const long long value = static_cast<long long>(m_lexer.take().number);
    return negative ? -value : value;
}

int16_t Parser::coordinate() {
    // Kept before reading, because afterwards peek() is the following token, which may be on a
    // later line.
    const int line = m_lexer.peek().line;
    const long long value = signed_number("a number");
    if (value < -32768 || value > 32767) fail_at(line, "number out of range -32768 to 32767");
    return static_cast<int16_t>(value);
}

// A command or control id: a number from -32768 to 65535 (-1 is 0xFFFF), or
// one of the dialog command names.
uint16_t Parser::command_id() {
    // Refers to the lexer's waiting token, which take() overwrites, so whatever is needed from it
    // must be read or copied first.
    const Token& token = m_lexer.peek();
    if (token.kind == TokenKind::Name) {
        const std::optional<uint16_t> id = command_id_constant(token.text);
        if (!id) fail("unknown id name " + token.text);
        m_lexer.take();
        return *id;
    }
    const int line = token.line;
    const long long value = signed_number("an id");
    if (value < -32768 || value > 65535) fail_at(line, "id out of range -32768 to 65535");
    // Negative ids wrap to the upper half: -1 becomes 65535, and the two spellings mean the same
    // id.
    return static_cast<uint16_t>(value);
}

StyleBits Parser::style_expression() {
    StyleBits bits;
    do {
        // NOT covers only the one term after it, so in NOT A | B the bits of B are set.
        const bool negate = accept_keyword("NOT");
        uint32_t value = 0;
        const Token& token = m_lexer.peek();
        if (token.kind == TokenKind::Number) {
            value = static_cast<uint32_t>(m_lexer.take().number);
        } else if (token.kind == TokenKind::Name) {
            const std::optional<uint32_t> constant = style_constant(token.text);
            if (!constant) fail("unknown style name " + token.text);
            value = *constant;
            m_lexer.take();
        } else {
            expected("a style name or number");
        }
        (negate ? bits.clear : bits.set) |= value;
    } while (accept_punct('|'));
    // Both masks are returned because the default style is known only to the caller. apply()
    // clears last, so NOT wins whatever the order: 0x3 | NOT 0x1 on a base of 0x4 gives 0x6.
    return bits;
}

void Parser::skip_memory_options() {
    // Options may come in any number and order, repeats included; the first other token ends the
    // run.
    while (m_lexer.peek().kind == TokenKind::Name &&
           std::find(std::begin(kMemoryOptions), std::end(kMemoryOptions), m_lexer.peek().text) !=
               std::end(kMemoryOptions)) {
        m_lexer.take();
    }
}

// --- The top level -----------------------------------------------------------------

ResourceName Parser::resource_name() {
    const Token& token = m_lexer.peek();
    ResourceName name;
    if (token.kind == TokenKind::Name) {
        name.name = m_lexer.take().text;
    } else if (token.kind == TokenKind::Number) {
        // Checked before the token is taken, so that fail() still finds the number's own line.
        if (token.number == 0 || token.number > 0xFFFF) fail("resource id out of range 1 to 65535");
        name.id = static_cast<uint16_t>(m_lexer.take().number);
    } else {
        expected("a resource name or STRINGTABLE");
    }
    return name;
}

void Parser::add_resource(kernel::ResourceType type, ResourceName name, std::vector<uint8_t> bytes, int line) {
    // The type is compared too, so a menu and an icon may share a name. The error uses the line
    // passed in, as the resource's own tokens have been consumed by now.
    for (const CompiledResource& resource : m_script.resources) {
        if (resource.type == type && same_name(resource.name, name)) {
            fail_at(line, std::string("duplicate ") + type_keyword(type) + " name " + describe(name));
        }
    }
    m_script.resources.push_back({type, std::move(name), std::move(bytes)});
}

CompiledScript Parser::parse() {
    struct Statement {
        std::string_view keyword;
        void (Parser::*parse)(ResourceName, int);
    };
    // Holds the statements whose functions need only a name and a line. Images are handled apart,
    // because parse_image() also has to know which type was asked for.
    static constexpr Statement kStatements[] = {
        {"MENU", &Parser::parse_menu},
        {"ACCELERATORS", &Parser::parse_accelerators},
        {"DIALOG", &Parser::parse_dialog},
    };
    while (m_lexer.peek().kind != TokenKind::End) {
        // Must come before resource_name(), which would accept STRINGTABLE as an ordinary name.
        if (accept_keyword("STRINGTABLE")) {
            parse_string_table();
            continue;
        }
        // The line where the statement starts, kept for errors that show only once its body has
        // been read.
        const int line = m_lexer.peek().line;
        ResourceName name = resource_name();
        const Token& type = m_lexer.peek();
        if (type.is_name("ICON") || type.is_name("CURSOR")) {
            // Worked out before take(), which replaces the token that type refers to.
            const kernel::ResourceType image_type =
                type.is_name("ICON") ? kernel::ResourceType::Icon : kernel::ResourceType::Cursor;
            m_lexer.take();
            parse_image(std::move(name), line, image_type);
            continue;
        }
        const Statement* statement = nullptr;
        for (const Statement& candidate : kStatements) {
            if (type.is_name(candidate.keyword)) statement = &candidate;
        }
        if (statement == nullptr) expected("MENU, ACCELERATORS, DIALOG, ICON or CURSOR");
        m_lexer.take();
        (this->*statement->parse)(std::move(name), line);
    }
    // Waits for the end of the script, because a later STRINGTABLE can still add strings. The
    // blocks therefore follow all other resources.
    for (StringBlock& block : encode_string_blocks(m_strings)) {
        // Bypasses add_resource(): string tables have no names to clash, and repeated string ids
        // were refused while reading.
        m_script.resources.push_back({kernel::ResourceType::String, {{}, block.block_id}, std::move(block.bytes)});
    }
    // A member is not moved on return by itself, hence the explicit move. It leaves m_script
    // emptied out, so parse() is meant for one call per Parser.
    return std::move(m_script);
}

// --- String tables -----------------------------------------------------------------

void Parser::parse_string_table() {
    skip_memory_options();
    begin_block();
    while (!accept_block_end()) {
        const Token& token = m_lexer.peek();
        const int line = token.line;
        if (token.kind != TokenKind::Number) expected("a string id or END");
        // Zero is a valid string id, unlike a resource id, so only the upper limit is tested next.
        if (token.number > 0xFFFF) fail("string id out of range 0 to 65535");
        const auto id = static_cast<uint16_t>(m_lexer.take().number);
        // The comma is optional, so the result is ignored.
        accept_punct(',');
        std::string text = expect_string("a string");
        // m_strings spans all the tables, so an id repeated in another STRINGTABLE is caught too.
        // Without this test emplace would quietly keep the first text.
        if (m_strings.contains(id)) fail_at(line, "duplicate string id " + std::to_string(id));
        // Counts Windows-1252 bytes after escapes are resolved, so \x41 counts as one.
        if (text.size() > kernel::kStringMaxLength) {
            fail_at(line, "string " + std::to_string(id) + " is longer than 255 bytes");
        }
        m_strings.emplace(id, std::move(text));
    }
}

// --- Icons and cursors -------------------------------------------------------------

void Parser::parse_image(ResourceName name, int line, kernel::ResourceType type) {
    skip_memory_options();
    const std::string file = expect_string("the image file name in quotes");
    // A relative name starts from the script's folder, not the working directory; an absolute one
    // replaces the folder altogether.
    const std::filesystem::path path = std::filesystem::path(m_image_folder) / file;
    const std::optional<std::string> text = read_text_file(path.string());
    if (!text) fail_at(line, "cannot read image file \"" + file + "\"");
    // Added once per statement, so an image used by two statements is listed twice.
    m_script.dependencies.push_back(path.string());
    // Errors inside the image carry the image's path and line, not those of the script.
    const ImageCodes image = parse_image_text(path.string(), *text, type);
    add_resource(type, std::move(name), encode_image(image), line);
}

// --- Entry points ------------------------------------------------------------------

CompiledScript compile_script_text(const std::string& path, const std::string& text) {
    // The parser keeps a reference to the lexer, so the lexer has to outlive it.
    Lexer lexer(path, text);
    // For a bare file name the parent path is empty, and images are then looked up from the
    // working directory.
    Parser parser(lexer, std::filesystem::path(path).parent_path().string());
    return parser.parse();
}

CompiledScript compile_script(const std::string& path) {
    const std::optional<std::string> text = read_text_file(path);
    if (!text) throw CompileError(path, 0, "cannot read the resource script");
    return compile_script_text(path, *text);
}

}  // namespace rc
