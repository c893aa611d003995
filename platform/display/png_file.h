// PNG files of XRGB pixels through libpng, for snapshots (and for tests that
// read one back).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

// Writes width x height XRGB pixels (stride in pixels) as 8-bit RGB.
bool write_png_file(const char* path, const uint32_t* pixels, int width, int height, int stride,
                    std::string& error);

// Reads a PNG file of any colour type into XRGB pixels (stride == width).
bool read_png_file(const char* path, std::vector<uint32_t>& pixels, int& width, int& height,
                   std::string& error);

}  // namespace display
