// The template compiler of the tests: the layout of resource_format.h.
#include "tests/dialog/template_builder.h"

#include <gtest/gtest.h>

#include "platform/kernel/resources.h"

namespace dialog_test {

namespace {

// Packs dialog and icon definitions into byte strings, low byte first, and joins them into one
// resource image for the kernel. The add functions append a name, a type and the bytes to three
// lists that run in step, so one index describes one resource. Nothing reaches the kernel until
// install() has laid the parts end to end and built an entry for each. The field order in
// compile_dialog is the format itself: a field moved or left out shifts whatever follows it.
void put_word(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put_dword(std::vector<uint8_t>& out, uint32_t value) {
    put_word(out, static_cast<uint16_t>(value));
    put_word(out, static_cast<uint16_t>(value >> 16));
}

// An empty string still takes one byte, its terminating zero.
void put_string(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace

std::vector<uint8_t> compile_dialog(const DialogDef& definition) {
    std::vector<uint8_t> out;
    put_dword(out, definition.style);
    // The count has one byte, so a definition can hold at most 255 controls.
    out.push_back(static_cast<uint8_t>(definition.controls.size()));
    // Negative coordinates keep their two's complement bits: -2 is written as FE FF.
    put_word(out, static_cast<uint16_t>(definition.x));
    put_word(out, static_cast<uint16_t>(definition.y));
    put_word(out, static_cast<uint16_t>(definition.cx));
    put_word(out, static_cast<uint16_t>(definition.cy));
    put_string(out, "");  // no menu
    put_string(out, definition.class_name);
    put_string(out, definition.caption);
    // Without this style bit neither field is written, even when the definition sets them.
    if (definition.style & kernel::kDialogSetFont) {
        put_word(out, definition.point_size);
        put_string(out, definition.face_name);
    }
    for (const ControlDef& c : definition.controls) {
        put_word(out, static_cast<uint16_t>(c.x));
        put_word(out, static_cast<uint16_t>(c.y));
        put_word(out, static_cast<uint16_t>(c.cx));
        put_word(out, static_cast<uint16_t>(c.cy));
        put_word(out, static_cast<uint16_t>(c.id));
        put_dword(out, c.style);
        bool predefined = false;
        // The match is exact, case included. A match writes the one-byte code in place of the
        // string, with no terminator.
        for (const kernel::PredefinedClass& p : kernel::kPredefinedClasses) {
            if (c.class_name == p.name) {
                out.push_back(p.code);
                predefined = true;
            }
        }
        if (!predefined) put_string(out, c.class_name);
        put_string(out, c.text);
        out.push_back(0);  // no creation data
    }
    return out;
}

void TestResources::add_dialog(const char* name, const DialogDef& definition) { add_raw(name, compile_dialog(definition)); }

void TestResources::add_raw(const char* name, std::vector<uint8_t> bytes, kernel::ResourceType type) {
    m_names.emplace_back(name);
    m_parts.push_back(std::move(bytes));
    m_types.push_back(type);
}

// The result is four words and then side x side pixel bytes, row by row: a side of 32 gives 8 +
// 1024 = 1032 bytes. A transparent position outside the square leaves no pixel transparent.
void TestResources::add_icon(const char* name, int side, uint8_t colour_code, int transparent_x, int transparent_y) {
    std::vector<uint8_t> bytes;
    const auto s = static_cast<uint16_t>(side);
    put_word(bytes, s);
    put_word(bytes, s);
    put_word(bytes, static_cast<uint16_t>(s / 2));
    put_word(bytes, static_cast<uint16_t>(s / 2));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            bytes.push_back(x == transparent_x && y == transparent_y ? kernel::kImageTransparent : colour_code);
        }
    }
    add_raw(name, std::move(bytes), kernel::ResourceType::Icon);
}

// Rebuilds data and entries from the start, so a repeated call does not double them. Parts of 10
// and 6 bytes get the offsets 0 and 10.
void TestResources::install() {
    m_data.clear();
    m_entries.clear();
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const auto offset = static_cast<uint32_t>(m_data.size());
        m_data.insert(m_data.end(), m_parts[i].begin(), m_parts[i].end());
        // The entry borrows the name's characters. A deque leaves its strings in place when more
        // are appended, so these pointers outlast later adds.
        m_entries.push_back({m_types[i], 0, m_names[i].c_str(), offset,
                             static_cast<uint32_t>(m_parts[i].size())});
    }
    m_image = {m_data, m_entries};
    ASSERT_TRUE(kernel::set_module_resources(m_image));
}

}  // namespace dialog_test
