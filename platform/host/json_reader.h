// A small JSON reader for the reports that --compare reads (and the
// journal's lines, in tests): objects, arrays, strings, numbers, true,
// false and null.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct JsonValue {
    // Made out of line: the member list of pairs needs the whole type, which
    // an implicit constructor would ask for inside the class (clang).
    JsonValue();

    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object;

    // The member `key` of an object; nullptr when there is none.
    const JsonValue* get(std::string_view key) const;
    // Shorthands: the member's text or integer ("" or 0 when the
    // member is missing or of another type), and whether it exists.
    std::string text(std::string_view key) const;
    long long integer(std::string_view key) const;
    bool has(std::string_view key) const { return get(key) != nullptr; }
};

// Parses one JSON value that fills the whole text (blanks around allowed).
// False with the place of the fault in `error`.
bool parse_json(std::string_view text, JsonValue& out, std::string& error);

}  // namespace host
