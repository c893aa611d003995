// Joins pieces of text into one string. Used for messages instead of chains
// of operator+, which GCC 12 at -O3 warns about wrongly (-Wrestrict).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

inline std::string concat(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string out;
    out.reserve(size);
    for (std::string_view part : parts) out += part;
    return out;
}

}  // namespace host
