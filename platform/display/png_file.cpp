// PNG files through libpng's simplified API, which reports errors in the
// image record instead of jumping out of the caller.
#include "platform/display/png_file.h"

#include <png.h>

#include <cstring>

namespace display {

bool write_png_file(const char* path, const uint32_t* pixels, int width, int height, int stride,
                    std::string& error) {
    // Rows start `stride` pixels apart, so a stride above the width only skips padding, while one
    // below it would make rows overlap.
    if (width <= 0 || height <= 0 || stride < width) {
        error = "bad image size";
        return false;
    }
    // Three bytes a pixel with no padding between rows, which is what the row stride of 0 in the
    // write call below means.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x) {
            // The top byte is dropped: 0x00123456 is stored as the bytes 12, 34, 56 (hex).
            const uint32_t p = row[x];
            *out++ = static_cast<uint8_t>(p >> 16);
            *out++ = static_cast<uint8_t>(p >> 8);
            *out++ = static_cast<uint8_t>(p);
        }
    }
    png_image image;
    // libpng needs the record zeroed and its version set before the first call on it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr)) {
        error = std::string(path) + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool read_png_file(const char* path, std::vector<uint32_t>& pixels, int& width, int& height,
                   std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, which gives the image its width and height; the pixels follow in
    // png_image_finish_read().
    if (!png_image_begin_read_from_file(&image, path)) {
        error = std::string(path) + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it. libpng converts other
    // colour types to it, and transparent pixels are blended over the zeroed buffer, so over
    // black.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = std::string(path) + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The caller's outputs are written only from here on, so a failed read leaves them unchanged.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Bytes 12, 34, 56 (hex) become 0x00123456, the reverse of the packing in
        // write_png_file().
        pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    return true;
}

}  // namespace display
