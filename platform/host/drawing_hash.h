// The proof of a drawing: a 64-bit XXH3 hash of a rectangle of XRGB pixels,
// row by row. Each pixel is hashed as its red, green and blue bytes in that
// order (the unused X byte left out), so the hash depends only on the
// colours drawn, not on the machine's byte order.
#pragma once

#include <cstdint>
#include <string>

namespace host {

uint64_t hash_xrgb_pixels(const uint32_t* pixels, int width, int height, int stride);

// 16 lower-case hex digits.
std::string hash_text(uint64_t hash);

// The name the report gives the screen's pixel format.
inline constexpr const char* kScreenFormat = "xrgb8888";

}  // namespace host
