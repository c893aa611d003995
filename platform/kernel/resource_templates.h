// Readers of the compiled resource forms (layouts in resource_format.h): each
// turns the bytes of a menu, accelerator table, dialog, icon or cursor into a
// plain structure for USER and GDI. They refuse malformed bytes with a message
// saying what is wrong and where, and never read outside the span.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/resource_format.h"

namespace kernel {

// A parsed value, or the reason there is none.
template <class T>
class Parsed {
public:
    Parsed(T value) : m_value(std::move(value)) {}
    static Parsed failure(std::string error) { return Parsed(std::move(error), 0); }

    explicit operator bool() const { return m_value.has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T& value() { return *m_value; }
    const std::string& error() const { return m_error; }

private:
    Parsed(std::string error, int) : m_error(std::move(error)) {}
    std::optional<T> m_value;
    std::string m_error;
};

// --- Menus -------------------------------------------------------------------------
struct MenuItem {
    uint16_t flags = 0;  // kMenu* without kMenuEnd
    uint16_t id = 0;     // 0 for popups and separators
    std::string text;    // Windows-1252; 0x08 right-aligns what follows
    std::vector<MenuItem> items;  // a popup's items

    bool is_popup() const { return (flags & kMenuPopup) != 0; }
    bool is_separator() const { return (flags & kMenuSeparator) != 0; }
};

struct MenuTemplate {
    std::vector<MenuItem> items;  // the menu bar
};

Parsed<MenuTemplate> parse_menu_template(std::span<const uint8_t> bytes);

// --- Accelerators ------------------------------------------------------------------
struct Accelerator {
    uint8_t flags = 0;  // kAccel* without kAccelLast
    uint16_t key = 0;   // a virtual key with kAccelVirtKey, else a character
    uint16_t id = 0;    // the command it sends
};

Parsed<std::vector<Accelerator>> parse_accelerator_table(std::span<const uint8_t> bytes);

// --- Dialogs -----------------------------------------------------------------------
struct DialogControl {
    int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    uint16_t id = 0;
    uint32_t style = 0;
    std::string class_name;  // predefined classes by their upper-case name
    std::string text;
    std::vector<uint8_t> creation_data;
};

struct DialogTemplate {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu_name;     // empty for none, unless the menu is given by id
    uint16_t menu_id = 0;      // nonzero when the menu is given by id
    std::string class_name;    // empty for the standard dialog class
    std::string caption;
    bool has_font = false;     // the style holds kDialogSetFont
    uint16_t point_size = 0;
    std::string face_name;
    std::vector<DialogControl> controls;
};

Parsed<DialogTemplate> parse_dialog_template(std::span<const uint8_t> bytes);

// --- Icons and cursors -------------------------------------------------------------
// Pixels are drawn as screen = (screen AND mask) XOR colour, per pixel, with
// the mask all ones (0xFFFFFF) or all zeros: a coloured pixel has mask 0 and
// its colour; a transparent one mask ones and colour 0; an inverted one mask
// ones and colour white.
struct IconImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<uint32_t> colours;  // XRGB, rows top to bottom
    std::vector<uint32_t> masks;    // 0 or 0xFFFFFF per pixel
};

Parsed<IconImage> parse_icon(std::span<const uint8_t> bytes);
Parsed<IconImage> parse_cursor(std::span<const uint8_t> bytes);

}  // namespace kernel
