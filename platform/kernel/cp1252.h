// Windows-1252, the program's 8-bit character set: conversion to and from
// UTF-8 (for Linux file names) and the case folding that lstrcmpi, the drive
// map and the profile reader share, so that all three agree on what "the same
// name in another case" means.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number.
std::string cp1252_to_utf8(std::string_view bytes);

// nullopt when the text is not valid UTF-8 or holds a character that has no
// Windows-1252 byte (such a name can never be typed by the program).
std::optional<std::string> utf8_to_cp1252(std::string_view utf8);

// The lower-case form of a byte: A-Z, the accented capitals (Ä Ö Ü among
// them), Š Œ Ž Ÿ. Everything else, ß included, is its own lower case.
unsigned char cp1252_lower(unsigned char c);

bool cp1252_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace kernel
