// UTF-8 source text to the Windows-1252 bytes the program's strings are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rc {

// Decodes one UTF-8 sequence at text[pos] and advances pos past it. Returns
// the code point, or nullopt for a malformed sequence (pos is then unchanged).
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos);

// The Windows-1252 byte of a code point, or nullopt when it has none.
std::optional<unsigned char> windows_1252_byte(char32_t code_point);

// "U+20AC", for messages.
std::string code_point_name(char32_t code_point);

}  // namespace rc
