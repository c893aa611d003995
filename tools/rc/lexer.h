// The tokens of a resource script: names, numbers, strings and punctuation.
//
// Comments are // to the end of the line and /* ... */. Numbers are decimal
// or 0x hex, with an optional L or U suffix. Strings are in double quotes;
// "" stands for one quote, and the escapes are \a (0x08, the menu's
// right-align mark), \t, \n, \\, \" and \xHH (a Windows-1252 byte). The source
// is UTF-8; the lexer hands out strings as Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

enum class TokenKind { Name, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;     // the name, the string's bytes, or the punctuation character
    uint64_t number = 0;
    int line = 0;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool is_name(std::string_view t) const { return is(TokenKind::Name, t); }
    bool is_punct(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
};

class Lexer {
public:
    // Checks that the whole source is UTF-8 (throws CompileError otherwise).
    Lexer(std::string file, std::string source);

    const Token& peek() const { return m_next; }
    Token take();
    const std::string& file() const { return m_file; }

private:
    Token scan();
    void skip_space_and_comments();
    Token scan_number();
    Token scan_string();
    void append_escape(std::string& bytes);
    [[noreturn]] void fail(const std::string& message) const;

    std::string m_file;
    std::string m_source;
    std::size_t m_pos = 0;
    int m_line = 1;
    Token m_next;
};

}  // namespace rc
