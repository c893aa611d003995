// The resource compiler's language, compiled in memory and read back with the
// kernel's readers: the forms and defaults that res/vistrum.rc does not show.
#include <gtest/gtest.h>

#include "platform/kernel/resource_templates.h"
#include "tests/rc/scratch_folder.h"
#include "tools/rc/compile_error.h"
#include "tools/rc/compiler.h"

namespace {

// Compiles small scripts inside the test process and parses the resulting bytes, so the compiler
// and the kernel's readers are tested against each other. A test passes its script to compile,
// picks one resource with find and hands the bytes to the matching parser; compile_dialog does
// this for dialogs, and block_string takes string blocks apart. find needs both name and id to
// match: a named resource has id 0, a numbered one an empty name. Its pointer leads into the
// script, which must outlive it, and is null when nothing matches.
const rc::CompiledResource* find(const rc::CompiledScript& script, kernel::ResourceType type,
                                 const std::string& name, uint16_t id = 0) {
    for (const rc::CompiledResource& resource : script.resources) {
        if (resource.type == type && resource.name.name == name && resource.name.id == id) return &resource;
    }
    return nullptr;
}

// The name given here is the one that error reports start with, as the last test checks. A script
// with an error throws rc::CompileError.
rc::CompiledScript compile(const std::string& text) { return rc::compile_script_text("test.rc", text); }

// The script must call its dialog D. The checks are EXPECT, not ASSERT, because a failing ASSERT
// returns without a value and cannot stand in a function that returns one; after a failure the
// result is an empty template.
kernel::DialogTemplate compile_dialog(const std::string& text) {
    const rc::CompiledScript script = compile(text);
    const rc::CompiledResource* resource = find(script, kernel::ResourceType::Dialog, "D");
    EXPECT_NE(resource, nullptr);
    if (resource == nullptr) return {};
    kernel::Parsed<kernel::DialogTemplate> dialog = kernel::parse_dialog_template(resource->bytes);
    EXPECT_TRUE(dialog) << dialog.error();
    return dialog ? *dialog : kernel::DialogTemplate{};
}

TEST(RcControls, ShortFormsAndTheirStyles) {
    struct Case {
        const char* statement;
        // The name as the reader returns it: the script's "button" becomes BUTTON, while MyClass
        // keeps its spelling.
        const char* class_name;
        uint32_t style;
    };
    // 0x50000000 is WS_CHILD | WS_VISIBLE, which the short forms set themselves and CONTROL does
    // not. EDITTEXT with NOT WS_BORDER | ES_AUTOHSCROLL goes from 0x50810000 to 0x50010000 and
    // then to 0x50010080. CBS_DROPDOWN puts type 2 in place of the default 1; merely adding it
    // would give 3.
    const Case cases[] = {
        // Defaults of each short form.
        {"LTEXT \"t\", 1, 0, 0, 9, 9", "STATIC", 0x50020000},
        {"RTEXT \"t\", 1, 0, 0, 9, 9", "STATIC", 0x50020002},
        {"CTEXT \"t\", 1, 0, 0, 9, 9", "STATIC", 0x50020001},
        {"ICON \"I\", 1, 0, 0", "STATIC", 0x50000003},
        {"PUSHBUTTON \"t\", 1, 0, 0, 9, 9", "BUTTON", 0x50010000},
        {"DEFPUSHBUTTON \"t\", 1, 0, 0, 9, 9", "BUTTON", 0x50010001},
        {"GROUPBOX \"t\", 1, 0, 0, 9, 9", "BUTTON", 0x50000007},
        {"EDITTEXT 1, 0, 0, 9, 9", "EDIT", 0x50810000},
        {"COMBOBOX 1, 0, 0, 9, 9", "COMBOBOX", 0x50010001},
        {"LISTBOX 1, 0, 0, 9, 9", "LISTBOX", 0x50800001},
        {"SCROLLBAR 1, 0, 0, 9, 9", "SCROLLBAR", 0x50000000},
        // A given style adds to the default, NOT takes away.
        {"LTEXT \"t\", 1, 0, 0, 9, 9, NOT WS_GROUP", "STATIC", 0x50000000},
        {"PUSHBUTTON \"t\", 1, 0, 0, 9, 9, WS_GROUP | WS_DISABLED", "BUTTON", 0x58030000},
        {"EDITTEXT 1, 0, 0, 9, 9, NOT WS_BORDER | ES_AUTOHSCROLL", "EDIT", 0x50010080},
        // A control type of its own replaces the default's.
        {"COMBOBOX 1, 0, 0, 9, 9, CBS_DROPDOWN", "COMBOBOX", 0x50010002},
        {"RTEXT \"t\", 1, 0, 0, 9, 9, SS_CENTER", "STATIC", 0x50020001},
        {"DEFPUSHBUTTON \"t\", 1, 0, 0, 9, 9, BS_OWNERDRAW", "BUTTON", 0x5001000B},
        {"SCROLLBAR 1, 0, 0, 9, 9, SBS_VERT", "SCROLLBAR", 0x50000001},
        // CONTROL takes exactly the style given, and numbers as well as names.
        {"CONTROL \"t\", 1, \"button\", BS_GROUPBOX, 0, 0, 9, 9", "BUTTON", 0x00000007},
        {"CONTROL \"t\", 1, STATIC, 0x50000002L, 0, 0, 9, 9", "STATIC", 0x50000002},
        {"CONTROL \"t\", 1, \"MyClass\", 0x40000000, 0, 0, 9, 9", "MyClass", 0x40000000},
    };
    for (const Case& c : cases) {
        const kernel::DialogTemplate dialog =
            compile_dialog(std::string("D DIALOG 0, 0, 10, 10\nBEGIN\n") + c.statement + "\nEND\n");
        ASSERT_EQ(dialog.controls.size(), 1u) << c.statement;
        EXPECT_EQ(dialog.controls[0].class_name, c.class_name) << c.statement;
        EXPECT_EQ(dialog.controls[0].style, c.style) << c.statement;
    }
}

TEST(RcControls, IdsAndPlaces) {
    const kernel::DialogTemplate dialog = compile_dialog(
        "D DIALOG 0, 0, 10, 10\nBEGIN\n"
        "  PUSHBUTTON \"a\", IDCANCEL, -5, 7, 30, 14\n"
        "  EDITTEXT 65535, 1, 2, 3, 4\n"
        "  ICON IconName, -1, 5, 6, 16, 16\n"
        "END\n");
    ASSERT_EQ(dialog.controls.size(), 3u);
    EXPECT_EQ(dialog.controls[0].id, 2);
    EXPECT_EQ(dialog.controls[0].x, -5);
    EXPECT_EQ(dialog.controls[0].cy, 14);
    // Ids are read back unsigned: 65535 stays 0xFFFF and does not turn into -1.
    EXPECT_EQ(dialog.controls[1].id, 0xFFFF);
    // An ICON control's text is the name of the icon resource, here written without quotes.
    EXPECT_EQ(dialog.controls[2].text, "IconName");
    EXPECT_EQ(dialog.controls[2].cx, 16);
}

TEST(RcDialogs, HeaderStatements) {
    struct Case {
        const char* statements;
        uint32_t style;
    };
    // CAPTION and FONT add their bits to whatever style is in force, given or default. WS_CAPTION
    // is 0x00C00000 and includes the border bit, so the default 0x80880000 becomes 0x80C80000;
    // after STYLE WS_POPUP the WS_SYSMENU bit is gone and the result is 0x80C00000.
    const Case cases[] = {
        {"", 0x80880000},                                     // WS_POPUP | WS_BORDER | WS_SYSMENU
        {"CAPTION \"c\"", 0x80C80000},                        // ... and WS_CAPTION
        {"STYLE WS_POPUP | DS_MODALFRAME", 0x80000080},       // STYLE replaces the default
        {"STYLE WS_POPUP\nCAPTION \"c\"", 0x80C00000},
        {"STYLE WS_POPUP\nFONT 8, \"Helv\"", 0x80000040},     // DS_SETFONT comes with FONT
    };
    for (const Case& c : cases) {
        const kernel::DialogTemplate dialog =
            compile_dialog(std::string("D DIALOG 1, 2, 3, 4\n") + c.statements + "\nBEGIN\nEND\n");
        EXPECT_EQ(dialog.style, c.style) << c.statements;
    }
    // The header statements together in one dialog, to show that none of them spoils the reading
    // of another. The braces stand for BEGIN and END.
    const kernel::DialogTemplate full = compile_dialog(
        "D DIALOG DISCARDABLE 1, 2, 3, 4\nSTYLE WS_POPUP\nCAPTION \"Titel\"\nFONT 8, \"Helv\"\n"
        "MENU M\nCLASS \"Klasse\"\n{\n}\n");
    EXPECT_EQ(full.caption, "Titel");
    EXPECT_TRUE(full.has_font);
    EXPECT_EQ(full.point_size, 8);
    EXPECT_EQ(full.face_name, "Helv");
    EXPECT_EQ(full.menu_name, "M");
    EXPECT_EQ(full.class_name, "Klasse");
    // A menu given as a number arrives in menu_id instead of menu_name.
    EXPECT_EQ(compile_dialog("D DIALOG 1, 2, 3, 4\nMENU 12\nBEGIN\nEND\n").menu_id, 12);
}

// String `slot` of a compiled string block.
std::string block_string(const std::vector<uint8_t>& block, unsigned slot) {
    std::size_t offset = 0;
    // Each string is one length byte and then its text, with no end mark, so a slot is reached
    // only by stepping over those before it. With "a" in slot 0, slot 1 starts at offset 2. at()
    // throws if the block ends before a length byte.
    for (unsigned i = 0; i < slot; ++i) offset += 1 + block.at(offset);
    const std::size_t length = block.at(offset);
    return std::string(block.begin() + static_cast<long>(offset) + 1,
                       block.begin() + static_cast<long>(offset + 1 + length));
}

TEST(RcStrings, EscapesAndWindows1252) {
    const rc::CompiledScript script = compile(
        "STRINGTABLE\nBEGIN\n"
        "  1 \"a\\ab\\tc\\nd\"\n"
        "  2, \"say \"\"hi\"\" \\\\ \\\"\"\n"
        "  3, \"\\xE9\\x80\"\n"
        "  4, \"€ „ü“ Ÿ\"\n"
        "  5, \"\"\n"
        "END\n");
    // Block 1 holds the ids 0 to 15, so here an id is also its slot in the block.
    const rc::CompiledResource* block = find(script, kernel::ResourceType::String, "", 1);
    ASSERT_NE(block, nullptr);
    struct Case {
        unsigned id;
        std::string bytes;
    };
    // The expected text of string 1 is split after \x08, because C++ would read the following b as
    // a further hex digit. In string 4 seven characters become seven bytes, although they take 15
    // in UTF-8.
    const Case cases[] = {
        {0, ""},                            // a missing string is empty
        {1, "a\x08" "b\tc\nd"},           // \a is RC's right-align mark 0x08, not the bell
        {2, "say \"hi\" \\ \""},          // "" and \" are quotes, \\ a backslash
        {3, "\xE9\x80"},                   // \x gives the byte as it is
        {4, "\x80 \x84\xFC\x93 \x9F"},     // UTF-8 turned into Windows-1252
        {5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(block_string(block->bytes, c.id), c.bytes) << c.id;
}

TEST(RcStrings, BlocksOfSixteen) {
    const rc::CompiledScript script = compile(
        "STRINGTABLE { 0, \"a\"  15, \"b\"  16, \"c\" }\nSTRINGTABLE PRELOAD { 65535, \"z\" }\n");
    struct Case {
        uint16_t block;
        std::size_t size;  // 16 length bytes plus the texts
    };
    // The block number is id / 16 + 1: 0 and 15 give 1, 16 gives 2, and 65535 gives 4095 + 1 =
    // 4096.
    for (const Case& c : {Case{1, 18}, Case{2, 17}, Case{4096, 17}}) {
        const rc::CompiledResource* block = find(script, kernel::ResourceType::String, "", c.block);
        ASSERT_NE(block, nullptr) << c.block;
        EXPECT_EQ(block->bytes.size(), c.size) << c.block;
    }
    EXPECT_EQ(find(script, kernel::ResourceType::String, "", 3), nullptr);
    // Block 1: "a" first, then 14 empty strings, then "b" last.
    const rc::CompiledResource* first = find(script, kernel::ResourceType::String, "", 1);
    EXPECT_EQ(first->bytes.front(), 1);
    EXPECT_EQ(first->bytes[1], 'a');
    // Bytes 0 and 1 are the first string and bytes 2 to 15 the zero lengths of ids 1 to 14, so the
    // length for id 15 is at 16.
    EXPECT_EQ(first->bytes[16], 1);
    EXPECT_EQ(first->bytes[17], 'b');
}

TEST(RcMenus, OptionsAndNesting) {
    const rc::CompiledScript script = compile(
        "/* a comment\n over lines */ M MENU\nBEGIN\n"
        "  MENUITEM \"Top\", 5, CHECKED GRAYED\n"        // options after the id, with or without commas
        "  POPUP \"P\", MENUBARBREAK\n  BEGIN\n"
        "    POPUP \"Inner\" { MENUITEM \"x\", 7, INACTIVE, MENUBREAK }\n"
        "    MENUITEM SEPARATOR\n"
        "  END\n"
        "  MENUITEM \"Help\", 8, HELP  // a comment to the end of the line\n"
        "END\n");
    const rc::CompiledResource* resource = find(script, kernel::ResourceType::Menu, "M");
    ASSERT_NE(resource, nullptr);
    const kernel::Parsed<kernel::MenuTemplate> menu = kernel::parse_menu_template(resource->bytes);
    ASSERT_TRUE(menu) << menu.error();
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[0].flags, kernel::kMenuChecked | kernel::kMenuGrayed);
    EXPECT_EQ(menu->items[1].flags, kernel::kMenuPopup | kernel::kMenuBarBreak);
    ASSERT_EQ(menu->items[1].items.size(), 2u);
    const kernel::MenuItem& inner = menu->items[1].items[0];
    ASSERT_EQ(inner.items.size(), 1u);
    // INACTIVE comes back as the disabled flag, which is separate from the one for GRAYED.
    EXPECT_EQ(inner.items[0].flags, kernel::kMenuDisabled | kernel::kMenuBreak);
    EXPECT_EQ(inner.items[0].id, 7);
    EXPECT_TRUE(menu->items[1].items[1].is_separator());
    EXPECT_EQ(menu->items[2].flags, kernel::kMenuHelp);
}

TEST(RcAccelerators, KeyForms) {
    const rc::CompiledScript script = compile(
        "A ACCELERATORS\nBEGIN\n"
        "  \"a\", 1\n"                      // a character
        "  \"^C\", 2\n"                     // Ctrl+C as a character
        "  \"a\", 3, VIRTKEY, CONTROL\n"    // the key A
        "  65, 4, ASCII, ALT\n"             // a character code
        "  VK_DELETE, 5, VIRTKEY, SHIFT, NOINVERT\n"
        "END\n");
    const rc::CompiledResource* resource = find(script, kernel::ResourceType::Accelerator, "A");
    ASSERT_NE(resource, nullptr);
    const kernel::Parsed<std::vector<kernel::Accelerator>> table = kernel::parse_accelerator_table(resource->bytes);
    ASSERT_TRUE(table) << table.error();
    // The fields are flags, key and id, in script order. "^C" gives 3, which is 'C' (67) less 64.
    // With VIRTKEY the small a becomes 65, the key code of A, while without it the character stays
    // 97. ALT is accepted on a plain character, unlike SHIFT and CONTROL.
    const kernel::Accelerator expected[] = {
        {0, 'a', 1},
        {0, 3, 2},
        {kernel::kAccelVirtKey | kernel::kAccelControl, 'A', 3},
        {kernel::kAccelAlt, 65, 4},
        {kernel::kAccelVirtKey | kernel::kAccelShift | kernel::kAccelNoInvert, 0x2E, 5},
    };
    // Must stop on a wrong count, as the loop below indexes the table by the length of expected.
    ASSERT_EQ(table->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*table)[i].flags, expected[i].flags) << i;
        EXPECT_EQ((*table)[i].key, expected[i].key) << i;
        EXPECT_EQ((*table)[i].id, expected[i].id) << i;
    }
}

TEST(RcImages, TextImagesRelativeToTheScript) {
    rc_test::ScratchFolder folder;
    folder.write("tiny.icon.txt", rc_test::kTinyIcon);
    folder.write("tiny.cursor.txt", rc_test::kTinyCursor);
    // Compiled from a real file, since the image names are resolved from the script's folder; both
    // images must be written before this call.
    const rc::CompiledScript script = rc::compile_script(
        folder.write("images.rc", "1 ICON \"tiny.icon.txt\"\nArrow CURSOR LOADONCALL \"tiny.cursor.txt\"\n"));
    ASSERT_EQ(script.dependencies.size(), 2u);
    EXPECT_EQ(script.dependencies[0], folder.path("tiny.icon.txt"));

    const rc::CompiledResource* icon = find(script, kernel::ResourceType::Icon, "", 1);
    ASSERT_NE(icon, nullptr);
    const kernel::Parsed<kernel::IconImage> icon_image = kernel::parse_icon(icon->bytes);
    ASSERT_TRUE(icon_image) << icon_image.error();
    EXPECT_EQ(icon_image->hot_x, 1);  // the centre
    EXPECT_EQ(icon_image->colours, (std::vector<uint32_t>{0, 0xFF0000, 0xFF0000, 0}));
    // Colour and mask work in pairs: mask 0xFFFFFF with colour 0 keeps the screen as it is, and
    // mask 0 lets the colour replace it.
    EXPECT_EQ(icon_image->masks, (std::vector<uint32_t>{0xFFFFFF, 0, 0, 0xFFFFFF}));

    const rc::CompiledResource* cursor = find(script, kernel::ResourceType::Cursor, "Arrow");
    ASSERT_NE(cursor, nullptr);
    const kernel::Parsed<kernel::IconImage> cursor_image = kernel::parse_cursor(cursor->bytes);
    ASSERT_TRUE(cursor_image) << cursor_image.error();
    EXPECT_EQ(cursor_image->hot_x, 1);
    EXPECT_EQ(cursor_image->hot_y, 0);
    EXPECT_EQ(cursor_image->masks, (std::vector<uint32_t>{0, 0xFFFFFF, 0xFFFFFF, 0}));
}

TEST(RcErrors, TheFirstErrorNamesFileAndLine) {
    try {
        compile("STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n");
        FAIL() << "accepted a duplicate string id";
    } catch (const rc::CompileError& error) {
        EXPECT_EQ(error.report(), "test.rc:4: duplicate string id 1");
    }
}

}  // namespace
