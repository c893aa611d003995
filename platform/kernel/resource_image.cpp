// Reads a compiled icon or cursor into colour and mask planes.
#include "platform/kernel/resource_reader.h"
#include "platform/kernel/resource_templates.h"

namespace kernel {
namespace {

constexpr uint32_t kMaskKeep = 0xFFFFFF;  // screen bits kept

// Failures are only recorded in the reader, which keeps the first one; control falls through to
// the single test before the return, so the steps between must be harmless after a failure.
Parsed<IconImage> parse_image(std::span<const uint8_t> bytes, ResourceType type) {
    const bool cursor = type == ResourceType::Cursor;
    const char* kind = cursor ? "cursor" : "icon";
    const char* a_kind = cursor ? "a cursor" : "an icon";
    ResourceReader reader(bytes);
    IconImage image;
    image.width = reader.word("image header");
    image.height = reader.word("image header");
    image.hot_x = reader.word("image header");
    image.hot_y = reader.word("image header");
    if (reader.ok()) {
        if (image.width == 0 || image.height == 0 || image.width > kImageMaxSide ||
            image.height > kImageMaxSide) {
            reader.fail(std::string(kind) + " size out of range");
        } else if (image.hot_x >= image.width || image.hot_y >= image.height) {
            reader.fail(std::string(kind) + " hot spot outside the image");
        }
    }
    // A bad header makes the count 0, so an unchecked size never reaches the reservations below; a
    // valid one gives at most 256 * 256 = 65536.
    const std::size_t count = reader.ok() ? static_cast<std::size_t>(image.width) * image.height : 0;
    std::span<const uint8_t> codes = reader.bytes(count, "image pixels");
    // The length must match exactly: a 2 by 2 image is 8 header bytes plus 4 codes, 12 in all.
    if (reader.ok() && !reader.at_end()) reader.fail("bytes after the image pixels");
    image.colours.reserve(count);
    image.masks.reserve(count);
    for (std::size_t i = 0; i < codes.size() && reader.ok(); ++i) {
        const uint8_t code = codes[i];
        // This test must come before the colour lookup, whose table has sixteen entries; without
        // it, code 17 in an icon would pass as an inverted pixel.
        if (!image_code_allowed(type, code)) {
            // The reader already stands past the pixels, so its offset cannot single out the bad
            // one. At width 32, index 70 gives x 6, y 2.
            const std::size_t x = i % static_cast<std::size_t>(image.width);
            const std::size_t y = i / static_cast<std::size_t>(image.width);
            reader.fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has code " +
                        std::to_string(code) + ", not allowed in " + a_kind);
        } else if (code == kImageTransparent) {
            image.colours.push_back(0);
            image.masks.push_back(kMaskKeep);
        } else if (code == kImageInverted) {
            // Keeping the screen and XORing with white flips its bits: 0x008080 becomes 0xFF7F7F.
            image.colours.push_back(kImageColours[kImageWhite].xrgb);
            image.masks.push_back(kMaskKeep);
        } else {
            image.colours.push_back(kImageColours[code].xrgb);
            image.masks.push_back(0);
        }
    }
    if (!reader.ok()) return Parsed<IconImage>::failure(reader.error());
    return image;
}

}  // namespace

Parsed<IconImage> parse_icon(std::span<const uint8_t> bytes) { return parse_image(bytes, ResourceType::Icon); }

Parsed<IconImage> parse_cursor(std::span<const uint8_t> bytes) {
    return parse_image(bytes, ResourceType::Cursor);
}

}  // namespace kernel
