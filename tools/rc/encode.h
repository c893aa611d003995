// Writes resources in their compiled form (layouts in
// platform/kernel/resource_format.h). The compiler's model is the readers'
// own structures, so what is written can be read back into the same shape.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/resource_templates.h"

namespace rc {

// An icon or cursor as pixel codes (kImage* and the colour indices).
struct ImageCodes {
    kernel::ResourceType type = kernel::ResourceType::Icon;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t hot_x = 0;
    uint16_t hot_y = 0;
    std::vector<uint8_t> codes;  // width * height, rows top to bottom
};

struct StringBlock {
    uint16_t block_id = 0;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> encode_menu(const kernel::MenuTemplate& menu);
std::vector<uint8_t> encode_accelerators(const std::vector<kernel::Accelerator>& table);
std::vector<uint8_t> encode_dialog(const kernel::DialogTemplate& dialog);
std::vector<uint8_t> encode_image(const ImageCodes& image);
// Groups strings (id to Windows-1252 text of at most kStringMaxLength bytes)
// into blocks of kStringsPerBlock, in block order.
std::vector<StringBlock> encode_string_blocks(const std::map<uint16_t, std::string>& strings);

}  // namespace rc
