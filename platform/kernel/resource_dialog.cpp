// Reads a compiled dialog template: the dialog's header and its controls.
#include "platform/kernel/resource_reader.h"
#include "platform/kernel/resource_templates.h"

namespace kernel {
namespace {

// A control's class: one byte of a predefined class, or a name.
std::string read_control_class(ResourceReader& reader, std::span<const uint8_t> bytes) {
    // The class byte is peeked at through bytes, which would index past the end here; the read
    // makes the reader record the failure instead.
    if (reader.at_end()) {
        reader.byte("control class");  // records the truncation
        return {};
    }
    const uint8_t first = bytes[reader.offset()];
    // A clear high bit means the peeked byte already belongs to the name. It has not been
    // consumed, so string reads the name from its first character.
    if ((first & 0x80) == 0) return reader.string("control class name");
    reader.byte("control class");
    for (const PredefinedClass& predefined : kPredefinedClasses) {
        if (predefined.code == first) return predefined.name;
    }
    reader.fail("unknown predefined control class");
    return {};
}

// The fields are read one statement at a time because their order is the layout of the data. The
// caller must check reader.ok() before using the result, as a failed read does not return early.
// `bytes` must be the span the reader was built on, since the reader's offset indexes it.
DialogControl read_control(ResourceReader& reader, std::span<const uint8_t> bytes) {
    DialogControl control;
    control.x = static_cast<int16_t>(reader.word("control position"));
    control.y = static_cast<int16_t>(reader.word("control position"));
    control.cx = static_cast<int16_t>(reader.word("control size"));
    control.cy = static_cast<int16_t>(reader.word("control size"));
    control.id = reader.word("control id");
    control.style = reader.dword("control style");
    control.class_name = read_control_class(reader, bytes);
    control.text = reader.string("control text");
    const uint8_t extra = reader.byte("control creation data count");
    std::span<const uint8_t> data = reader.bytes(extra, "control creation data");
    // Copies the data, so the control does not depend on the input bytes staying alive. The count
    // is one byte, so at most 255 bytes are taken.
    control.creation_data.assign(data.begin(), data.end());
    return control;
}

}  // namespace

Parsed<DialogTemplate> parse_dialog_template(std::span<const uint8_t> bytes) {
    ResourceReader reader(bytes);
    DialogTemplate dialog;
    dialog.style = reader.dword("dialog style");
    // The count stands in the header well before the controls, so it is held until the loop at the
    // end.
    const uint8_t count = reader.byte("dialog control count");
    dialog.x = static_cast<int16_t>(reader.word("dialog position"));
    dialog.y = static_cast<int16_t>(reader.word("dialog position"));
    dialog.cx = static_cast<int16_t>(reader.word("dialog size"));
    dialog.cy = static_cast<int16_t>(reader.word("dialog size"));
    // Peeks without consuming: the marker byte announces a numeric menu id, while any other byte
    // is the start of the menu name and must be left for string.
    if (!reader.at_end() && bytes[reader.offset()] == kDialogMenuOrdinal) {
        reader.byte("dialog menu");
        dialog.menu_id = reader.word("dialog menu id");
        if (reader.ok() && dialog.menu_id == 0) reader.fail("dialog menu id 0");
    } else {
        dialog.menu_name = reader.string("dialog menu name");
    }
    dialog.class_name = reader.string("dialog class name");
    dialog.caption = reader.string("dialog caption");
    // The font fields are present only with this style bit. Reading them without it would take the
    // bytes of the first control and shift everything after.
    if ((dialog.style & kDialogSetFont) != 0) {
        dialog.has_font = true;
        dialog.point_size = reader.word("dialog font size");
        dialog.face_name = reader.string("dialog font name");
    }
    // The count is a single byte, so a false one reserves room for 255 controls at most.
    dialog.controls.reserve(count);
    for (unsigned i = 0; i < count && reader.ok(); ++i) {
        DialogControl control = read_control(reader, bytes);
        // A control cut short by a failure is not added, and the loop condition then stops the
        // scan.
        if (reader.ok()) dialog.controls.push_back(std::move(control));
    }
    // Leftover bytes mean the count and the data disagree, so the whole template is refused.
    if (reader.ok() && !reader.at_end()) reader.fail("bytes after the last dialog control");
    if (!reader.ok()) return Parsed<DialogTemplate>::failure(reader.error());
    return dialog;
}

}  // namespace kernel
