// A recursive-descent JSON reader; \u escapes become UTF-8 (with surrogate
// pairs joined).
#include "platform/host/json_reader.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace host {

JsonValue::JsonValue() = default;

namespace {

// One cursor, m_pos, runs through the text, and each reader moves it past what it took. The first
// failure travels up as false through all callers, leaving m_pos near the fault for the message;
// the value may then be partly filled.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool read_document(JsonValue& out, std::string& error) {
        if (!read_value(out, 0)) {
            error = m_error + " at offset " + std::to_string(m_pos);
            return false;
        }
        skip_blanks();
        // For "1 2" the number ends at offset 1, the blank is skipped, and the error names offset
        // 2.
        if (m_pos != m_text.size()) {
            error = "text after the value at offset " + std::to_string(m_pos);
            return false;
        }
        return true;
    }

private:
    // Bounds the recursion, and with it the stack, on hostile or broken input. The outermost value
    // has depth 0, so a value inside 65 others is refused.
    static constexpr int kMaxDepth = 64;

    // Returns false so that a caller can record the reason and give up in one statement.
    bool fail(const char* why) {
        m_error = why;
        return false;
    }

    void skip_blanks() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    }

    // Blanks are skipped even when the character is not there, which does no harm between tokens
    // but rules this out inside strings.
    bool consume(char c) {
        skip_blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Skips no blanks, so read_string can use it too. Near the end of the text substr gives a
    // shorter piece, which cannot match.
    bool consume_word(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return false;
        m_pos += word.size();
        return true;
    }

    // The first character decides the kind, and whatever is none of the others is tried as a
    // number. Each call needs a fresh JsonValue, since only the fields of the kind found are set.
    bool read_value(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deep");
        skip_blanks();
        if (m_pos >= m_text.size()) return fail("value expected");
        const char c = m_text[m_pos];
        if (c == '{') return read_object(out, depth);
        if (c == '[') return read_array(out, depth);
        if (c == '"') {
            out.type = JsonValue::Type::String;
            return read_string(out.string);
        }
        // What follows the word is not looked at: "truex" reads as true, and the x is left for the
        // caller to reject.
        if (consume_word("true")) {
            out.type = JsonValue::Type::Bool;
            out.boolean = true;
            return true;
        }
        if (consume_word("false")) {
            out.type = JsonValue::Type::Bool;
            // The boolean is already false in a fresh value.
            return true;
        }
        if (consume_word("null")) {
            out.type = JsonValue::Type::Null;
            return true;
        }
        return read_number(out);
    }

    bool read_number(JsonValue& out) {
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        // from_chars ignores the locale, so the decimal point is a point everywhere. A number too
        // large for a double, such as 1e999, fails as well.
        const auto [stop, ec] = std::from_chars(begin, end, out.number);
        if (ec != std::errc() || stop == begin) return fail("value expected");
        out.type = JsonValue::Type::Number;
        m_pos += static_cast<size_t>(stop - begin);
        return true;
    }

    bool read_object(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Object;
        ++m_pos;
        if (consume('}')) return true;
        // A comma commits to another member, so {"a":1,} fails at the brace with "member name
        // expected". That message also replaces the reason read_string gave for a bad key.
        do {
            skip_blanks();
            std::string key;
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !read_string(key)) {
                return fail("member name expected");
            }
            if (!consume(':')) return fail("':' expected");
            JsonValue value;
            if (!read_value(value, depth + 1)) return false;
            // Members keep their order in the text, and a repeated name is stored again.
            out.object.emplace_back(std::move(key), std::move(value));
        } while (consume(','));
        return consume('}') || fail("'}' expected");
    }

    bool read_array(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Array;
        ++m_pos;
        if (consume(']')) return true;
        // As with objects, a comma must be followed by a value, so [1,] fails.
        do {
            JsonValue value;
            if (!read_value(value, depth + 1)) return false;
            out.array.push_back(std::move(value));
        } while (consume(','));
        return consume(']') || fail("']' expected");
    }

    bool read_hex4(unsigned& out) {
        if (m_pos + 4 > m_text.size()) return false;
        const auto [stop, ec] = std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, out, 16);
        // All four characters must be hex digits: "12G4" stops after two and is refused with the
        // cursor unmoved.
        if (ec != std::errc() || stop != m_text.data() + m_pos + 4) return false;
        m_pos += 4;
        return true;
    }

    // Splits the code into groups of six bits behind a lead byte that tells the length: E9 becomes
    // C3 A9, and 20AC becomes E2 82 AC.
    static void append_utf8(std::string& out, unsigned c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool read_string(std::string& out) {
        ++m_pos;  // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            // The cast keeps bytes of 0x80 and above from looking negative, so UTF-8 text passes
            // through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unterminated
            // string.
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (!read_hex4(code)) return fail("bad \\u escape");
                    if (code >= 0xD800 && code < 0xDC00 && consume_word("\\u")) {
                        unsigned low = 0;
                        if (!read_hex4(low) || low < 0xDC00 || low >= 0xE000) return fail("bad surrogate pair");
                        // Each half carries ten bits: D83D and DE00 give 10000 + F400 + 200, which
                        // is 1F600 (all hex).
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, code);
                    break;
                }
                default: return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

const JsonValue* JsonValue::get(std::string_view key) const {
    // The first of several equal names wins. A value that is no object has an empty list and gives
    // nullptr; a pointer returned holds only while the object is unchanged.
    for (const auto& [name, value] : object) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string JsonValue::text(std::string_view key) const {
    const JsonValue* value = get(key);
    return value != nullptr && value->type == Type::String ? value->string : std::string();
}

long long JsonValue::integer(std::string_view key) const {
    const JsonValue* value = get(key);
    // The cast cuts the fraction off, so 2.9 gives 2 and -2.9 gives -2. Integers beyond 2 to the
    // 53rd may already have been rounded in the double.
    return value != nullptr && value->type == Type::Number ? static_cast<long long>(value->number) : 0;
}

bool parse_json(std::string_view text, JsonValue& out, std::string& error) {
    // Clears what an earlier parse left, as the reader appends to arrays, objects and strings.
    out = JsonValue{};
    return Reader(text).read_document(out, error);
}

}  // namespace host
