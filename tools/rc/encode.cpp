// The writers of the compiled resource forms.
#include "tools/rc/encode.h"

#include <cctype>

namespace rc {
namespace {

// Turns menus, accelerator tables, dialogs, images and string tables into flat byte vectors. Each
// encoder fills a ByteWriter of its own, field by field in file order, and hands the buffer over
// with take(), so nothing is shared between calls. Numbers go low byte first, with no padding
// between fields. Where a count is stored it takes one byte; menus and accelerator tables store
// none and flag their last entry instead.
class ByteWriter {
public:
    void byte(uint8_t value) { m_bytes.push_back(value); }
    void word(uint16_t value) {
        byte(static_cast<uint8_t>(value & 0xFF));
        byte(static_cast<uint8_t>(value >> 8));
    }
    void dword(uint32_t value) {
        word(static_cast<uint16_t>(value & 0xFFFF));
        word(static_cast<uint16_t>(value >> 16));
    }
    void string(const std::string& text) {  // the lexer never lets a zero byte in
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        byte(0);
    }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Writes one level depth first: a popup's items follow its text directly, before its next sibling.
// kMenuEnd marks the last item of each level, as no item count is written. Popups carry no id.
void write_menu_level(ByteWriter& out, const std::vector<kernel::MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const kernel::MenuItem& item = items[i];
        const bool last = i + 1 == items.size();
        out.word(static_cast<uint16_t>(item.flags | (last ? kernel::kMenuEnd : 0)));
        if (!item.is_popup()) out.word(item.id);
        out.string(item.text);
        if (item.is_popup()) write_menu_level(out, item.items);
    }
}

bool equal_ignoring_case(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    // Both must end together, or a name that is only the start of the other would match.
    return i == a.size() && b[i] == '\0';
}

// A predefined class shrinks to its one-byte code, whatever the case of its name; other names are
// written as strings.
void write_control_class(ByteWriter& out, const std::string& name) {
    for (const kernel::PredefinedClass& predefined : kernel::kPredefinedClasses) {
        if (equal_ignoring_case(name, predefined.name)) {
            out.byte(predefined.code);
            return;
        }
    }
    out.string(name);
}

}  // namespace

std::vector<uint8_t> encode_menu(const kernel::MenuTemplate& menu) {
    ByteWriter out;
    out.word(0);  // version
    out.word(0);  // header size
    write_menu_level(out, menu.items);
    return out.take();
}

// Each entry takes five bytes: flags, key and id. An empty table gives no bytes at all.
std::vector<uint8_t> encode_accelerators(const std::vector<kernel::Accelerator>& table) {
    ByteWriter out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool last = i + 1 == table.size();
        out.byte(static_cast<uint8_t>(table[i].flags | (last ? kernel::kAccelLast : 0)));
        out.word(table[i].key);
        out.word(table[i].id);
    }
    return out.take();
}

std::vector<uint8_t> encode_dialog(const kernel::DialogTemplate& dialog) {
    ByteWriter out;
    // The style bit is forced to agree with has_font, because the point size and face name are
    // written only in that case.
    out.dword(dialog.has_font ? (dialog.style | kernel::kDialogSetFont) : (dialog.style & ~kernel::kDialogSetFont));
    out.byte(static_cast<uint8_t>(dialog.controls.size()));
    out.word(static_cast<uint16_t>(dialog.x));
    out.word(static_cast<uint16_t>(dialog.y));
    out.word(static_cast<uint16_t>(dialog.cx));
    out.word(static_cast<uint16_t>(dialog.cy));
    // A nonzero id wins over a name. With neither, the empty string leaves a single zero byte.
    if (dialog.menu_id != 0) {
        out.byte(kernel::kDialogMenuOrdinal);
        out.word(dialog.menu_id);
    } else {
        out.string(dialog.menu_name);
    }
    out.string(dialog.class_name);
    out.string(dialog.caption);
    if (dialog.has_font) {
        out.word(dialog.point_size);
        out.string(dialog.face_name);
    }
    for (const kernel::DialogControl& control : dialog.controls) {
        out.word(static_cast<uint16_t>(control.x));
        out.word(static_cast<uint16_t>(control.y));
        out.word(static_cast<uint16_t>(control.cx));
        out.word(static_cast<uint16_t>(control.cy));
        out.word(control.id);
        out.dword(control.style);
        write_control_class(out, control.class_name);
        out.string(control.text);
        // The length byte is written even when there is no creation data, as 0.
        out.byte(static_cast<uint8_t>(control.creation_data.size()));
        for (uint8_t b : control.creation_data) out.byte(b);
    }
    return out.take();
}

// The type and the number of codes are not written; the count follows from width times height.
std::vector<uint8_t> encode_image(const ImageCodes& image) {
    ByteWriter out;
    out.word(image.width);
    out.word(image.height);
    out.word(image.hot_x);
    out.word(image.hot_y);
    for (uint8_t code : image.codes) out.byte(code);
    return out.take();
}

std::vector<StringBlock> encode_string_blocks(const std::map<uint16_t, std::string>& strings) {
    std::vector<StringBlock> blocks;
    auto next = strings.begin();
    while (next != strings.end()) {
        const uint16_t block_id = kernel::string_block_id(next->first);
        // Block ids start at 1, so block 1 begins at string id 0.
        const unsigned first = (block_id - 1u) * kernel::kStringsPerBlock;
        ByteWriter out;
        // The counter is wider than 16 bits because the end of the topmost block can pass 65535,
        // where a 16-bit id would wrap.
        for (unsigned id = first; id < first + kernel::kStringsPerBlock; ++id) {
            auto found = strings.find(static_cast<uint16_t>(id));
            if (found == strings.end()) {
                // A missing id still takes a slot of length 0, since strings are found by position
                // in the block. An empty string looks the same.
                out.byte(0);
                continue;
            }
            out.byte(static_cast<uint8_t>(found->second.size()));
            for (char c : found->second) out.byte(static_cast<uint8_t>(c));
            // Leaves next just past the last string of this block, so the outer loop goes on with
            // the next block that has strings and skips empty ones.
            next = std::next(found);
        }
        blocks.push_back({block_id, out.take()});
    }
    return blocks;
}

}  // namespace rc
