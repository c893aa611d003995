// The resource script lexer.
#include "tools/rc/lexer.h"

#include "tools/rc/compile_error.h"
#include "tools/rc/windows_1252.h"

namespace rc {
namespace {

// Cuts a resource script into tokens, holding one ready ahead of the parser. The constructor
// checks all of the source as UTF-8 and scans the first token; after that take() hands out the
// waiting token and scans the next, so a bad token throws while the one before it is being taken.
// scan() skips space and comments, then chooses a scanner by the first character. The scanners
// share m_pos and m_line, and rely on the constructor's check when they decode a character without
// testing the result.
bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) { return is_name_start(c) || is_digit(c); }

// Gives -1 for anything but a hex digit, which callers must test for. scan_number() uses it for
// decimal too and stops at digits not below its base.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The minus sign is a token of its own, so -5 reaches the parser as two tokens.
constexpr std::string_view kPunctuation = ",|{}()-";
constexpr char kZeroByteMessage[] = "a string cannot hold a zero byte";

struct SimpleEscape {
    char letter;
    char byte;
};
// \a is RC's right-align mark in menus (0x08), not the bell.
constexpr SimpleEscape kSimpleEscapes[] = {
    {'a', '\x08'}, {'t', '\t'}, {'n', '\n'}, {'\\', '\\'}, {'"', '"'},
};

}  // namespace

Lexer::Lexer(std::string file, std::string source) : m_file(std::move(file)), m_source(std::move(source)) {
    // Starting behind the mark keeps scan() from refusing it as an unexpected character.
    if (m_source.starts_with("\xEF\xBB\xBF")) m_pos = 3;  // a UTF-8 byte order mark
    int line = 1;
    // Counts lines in a local variable, because m_line must still be 1 when scan() starts from the
    // top.
    for (std::size_t pos = m_pos; pos < m_source.size();) {
        if (m_source[pos] == '\n') ++line;
        if (!decode_utf8(m_source, pos)) throw CompileError(m_file, line, "invalid UTF-8");
    }
    m_next = scan();
}

Token Lexer::take() {
    Token token = std::move(m_next);
    // At the end of the source scan() gives End again, however often it is called.
    m_next = scan();
    return token;
}

void Lexer::fail(const std::string& message) const { throw CompileError(m_file, m_line, message); }

void Lexer::skip_space_and_comments() {
    while (m_pos < m_source.size()) {
        const char c = m_source[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++m_pos;
        } else if (m_source.compare(m_pos, 2, "//") == 0) {
            while (m_pos < m_source.size() && m_source[m_pos] != '\n') ++m_pos;
        } else if (m_source.compare(m_pos, 2, "/*") == 0) {
            // An unclosed comment swallows the rest of the source, so the error names the line
            // where it opened.
            const int start_line = m_line;
            m_pos += 2;
            while (m_pos < m_source.size() && m_source.compare(m_pos, 2, "*/") != 0) {
                if (m_source[m_pos] == '\n') ++m_line;
                ++m_pos;
            }
            if (m_pos >= m_source.size()) throw CompileError(m_file, start_line, "expected */ to end the comment");
            m_pos += 2;
        } else {
            return;
        }
    }
}

Token Lexer::scan() {
    skip_space_and_comments();
    Token token;
    // Set after the skipping, so it is the line where the token itself starts.
    token.line = m_line;
    if (m_pos >= m_source.size()) return token;  // End
    const char c = m_source[m_pos];
    if (is_name_start(c)) {
        const std::size_t start = m_pos;
        while (m_pos < m_source.size() && is_name_char(m_source[m_pos])) ++m_pos;
        token.kind = TokenKind::Name;
        token.text = m_source.substr(start, m_pos - start);
        return token;
    }
    if (is_digit(c)) return scan_number();
    if (c == '"') return scan_string();
    if (kPunctuation.find(c) != std::string_view::npos) {
        ++m_pos;
        token.kind = TokenKind::Punct;
        token.text = std::string(1, c);
        return token;
    }
    std::size_t pos = m_pos;
    const char32_t code_point = *decode_utf8(m_source, pos);  // the source was checked
    if (code_point >= 0x21 && code_point < 0x7F) fail(std::string("unexpected character ") + c);
    fail("unexpected character " + code_point_name(code_point));
}

Token Lexer::scan_number() {
    Token token;
    token.kind = TokenKind::Number;
    token.line = m_line;
    unsigned base = 10;
    if (m_source.compare(m_pos, 2, "0x") == 0 || m_source.compare(m_pos, 2, "0X") == 0) {
        base = 16;
        m_pos += 2;
    }
    const std::size_t start = m_pos;
    uint64_t value = 0;
    while (m_pos < m_source.size()) {
        const int digit = hex_value(m_source[m_pos]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
        value = value * base + static_cast<unsigned>(digit);
        // Tested at each digit, so the next multiplication always fits in 64 bits. 4294967295
        // passes, 4294967296 fails.
        if (value > 0xFFFFFFFFu) fail("number too large");
        ++m_pos;
    }
    if (m_pos == start) fail("expected hex digits after 0x");
    // Takes one suffix letter at most; in 10UL the L is left over and fails the next check.
    if (m_pos < m_source.size() && (m_source[m_pos] == 'L' || m_source[m_pos] == 'l' ||
                                    m_source[m_pos] == 'U' || m_source[m_pos] == 'u')) {
        ++m_pos;
    }
    // Without this, 12AB would split into the number 12 and the name AB.
    if (m_pos < m_source.size() && is_name_char(m_source[m_pos])) fail("bad character in a number");
    token.number = value;
    return token;
}

Token Lexer::scan_string() {
    Token token;
    token.kind = TokenKind::String;
    token.line = m_line;
    ++m_pos;  // the opening quote
    while (true) {
        // A string must end on its own line; a line break inside one is written \n.
        if (m_pos >= m_source.size() || m_source[m_pos] == '\n') fail("expected \" to end the string");
        const char c = m_source[m_pos];
        if (c == '"') {
            // Looked for before the closing quote: "a""b" is one string holding a"b, so two
            // separate strings need something between them.
            if (m_source.compare(m_pos, 2, "\"\"") == 0) {
                token.text += '"';
                m_pos += 2;
                continue;
            }
            ++m_pos;
            return token;
        }
        if (c == '\\') {
            append_escape(token.text);
            continue;
        }
        const char32_t code_point = *decode_utf8(m_source, m_pos);
        // Strings are zero-terminated where they are read: a zero inside
        // one would cut it short, written raw as much as written \x00.
        if (code_point == 0) fail(kZeroByteMessage);
        const std::optional<unsigned char> byte = windows_1252_byte(code_point);
        if (!byte) fail("character " + code_point_name(code_point) + " has no Windows-1252 byte");
        // One character gives one byte, so the size of the text is also its length in characters.
        token.text += static_cast<char>(*byte);
    }
}

void Lexer::append_escape(std::string& bytes) {
    ++m_pos;  // the backslash
    if (m_pos >= m_source.size()) fail("expected a character after \\");
    const char c = m_source[m_pos++];
    if (c == 'x') {
        // -1 stands both for a missing character and for one that is no hex digit.
        const int high = m_pos < m_source.size() ? hex_value(m_source[m_pos]) : -1;
        const int low = m_pos + 1 < m_source.size() ? hex_value(m_source[m_pos + 1]) : -1;
        if (high < 0 || low < 0) fail("expected two hex digits after \\x");
        // Exactly two digits are read: \x414 is the byte 0x41 followed by the character 4.
        m_pos += 2;
        if (high == 0 && low == 0) fail(kZeroByteMessage);
        // The byte goes in as written, without the Windows-1252 lookup: \xE9 gives 14 * 16 + 9 =
        // 233.
        bytes += static_cast<char>(high * 16 + low);
        return;
    }
    for (const SimpleEscape& escape : kSimpleEscapes) {
        if (escape.letter == c) {
            bytes += escape.byte;
            return;
        }
    }
    if (c > 0x20 && c < 0x7F) fail(std::string("unknown escape \\") + c);
    fail("unknown escape after \\");
}

}  // namespace rc
