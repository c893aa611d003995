// The main menu "VistrumMenu" and the accelerator table "VistrumAccel" as
// compiled: every popup, item text (with its 0x08 key mark), id and flag.
#include "tests/rc/compiled_resources.h"

namespace {

// Parses the compiled menu and accelerator table and compares them, in order, with tables written
// out here. The menu test walks two levels, popups and their items, and takes an expected id of 0
// as the sign for a separator. The accelerator test looks at the raw bytes first, for the end
// mark, and then at the parsed entries. The two tables share their command ids, so a changed
// command has to be changed in both: Linien is 2100 in the menu and on F2.
struct Item {
    const char* text;  // Windows-1252; \x08 before the key name
    uint16_t id;       // 0 for the separator
};

struct Popup {
    const char* text;
    std::vector<Item> items;
};

// The key mark is split from names such as "F2" because F is a hex digit and would be read as part
// of \x08; "Shift+F1" needs no split, as S is not one.
const Popup kMenu[] = {
    {"&Datei", {{"&Beenden", 1900}}},
    {"&Benchmarks",
     {{"&Linien\x08" "F2", 2100},
      {"&Rechtecke\x08" "F3", 2200},
      {"&Kurven\x08" "F4", 2300},
      {"&BitBlt\x08" "F5", 2400},
      {"&Zoomen\x08" "F6", 2500},
      {"&Scrollen\x08" "F7", 2600},
      {"&F\xFCllen\x08" "F8", 2700},
      {"&Text\x08" "F9", 2800},
      {"&Dialog Boxen  \x08" "F10", 2900}}},  // two blanks before the mark
    {"&Optionen", {{"&640 x 480", 5052}, {"&800 x 600", 5053}, {"&1024 x 768", 5054}, {"1&280 x 1024", 5055}}},
    {"&Info", {{"\xDC" "ber &Ixo Benchmarks", 6009}}},
    {"&Hilfe",
     {{"&Index\x08" "F1", 9001},
      {"&Tastatur", 9002},
      {"&Verfahren", 9004},
      {"&Hilfe verwenden", 9005},
      {"", 0},  // the separator
      {"Hilfe &\xFC" "ber...  \x08Shift+F1", 9006}}},
};

TEST(ProgramMenu, PopupsItemsAndIdsInOrder) {
    const kernel::Parsed<kernel::MenuTemplate> menu =
        kernel::parse_menu_template(rc_test::program_resource(RT_MENU, "VistrumMenu"));
    // Fatal, since menu is dereferenced next and holds no template when parsing failed.
    ASSERT_TRUE(menu) << menu.error();
    ASSERT_EQ(menu->items.size(), std::size(kMenu));
    for (std::size_t p = 0; p < std::size(kMenu); ++p) {
        const kernel::MenuItem& popup = menu->items[p];
        EXPECT_TRUE(popup.is_popup());
        EXPECT_EQ(popup.flags, kernel::kMenuPopup) << "no check marks, greying or breaks";
        EXPECT_EQ(popup.text, kMenu[p].text);
        ASSERT_EQ(popup.items.size(), kMenu[p].items.size()) << kMenu[p].text;
        for (std::size_t i = 0; i < popup.items.size(); ++i) {
            const kernel::MenuItem& item = popup.items[i];
            const Item& expected = kMenu[p].items[i];
            EXPECT_EQ(item.text, expected.text);
            EXPECT_EQ(item.id, expected.id) << expected.text;
            // An id of 0 in the table stands for the separator, so a real command cannot be listed
            // with id 0.
            EXPECT_EQ(item.is_separator(), expected.id == 0) << expected.text;
            EXPECT_EQ(item.flags, expected.id == 0 ? kernel::kMenuSeparator : 0) << expected.text;
            // No item opens a further popup; the tables here could not describe a third level.
            EXPECT_TRUE(item.items.empty());
        }
    }
}

TEST(ProgramAccelerators, FunctionKeysGiveTheirCommands) {
    constexpr uint8_t kVirt = kernel::kAccelVirtKey;
    // Virtual key codes run on from VK_F1 = 0x70, so F2 is 0x71 and F10 is 0x79. F1 occurs twice
    // and is told apart by the shift flag alone.
    const kernel::Accelerator expected[] = {
        {kVirt, 0x70, 9001},                        // F1: help index
        {kVirt | kernel::kAccelShift, 0x70, 9006},  // Shift+F1: help mode
        {kVirt, 0x71, 2100}, {kVirt, 0x72, 2200}, {kVirt, 0x73, 2300},
        {kVirt, 0x74, 2400}, {kVirt, 0x75, 2500}, {kVirt, 0x76, 2600},
        {kVirt, 0x77, 2700}, {kVirt, 0x78, 2800}, {kVirt, 0x79, 2900},  // F2..F10
    };
    const std::span<const uint8_t> bytes = rc_test::program_resource(RT_ACCELERATOR, "VistrumAccel");
    // Only the last entry carries the end mark.
    ASSERT_EQ(bytes.size(), std::size(expected) * kernel::kAccelEntrySize);
    // The flags are the first byte of each 5-byte entry, so entry 2 is looked up at byte 10. The
    // mark has to be checked here, because the parsed flags below are compared without it.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const bool last = i + 1 == std::size(expected);
        EXPECT_EQ((bytes[i * kernel::kAccelEntrySize] & kernel::kAccelLast) != 0, last) << i;
    }
    const kernel::Parsed<std::vector<kernel::Accelerator>> table = kernel::parse_accelerator_table(bytes);
    ASSERT_TRUE(table) << table.error();
    ASSERT_EQ(table->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*table)[i].flags, expected[i].flags) << i;
        EXPECT_EQ((*table)[i].key, expected[i].key) << i;
        EXPECT_EQ((*table)[i].id, expected[i].id) << i;
    }
}

}  // namespace
