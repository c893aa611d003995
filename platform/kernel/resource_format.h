// The compiled form of the program's resources: the byte layouts that the
// resource compiler (tools/rc) writes and the kernel's readers read, and the
// directory that ties names to bytes. The compiler includes this header, so it
// needs nothing but the standard library.
//
// Every number is little-endian and nothing is aligned, as in a Windows 3.0
// executable's resource segments.
//
// Menu template
//   WORD version (0), WORD header size (0, the bytes between header and items)
//   items, each: WORD flags; WORD id unless kMenuPopup; text, zero-terminated.
//   A popup's items follow it directly; the last item of every level carries
//   kMenuEnd. A separator is written as flags kMenuSeparator, id 0, text "".
//
// Accelerator table
//   entries of 5 bytes: BYTE flags (kAccel*), WORD key, WORD command id;
//   the last entry has kAccelLast in its flags.
//
// Dialog template
//   DWORD style, BYTE control count, WORD x, y, cx, cy (dialog units),
//   menu name, class name, caption: each zero-terminated (a menu may instead
//   be 0xFF followed by a WORD id); when the style has kDialogSetFont:
//   WORD point size and the face name, zero-terminated.
//   Then each control: WORD x, y, cx, cy, WORD id, DWORD style, the class as
//   one byte (kClass*, high bit set) or a zero-terminated name, the text
//   zero-terminated, BYTE count of creation bytes and those bytes.
//
// String table
//   block n (the resource id) holds strings 16 * (n - 1) to 16 * n - 1, each
//   as a BYTE length and that many bytes, without terminator; a missing
//   string has length 0.
//
// Icon and cursor (our own format)
//   WORD width, WORD height, WORD hot spot x, WORD hot spot y, then
//   width * height BYTE pixel codes, rows top to bottom: 0..15 the sixteen VGA
//   colours of kImageColours, kImageTransparent, kImageInverted. Icons use the
//   colours and transparent (hot spot at the centre); cursors black, white,
//   transparent and inverted.
//
// Strings everywhere are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kernel {

// The resource types of the directory (the numbers of RT_CURSOR and friends).
enum class ResourceType : uint16_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Menu = 4,
    Dialog = 5,
    String = 6,
    Accelerator = 9,
};

// One directory entry: a resource is named either by a string (name not
// null) or by a 16-bit id; its bytes are data[offset, offset + size).
struct ResourceEntry {
    ResourceType type;
    uint16_t id;
    const char* name;
    uint32_t offset;
    uint32_t size;
};

// The compiled resources of a module: one block of bytes and its directory.
struct ResourceImage {
    std::span<const uint8_t> data;
    std::span<const ResourceEntry> entries;
};

// --- Menu item flags -----------------------------------------------------------
inline constexpr uint16_t kMenuGrayed = 0x0001;
inline constexpr uint16_t kMenuDisabled = 0x0002;
inline constexpr uint16_t kMenuChecked = 0x0008;
inline constexpr uint16_t kMenuPopup = 0x0010;
inline constexpr uint16_t kMenuBarBreak = 0x0020;
inline constexpr uint16_t kMenuBreak = 0x0040;
inline constexpr uint16_t kMenuEnd = 0x0080;
inline constexpr uint16_t kMenuSeparator = 0x0800;
inline constexpr uint16_t kMenuHelp = 0x4000;
inline constexpr uint16_t kMenuKnownFlags = kMenuGrayed | kMenuDisabled | kMenuChecked | kMenuPopup |
                                            kMenuBarBreak | kMenuBreak | kMenuEnd | kMenuSeparator |
                                            kMenuHelp;
// Popups may nest no deeper than this (a bound for the reader's recursion).
inline constexpr int kMenuMaxDepth = 8;

// --- Accelerator flags -----------------------------------------------------------
inline constexpr uint8_t kAccelVirtKey = 0x01;
inline constexpr uint8_t kAccelNoInvert = 0x02;
inline constexpr uint8_t kAccelShift = 0x04;
inline constexpr uint8_t kAccelControl = 0x08;
inline constexpr uint8_t kAccelAlt = 0x10;
inline constexpr uint8_t kAccelLast = 0x80;
inline constexpr uint8_t kAccelKnownFlags =
    kAccelVirtKey | kAccelNoInvert | kAccelShift | kAccelControl | kAccelAlt | kAccelLast;
inline constexpr std::size_t kAccelEntrySize = 5;

// --- Dialogs ---------------------------------------------------------------------
inline constexpr uint32_t kDialogSetFont = 0x00000040;  // DS_SETFONT
inline constexpr uint8_t kDialogMenuOrdinal = 0xFF;     // menu given by id
inline constexpr std::size_t kDialogMaxControls = 255;  // the count is one byte

// The predefined control classes, written as one byte.
struct PredefinedClass {
    uint8_t code;
    const char* name;
};
inline constexpr PredefinedClass kPredefinedClasses[] = {
    {0x80, "BUTTON"}, {0x81, "EDIT"},      {0x82, "STATIC"},
    {0x83, "LISTBOX"}, {0x84, "SCROLLBAR"}, {0x85, "COMBOBOX"},
};

// --- String tables -----------------------------------------------------------------
inline constexpr unsigned kStringsPerBlock = 16;
inline constexpr std::size_t kStringMaxLength = 255;  // the length is one byte

constexpr uint16_t string_block_id(uint16_t string_id) {
    return static_cast<uint16_t>(string_id / kStringsPerBlock + 1);
}

// --- Icons and cursors -------------------------------------------------------------
inline constexpr std::size_t kImageHeaderSize = 8;
inline constexpr uint16_t kImageMaxSide = 256;
inline constexpr uint8_t kImageBlack = 0;
inline constexpr uint8_t kImageWhite = 15;
inline constexpr uint8_t kImageTransparent = 16;
inline constexpr uint8_t kImageInverted = 17;

// The sixteen VGA colours, by pixel code; the names are those an image file's
// legend uses.
struct ImageColour {
    const char* name;
    uint32_t xrgb;
};
inline constexpr ImageColour kImageColours[16] = {
    {"black", 0x000000},  {"maroon", 0x800000}, {"green", 0x008000}, {"olive", 0x808000},
    {"navy", 0x000080},   {"purple", 0x800080}, {"teal", 0x008080},  {"silver", 0xC0C0C0},
    {"gray", 0x808080},   {"red", 0xFF0000},    {"lime", 0x00FF00},  {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},   {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF}, {"white", 0xFFFFFF},
};

// Which pixel codes an image of each type may hold: the one rule for the
// compiler and the readers.
constexpr bool image_code_allowed(ResourceType type, uint8_t code) {
    if (type == ResourceType::Cursor) {
        return code == kImageBlack || code == kImageWhite || code == kImageTransparent ||
               code == kImageInverted;
    }
    return code <= kImageTransparent;
}

}  // namespace kernel
