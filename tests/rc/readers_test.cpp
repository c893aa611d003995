// The kernel's readers refuse malformed bytes with a message, and never read
// outside the span (the sanitizer build checks the latter): a template is data.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/resource_templates.h"
#include "res/vistrum_res.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One bad input and why it is refused. Matching a part of the message proves that the reader
// stopped for the intended reason and not at some other fault.
struct Malformed {
    const char* shows;
    Bytes bytes;
    const char* error;  // a part of the message
};

// Reads through a copy that ends exactly where the data ends, so a read past
// the end is caught by the sanitizer instead of finding a neighbour's bytes.
template <class Parse>
std::string error_of(Parse parse, const Bytes& bytes) {
    const auto copy = std::make_unique<uint8_t[]>(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    const auto result = parse(std::span<const uint8_t>(copy.get(), bytes.size()));
    // None of the expected message parts occurs in "(accepted)", so a malformed input that gets
    // through fails its case.
    return result ? std::string("(accepted)") : result.error();
}

TEST(MenuReader, RefusesMalformedTemplates) {
    // The layout is a version word and a header size word, then the items: a flags word, an id
    // word unless it is a popup, and a text ending in zero. Words are stored low byte first. Flag
    // 0x10 opens a popup and 0x80 marks the last item of its level, so a level without that mark
    // makes the reader look for one more item and run out of bytes.
    const Malformed cases[] = {
        {"no bytes at all", {}, "truncated menu header"},
        {"a header only", {0, 0, 0, 0}, "truncated menu item flags"},
        {"an unknown version", {1, 0, 0, 0, 0x80, 0, 1, 0, 'A', 0}, "version"},
        {"a header size past the end", {0, 0, 9, 0, 0x80, 0}, "truncated menu header"},
        {"an item without its id", {0, 0, 0, 0, 0x80, 0}, "truncated menu item id"},
        {"a text without its zero", {0, 0, 0, 0, 0x80, 0, 1, 0, 'A', 'B'}, "no terminating zero"},
        {"a popup whose items never end", {0, 0, 0, 0, 0x90, 0, 'P', 0, 0, 0, 1, 0, 'A', 0}, "truncated"},
        {"a last item missing its end mark", {0, 0, 0, 0, 0, 0, 1, 0, 'A', 0}, "truncated menu item flags"},
        {"unknown flag bits", {0, 0, 0, 0, 0x80, 0x10, 1, 0, 'A', 0}, "unknown menu item flags"},
        {"bytes after the end", {0, 0, 0, 0, 0x80, 0, 1, 0, 'A', 0, 7}, "bytes after the end"},
    };
    for (const Malformed& c : cases) {
        // The streamed part is evaluated only when the check fails, so the second parse costs
        // nothing in a passing run.
        EXPECT_NE(error_of(kernel::parse_menu_template, c.bytes).find(c.error), std::string::npos)
            << c.shows << ": " << error_of(kernel::parse_menu_template, c.bytes);
    }
}

// Each 4-byte popup opens a level inside the one before. The bytes run out after the 200th, so the
// depth limit has to stop the reader before it gets there; otherwise the message would be about
// truncation.
TEST(MenuReader, RefusesPopupsNestedTooDeep) {
    Bytes bytes = {0, 0, 0, 0};
    for (int i = 0; i < 200; ++i) bytes.insert(bytes.end(), {0x90, 0, 'P', 0});  // last popups, endlessly nested
    EXPECT_NE(error_of(kernel::parse_menu_template, bytes).find("nested deeper"), std::string::npos);
}

TEST(MenuReader, ReadsAWellFormedTemplate) {
    // Popup "P" with item 7 "A" and a separator; then item 9 "B" at the top.
    const Bytes bytes = {0, 0, 0, 0, 0x10, 0, 'P', 0, 0, 0, 7, 0, 'A', 0, 0x80, 0x08, 0, 0, 0,
                         0x80, 0, 9, 0, 'B', 0};
    // The popup's flags are 0x10 without 0x80, so the top level goes on after it. The separator's
    // 0x0880 closes the popup's own list, and the 0x80 of item 9 closes the menu.
    const kernel::Parsed<kernel::MenuTemplate> menu = kernel::parse_menu_template(bytes);
    ASSERT_TRUE(menu) << menu.error();
    ASSERT_EQ(menu->items.size(), 2u);
    ASSERT_EQ(menu->items[0].items.size(), 2u);
    EXPECT_EQ(menu->items[0].items[0].id, 7);
    EXPECT_TRUE(menu->items[0].items[1].is_separator());
    EXPECT_EQ(menu->items[1].text, "B");
    EXPECT_EQ(menu->items[1].flags, 0) << "the end mark is not kept";
}

TEST(AcceleratorReader, RefusesMalformedTables) {
    // An entry is a flags byte, a key word and an id word. 0x81 is a virtual key with the end
    // mark; 0x01 lacks the mark, so the reader wants a further entry; 0xA1 adds the unknown bit
    // 0x20.
    const Malformed cases[] = {
        {"no entries", {}, "truncated accelerator flags"},
        {"a cut entry", {0x81, 0x70, 0}, "truncated accelerator id"},
        {"no last mark", {0x01, 0x70, 0, 1, 0}, "truncated accelerator flags"},
        {"unknown flags", {0xA1, 0x70, 0, 1, 0}, "unknown accelerator flags"},
        {"bytes after the last", {0x81, 0x70, 0, 1, 0, 0}, "bytes after the last"},
    };
    for (const Malformed& c : cases) {
        EXPECT_NE(error_of(kernel::parse_accelerator_table, c.bytes).find(c.error), std::string::npos)
            << c.shows << ": " << error_of(kernel::parse_accelerator_table, c.bytes);
    }
}

// A dialog header with `count` controls, style `style`, and the given rest.
Bytes dialog_bytes(uint8_t count, uint32_t style, const Bytes& rest) {
    // The style goes in low byte first, then come the count and the words x = 1, y = 2, cx = 30
    // and cy = 40. The caller's rest starts with the menu field, followed by class, caption and
    // any font.
    Bytes bytes = {static_cast<uint8_t>(style), static_cast<uint8_t>(style >> 8), static_cast<uint8_t>(style >> 16),
                   static_cast<uint8_t>(style >> 24), count, 1, 0, 2, 0, 30, 0, 40, 0};
    for (uint8_t b : rest) bytes.push_back(b);  // (GCC 12 misreads insert() here as out of bounds)
    return bytes;
}

// Position 1, 2, size 3, 4, id 5, style 0x50000000, the class byte 0x82 (STATIC), the text "T" and
// a creation data length of 0. The test below patches bytes counted from the end, so a change to
// this tail must be carried over there.
const Bytes kControl = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0, 0x50, 0x82, 'T', 0, 0};

TEST(DialogReader, RefusesMalformedTemplates) {
    Bytes one_control = dialog_bytes(1, 0x80000000, {0, 0, 'C', 0});
    one_control.insert(one_control.end(), kControl.begin(), kControl.end());
    Bytes bad_class = one_control;
    // The last four bytes are class, 'T', its zero and the data length, so size - 4 hits the class
    // byte.
    bad_class[bad_class.size() - 4] = 0x8F;  // no such predefined class
    Bytes extra_past_end = one_control;
    extra_past_end.back() = 5;  // five creation bytes that are not there
    // Claims two controls but brings one, so the reader fails at the position of the second.
    Bytes too_few_controls = dialog_bytes(2, 0x80000000, {0, 0, 'C', 0});
    too_few_controls.insert(too_few_controls.end(), kControl.begin(), kControl.end());
    Bytes trailing = one_control;
    trailing.push_back(0);
    // {0, 0, 'C', 0} means no menu, no class and the caption "C". 0xFF in the menu field announces
    // an id word. Style bit 0x40 (DS_SETFONT) demands a point size word and a face name after the
    // caption, so {0, 0, 0} is complete without that bit and cut short with it.
    const Malformed cases[] = {
        {"no bytes", {}, "truncated dialog style"},
        {"a cut header", {0, 0, 0, 0x80, 0, 1, 0}, "truncated dialog position"},
        {"no caption", dialog_bytes(0, 0x80000000, {0, 0}), "dialog caption has no terminating zero"},
        {"a menu id cut short", dialog_bytes(0, 0x80000000, {0xFF, 1}), "truncated dialog menu id"},
        {"a menu id of 0", dialog_bytes(0, 0x80000000, {0xFF, 0, 0, 0, 0}), "menu id 0"},
        {"a font style without a font", dialog_bytes(0, 0x80000040, {0, 0, 0}), "truncated dialog font size"},
        {"a font name without its zero", dialog_bytes(0, 0x80000040, {0, 0, 0, 8, 0, 'H'}), "font name"},
        {"an unknown control class", bad_class, "unknown predefined control class"},
        {"creation data past the end", extra_past_end, "truncated control creation data"},
        {"fewer controls than counted", too_few_controls, "truncated control position"},
        {"bytes after the last control", trailing, "bytes after the last dialog control"},
    };
    for (const Malformed& c : cases) {
        EXPECT_NE(error_of(kernel::parse_dialog_template, c.bytes).find(c.error), std::string::npos)
            << c.shows << ": " << error_of(kernel::parse_dialog_template, c.bytes);
    }
}

TEST(DialogReader, ReadsNamedClassesMenuIdsAndFonts) {
    // Menu id 7, class "K", caption "C", then 8 points and "Helv", which are expected only because
    // the style has bit 0x40.
    Bytes bytes = dialog_bytes(1, 0x80000040, {0xFF, 7, 0, 'K', 0, 'C', 0, 8, 0, 'H', 'e', 'l', 'v', 0});
    // The class here is text ending in zero where kControl has a single byte of 0x80 or more. The
    // length byte 2 near the end covers 0xAB and 0xCD.
    const Bytes control = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0, 0x50, 'M', 'y', 0, 'T', 0, 2, 0xAB, 0xCD};
    bytes.insert(bytes.end(), control.begin(), control.end());
    const kernel::Parsed<kernel::DialogTemplate> dialog = kernel::parse_dialog_template(bytes);
    ASSERT_TRUE(dialog) << dialog.error();
    EXPECT_EQ(dialog->menu_id, 7);
    EXPECT_EQ(dialog->class_name, "K");
    EXPECT_TRUE(dialog->has_font);
    EXPECT_EQ(dialog->point_size, 8);
    EXPECT_EQ(dialog->face_name, "Helv");
    ASSERT_EQ(dialog->controls.size(), 1u);
    EXPECT_EQ(dialog->controls[0].class_name, "My");
    EXPECT_EQ(dialog->controls[0].style, 0x50000000u);
    EXPECT_EQ(dialog->controls[0].creation_data, (std::vector<uint8_t>{0xAB, 0xCD}));
}

// Builds the four header words and then the given number of pixels, one byte each and all with the
// same code. The pixel count is not derived from w * h, so a test can make the two disagree. Hot
// spots must stay below 256, as their high byte is written as 0.
Bytes image_bytes(uint16_t w, uint16_t h, uint16_t hx, uint16_t hy, std::size_t pixels, uint8_t code) {
    Bytes bytes = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                   static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(hx), 0, static_cast<uint8_t>(hy), 0};
    for (std::size_t i = 0; i < pixels; ++i) bytes.push_back(code);
    return bytes;
}

TEST(ImageReader, RefusesMalformedImages) {
    struct Case {
        const char* shows;
        bool cursor;
        Bytes bytes;
        const char* error;
    };
    // Each input has one fault and is otherwise in order: the 257 x 1 image does bring 257 pixels,
    // so only its width is wrong. For a width of 4 the hot spot may be 0 to 3. Codes 0 to 15 are
    // colours, 16 is transparent and 17 inverted, which makes 18 the first unknown one; 17 is
    // refused in icons, and a colour like 9 in cursors.
    const Case cases[] = {
        {"a cut header", false, {32, 0, 32, 0}, "truncated image header"},
        {"zero width", false, image_bytes(0, 4, 0, 0, 0, 0), "size out of range"},
        {"too wide", false, image_bytes(257, 1, 0, 0, 257, 0), "size out of range"},
        {"a hot spot outside", true, image_bytes(4, 4, 4, 0, 16, 0), "hot spot outside"},
        {"too few pixels", false, image_bytes(4, 4, 0, 0, 15, 0), "truncated image pixels"},
        {"too many pixels", false, image_bytes(4, 4, 0, 0, 17, 0), "bytes after the image pixels"},
        {"a code past the palette", false, image_bytes(2, 2, 0, 0, 4, 18), "pixel (0, 0) has code 18"},
        {"an inverted pixel in an icon", false, image_bytes(2, 2, 0, 0, 4, 17), "not allowed in an icon"},
        {"a colour in a cursor", true, image_bytes(2, 2, 0, 0, 4, 9), "not allowed in a cursor"},
    };
    for (const Case& c : cases) {
        const std::string error =
            c.cursor ? error_of(kernel::parse_cursor, c.bytes) : error_of(kernel::parse_icon, c.bytes);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.shows << ": " << error;
    }
}

TEST(ImageReader, TurnsCodesIntoColourAndMask) {
    // Black, white, transparent, inverted.
    Bytes bytes = image_bytes(4, 1, 1, 0, 0, 0);
    // The image was built with no pixels of its own, so these four codes are exactly its 4 x 1
    // pixels.
    bytes.insert(bytes.end(), {0, 15, 16, 17});
    const kernel::Parsed<kernel::IconImage> cursor = kernel::parse_cursor(bytes);
    ASSERT_TRUE(cursor) << cursor.error();
    EXPECT_EQ(cursor->hot_x, 1);
    // Colour and mask work as a pair: the screen is ANDed with the mask and then XORed with the
    // colour. Mask 0 paints the colour itself; with mask 0xFFFFFF, colour 0 leaves the screen
    // alone and colour 0xFFFFFF inverts it.
    EXPECT_EQ(cursor->colours, (std::vector<uint32_t>{0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}));
    EXPECT_EQ(cursor->masks, (std::vector<uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}));
    // An icon's codes are the VGA colours: 9 is red, 12 blue.
    const kernel::Parsed<kernel::IconImage> icon = kernel::parse_icon(image_bytes(2, 1, 1, 0, 2, 9));
    ASSERT_TRUE(icon) << icon.error();
    EXPECT_EQ(icon->colours, (std::vector<uint32_t>{0xFF0000, 0xFF0000}));
}

// Runs the reader that fits a resource type; the message, or "" when read.
std::string read_as(kernel::ResourceType type, const Bytes& bytes) {
    // Passes on the result of error_of, so a template that was read gives "(accepted)". A type
    // without a reader gives "(no reader)", which the test below reports as a failure for the
    // whole template.
    switch (type) {
        case kernel::ResourceType::Menu: return error_of(kernel::parse_menu_template, bytes);
        case kernel::ResourceType::Accelerator: return error_of(kernel::parse_accelerator_table, bytes);
        case kernel::ResourceType::Dialog: return error_of(kernel::parse_dialog_template, bytes);
        case kernel::ResourceType::Icon: return error_of(kernel::parse_icon, bytes);
        case kernel::ResourceType::Cursor: return error_of(kernel::parse_cursor, bytes);
        default: return "(no reader)";
    }
}

// Works because each format says where it ends, by an end mark, a count or the image size. No
// shorter piece is then complete, and an added byte is always left over.
TEST(Readers, EveryCutOrLengthenedProgramTemplateIsRefused) {
    const kernel::ResourceImage& image = VistrumResources();
    int checked = 0;
    for (const kernel::ResourceEntry& entry : image.entries) {
        // Strings are skipped because read_as has no reader for them.
        if (entry.type == kernel::ResourceType::String) continue;
        const auto whole = image.data.subspan(entry.offset, entry.size);
        Bytes bytes(whole.begin(), whole.end());
        EXPECT_EQ(read_as(entry.type, bytes), "(accepted)") << entry.name;
        // Tries each shorter length from 0 up. A 32 x 32 image has 8 header bytes and 1024 pixels,
        // so it is cut in 1032 ways.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
            EXPECT_NE(read_as(entry.type, cut), "(accepted)") << entry.name << " cut to " << length;
        }
        bytes.push_back(0);
        EXPECT_NE(read_as(entry.type, bytes), "(accepted)") << entry.name << " with a byte more";
        ++checked;
    }
    // Keeps the test from passing on an empty or shortened image; a resource added to the program
    // or removed from it changes this number.
    EXPECT_EQ(checked, 18);  // 3 icons, 2 cursors, the menu, the accelerators, 11 dialogs
}

}  // namespace
