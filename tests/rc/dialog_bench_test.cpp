// The dialog box benchmark's test dialog "DialogBenchBox": all 77 controls,
// each with its class, text, place, id and style, in template order.
#include <map>

#include "tests/rc/compiled_resources.h"

namespace {

// The style keys of the test dialog and their values.
enum Key { GroupBox, GroupBoxGroup, OwnerDrawn, Push, PushGroup, Text, TextGroup, DropDown, Horizontal, Edit };

// Each value is WS_CHILD | WS_VISIBLE (0x50000000), plus WS_GROUP (0x00020000), WS_TABSTOP
// (0x00010000) or WS_BORDER (0x00800000) where wanted, plus the class's own type in the low bits:
// PushGroup is 0x50000000 + 0x00020000 + 0x00010000 = 0x50030000. Text and Horizontal have the
// same number, because type 0 is SS_LEFT for a static and SBS_HORZ for a scroll bar; only the
// class name tells those controls apart.
const std::map<Key, uint32_t> kStyle = {
    {GroupBox, 0x50000007},   {GroupBoxGroup, 0x50020007}, {OwnerDrawn, 0x5000000B},
    {Push, 0x50010000},       {PushGroup, 0x50030000},     {Text, 0x50000000},
    {TextGroup, 0x50020000},  {DropDown, 0x50010003},      {Horizontal, 0x50000000},
    {Edit, 0x50810000},
};

// One expected control. Rows are matched to compiled controls by index, since nearly all ids are
// the same and texts such as "mm" repeat.
struct Control {
    const char* class_name;
    const char* text;  // Windows-1252
    // In dialog units, relative to the dialog. For the combo boxes cy includes the opened list, so
    // the box at y 8 with cy 52 reaches past the next one at y 23.
    int16_t x, y, cx, cy;
    // Rows write -1 for a control without an id of its own; the template holds the same 16 bits as
    // 0xFFFF.
    int16_t id;
    // Looked up in kStyle, so a new enumerator needs an entry there before a row can use it.
    Key key;
};

// Row order is part of what is tested. Windows moves the focus in template order, a WS_GROUP
// control opens a group that lasts until the next one, and the & letter of a static leads to the
// control after it: Alt+F for "&Farbe" goes to the combo box in the next row. Literals such as
// "\xDC" "bersicht" are split because b is a hex digit and would be read as part of the escape.
const Control kControls[] = {
    {"BUTTON", "", 4, 0, 151, 114, -1, GroupBox},
    {"STATIC", "&Farbe", 8, 10, 70, 10, -1, Text},
    {"COMBOBOX", "", 78, 8, 75, 52, -1, DropDown},
    {"STATIC", "&RGB-Farben", 8, 25, 70, 10, -1, TextGroup},
    {"COMBOBOX", "", 78, 23, 75, 76, -1, DropDown},
    {"STATIC", "&Abtastung", 8, 40, 70, 10, -1, TextGroup},
    {"COMBOBOX", "", 78, 38, 75, 28, -1, DropDown},
    {"STATIC", "Halb&tonverfahren", 8, 55, 70, 10, -1, TextGroup},
    {"COMBOBOX", "", 78, 53, 75, 44, -1, DropDown},
    {"STATIC", "Farb&korrektur", 8, 70, 70, 10, -1, TextGroup},
    {"COMBOBOX", "", 78, 68, 75, 44, -1, DropDown},
    {"STATIC", "&Gammakorrektur", 8, 85, 70, 10, -1, TextGroup},
    {"COMBOBOX", "", 78, 83, 75, 52, -1, DropDown},
    {"STATIC", "&Helligkeit", 8, 100, 70, 10, -1, TextGroup},
    {"SCROLLBAR", "", 78, 100, 59, 9, -1, Horizontal},
    {"EDIT", "", 141, 98, 12, 12, -1, Edit},
    {"BUTTON", "", 159, 0, 149, 114, -1, GroupBoxGroup},
    {"STATIC", "Aufl\xF6sung X", 162, 10, 50, 10, -1, Text},
    {"SCROLLBAR", "", 216, 10, 52, 9, -1, Horizontal},
    {"EDIT", "", 273, 8, 17, 12, -1, Edit},
    {"BUTTON", "dpi", 291, 10, 13, 8, -1, OwnerDrawn},
    {"STATIC", "Aufl\xF6sung Y", 162, 25, 50, 10, -1, TextGroup},
    {"SCROLLBAR", "", 216, 25, 52, 9, -1, Horizontal},
    {"EDIT", "", 273, 23, 17, 12, -1, Edit},
    {"BUTTON", "dpi", 291, 25, 13, 8, -1, OwnerDrawn},
    {"STATIC", "Zoom X", 162, 40, 50, 10, -1, TextGroup},
    {"SCROLLBAR", "", 216, 40, 52, 9, -1, Horizontal},
    {"EDIT", "", 273, 38, 17, 12, -1, Edit},
    {"STATIC", "%", 292, 40, 10, 8, -1, Text},
    {"STATIC", "Zoom Y", 162, 55, 50, 10, -1, TextGroup},
    {"SCROLLBAR", "", 216, 55, 52, 9, -1, Horizontal},
    {"EDIT", "", 273, 53, 17, 12, -1, Edit},
    {"STATIC", "%", 292, 55, 10, 8, -1, Text},
    {"STATIC", "Breite", 162, 70, 50, 10, -1, TextGroup},
    {"EDIT", "", 216, 68, 38, 12, -1, Edit},
    {"STATIC", "pixel", 258, 70, 24, 8, -1, Text},
    {"STATIC", "H\xF6he", 162, 85, 50, 10, -1, TextGroup},
    {"EDIT", "", 216, 83, 38, 12, -1, Edit},
    {"STATIC", "pixel", 258, 85, 24, 8, -1, Text},
    {"STATIC", "Dateigr\xF6\xDF" "e", 162, 100, 40, 10, -1, TextGroup},
    {"BUTTON", "", 216, 94, 38, 16, -1, GroupBox},
    {"STATIC", "", 218, 100, 34, 9, -1, Text},
    {"STATIC", "kbytes", 258, 100, 24, 8, -1, Text},
    {"BUTTON", "Quick-Scan", 4, 115, 98, 70, -1, GroupBoxGroup},
    {"STATIC", "Offset &X", 8, 127, 44, 10, -1, Text},
    {"EDIT", "", 52, 125, 26, 12, -1, Edit},
    {"BUTTON", "mm", 84, 127, 16, 8, -1, OwnerDrawn},
    {"STATIC", "Offset &Y", 8, 141, 44, 10, -1, TextGroup},
    {"EDIT", "", 52, 139, 26, 12, -1, Edit},
    {"BUTTON", "mm", 84, 141, 16, 8, -1, OwnerDrawn},
    {"STATIC", "&Breite", 8, 155, 44, 10, -1, TextGroup},
    {"EDIT", "", 52, 153, 26, 12, -1, Edit},
    {"BUTTON", "mm", 84, 155, 16, 8, -1, OwnerDrawn},
    {"STATIC", "&H\xF6he", 8, 169, 44, 10, -1, TextGroup},
    {"EDIT", "", 52, 167, 26, 12, -1, Edit},
    {"BUTTON", "mm", 84, 169, 16, 8, -1, OwnerDrawn},
    {"BUTTON", "Full-Scan", 109, 115, 98, 70, -1, GroupBoxGroup},
    {"STATIC", "Offset &X", 113, 127, 44, 10, -1, Text},
    {"EDIT", "", 157, 125, 26, 12, -1, Edit},
    {"BUTTON", "mm", 189, 127, 16, 8, -1, OwnerDrawn},
    {"STATIC", "Offset &Y", 113, 141, 44, 10, -1, TextGroup},
    {"EDIT", "", 157, 139, 26, 12, -1, Edit},
    {"BUTTON", "mm", 189, 141, 16, 8, -1, OwnerDrawn},
    {"STATIC", "&Breite", 113, 155, 44, 10, -1, TextGroup},
    {"EDIT", "", 157, 153, 26, 12, -1, Edit},
    {"BUTTON", "mm", 189, 155, 16, 8, -1, OwnerDrawn},
    {"STATIC", "&H\xF6he", 113, 169, 44, 10, -1, TextGroup},
    {"EDIT", "", 157, 167, 26, 12, -1, Edit},
    {"BUTTON", "mm", 189, 169, 16, 8, -1, OwnerDrawn},
    {"BUTTON", "Quick-Area", 216, 119, 42, 15, -1, PushGroup},
    {"BUTTON", "Quick-Scan", 216, 136, 42, 15, -1, Push},
    {"BUTTON", "\xDC" "bersicht", 216, 153, 42, 15, -1, Push},
    {"BUTTON", "Full-Scan", 216, 170, 42, 15, -1, Push},
    {"BUTTON", "Laden ...", 266, 119, 42, 15, -1, Push},
    {"BUTTON", "Sichern ...", 266, 136, 42, 15, -1, Push},
    {"BUTTON", "Hilfe ...", 266, 153, 42, 15, -1, Push},
    {"BUTTON", "Abbruch", 266, 170, 42, 15, 2, Push},  // IDCANCEL
};

TEST(DialogBenchBox, HeaderIsTheTestDialog) {
    const kernel::DialogTemplate dialog = rc_test::program_dialog("DialogBenchBox");
    EXPECT_EQ(dialog.style, 0x90C00080u);  // WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME
    EXPECT_EQ(dialog.x, 4);
    EXPECT_EQ(dialog.y, 14);
    // The rightmost buttons end at 266 + 42 = 308 and the lowest at 170 + 15 = 185, which leaves 4
    // units to the edge both ways.
    EXPECT_EQ(dialog.cx, 312);
    EXPECT_EQ(dialog.cy, 189);
    EXPECT_EQ(dialog.caption, "Ixo Benchmarks Testbox");
    EXPECT_TRUE(dialog.menu_name.empty());
    // Id 0 with an empty name means no menu. The reader refuses a stored menu id of 0, so the two
    // cannot be confused.
    EXPECT_EQ(dialog.menu_id, 0);
    EXPECT_TRUE(dialog.class_name.empty());
    // Agrees with the style: 0x90C00080 lacks DS_SETFONT (0x40), the bit that announces font data
    // in the template.
    EXPECT_FALSE(dialog.has_font);
}

TEST(DialogBenchBox, EveryControlAsListed) {
    const kernel::DialogTemplate dialog = rc_test::program_dialog("DialogBenchBox");
    // Fatal, because the loop indexes dialog.controls by the row count of kControls. The number is
    // a literal and must change together with the table.
    ASSERT_EQ(dialog.controls.size(), 77u);
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const kernel::DialogControl& actual = dialog.controls[i];
        const Control& expected = kControls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1));
        EXPECT_EQ(actual.class_name, expected.class_name);
        EXPECT_EQ(actual.text, expected.text);
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.cx, expected.cx);
        EXPECT_EQ(actual.cy, expected.cy);
        // The cast turns -1 into 0xFFFF. Without it both sides would be promoted to int, and -1
        // does not equal 65535.
        EXPECT_EQ(actual.id, static_cast<uint16_t>(expected.id));
        // at() throws for a key without an entry, so a gap in kStyle fails the test instead of
        // comparing with 0.
        EXPECT_EQ(actual.style, kStyle.at(expected.key));
        EXPECT_TRUE(actual.creation_data.empty());
    }
}

TEST(DialogBenchBox, CountsPerStyleKey) {
    // Uses neither kControls nor kStyle, so these totals cross-check both. They add up to 77: 23
    // buttons, 28 statics, 6 combo boxes, 5 scroll bars and 15 edits.
    const kernel::DialogTemplate dialog = rc_test::program_dialog("DialogBenchBox");
    // (class, style) pairs as they came out of the compiler.
    std::map<std::pair<std::string, uint32_t>, int> counts;
    // operator[] starts a new pair at 0, so the first control of a kind brings it to 1.
    for (const kernel::DialogControl& control : dialog.controls) ++counts[{control.class_name, control.style}];
    const std::map<std::pair<std::string, uint32_t>, int> expected = {
        {{"BUTTON", 0x50000007}, 2},  {{"BUTTON", 0x50020007}, 3},  {{"BUTTON", 0x5000000B}, 10},
        {{"BUTTON", 0x50010000}, 7},  {{"BUTTON", 0x50030000}, 1},  {{"STATIC", 0x50000000}, 10},
        {{"STATIC", 0x50020000}, 18}, {{"COMBOBOX", 0x50010003}, 6}, {{"SCROLLBAR", 0x50000000}, 5},
        {{"EDIT", 0x50810000}, 15},
    };
    // Map equality compares the keys too: a pair that is not listed fails just as a wrong count
    // does.
    EXPECT_EQ(counts, expected);
}

}  // namespace
