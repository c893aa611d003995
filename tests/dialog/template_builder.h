// Compiled dialog templates made in a test, and a resource image that holds
// them for the kernel's resource finder.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/resource_format.h"

namespace dialog_test {

struct ControlDef {
    std::string class_name;  // "BUTTON", "STATIC", ...: written as the predefined code when there is one
    std::string text;
    int16_t id;
    uint32_t style;
    int16_t x, y, cx, cy;
};

struct DialogDef {
    DialogDef(uint32_t style_, int16_t x_, int16_t y_, int16_t cx_, int16_t cy_, std::string caption_,
               std::vector<ControlDef> controls_)
        : style(style_), x(x_), y(y_), cx(cx_), cy(cy_), caption(std::move(caption_)), controls(std::move(controls_)) {}

    uint32_t style;
    int16_t x, y, cx, cy;
    std::string caption;
    std::vector<ControlDef> controls;
    std::string class_name;  // empty: the standard dialog class
    std::string face_name;   // with the style's DS_SETFONT bit
    uint16_t point_size = 0;
};

// The bytes of a compiled template.
std::vector<uint8_t> compile_dialog(const DialogDef& definition);

// Named templates made into the module's resources (set_module_resources);
// install() again after adding.
class TestResources {
public:
    void add_dialog(const char* name, const DialogDef& definition);
    void add_raw(const char* name, std::vector<uint8_t> bytes,
                 kernel::ResourceType type = kernel::ResourceType::Dialog);
    // An icon of one colour code (resource_format.h) with one transparent
    // pixel at (transparent_x, transparent_y).
    void add_icon(const char* name, int side, uint8_t colour_code, int transparent_x, int transparent_y);
    void install();

private:
    std::deque<std::string> m_names;
    std::vector<std::vector<uint8_t>> m_parts;
    std::vector<kernel::ResourceType> m_types;
    std::vector<uint8_t> m_data;
    std::vector<kernel::ResourceEntry> m_entries;
    kernel::ResourceImage m_image;  // the kernel keeps a pointer to it
};

}  // namespace dialog_test
