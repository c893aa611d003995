// The nine result dialogs and the About box as compiled.
#include "tests/rc/compiled_resources.h"

namespace {

// Compares compiled dialogs, header first and then control by control, with values written out
// here. The result dialogs share one layout, so a single test walks a table of their differences
// and builds the eight expected controls of each from its row. The About box has its own list,
// into which the texts that may vary are copied from the dialog itself. Both hand their lists to
// expect_controls, which matches by position, so the lists must be in template order.
constexpr uint32_t kStaticLeft = 0x50000000;   // WS_CHILD | WS_VISIBLE | SS_LEFT
constexpr uint32_t kStaticRight = 0x50000002;  // WS_CHILD | WS_VISIBLE | SS_RIGHT
constexpr uint32_t kDefPush = 0x50010001;      // ... | WS_TABSTOP | BS_DEFPUSHBUTTON
constexpr uint32_t kPush = 0x50010000;         // ... | WS_TABSTOP | BS_PUSHBUTTON

// What sets one result dialog apart from the others; position, size, style and the remaining texts
// are the same for the whole table.
struct ResultDialog {
    const char* name;
    // With 2100 the value fields are 2101, 2102 and 2103 and the help button is 2105. The number
    // is also the id of the menu item for the same benchmark.
    uint16_t command;     // B: the value fields are B+1..B+3, the help button B+5
    const char* caption;  // Windows-1252
    const char* third_label;
};

// The commands lie 100 apart, so the ids derived from one row (at most B+5) stay clear of the next
// row's.
const ResultDialog kResultDialogs[] = {
    {"LineResultBox", 2100, "Ergebnis: Linien", "Zeit pro Linie:"},
    {"RectangleResultBox", 2200, "Ergebnis: Rechtecke", "Zeit pro Rechteck:"},
    {"CurveResultBox", 2300, "Ergebnis: Kurven", "Zeit pro Ellipse:"},
    {"BitBltResultBox", 2400, "Ergebnis: BitBlt", "Zeit pro BitBlt:"},
    {"StretchBltResultBox", 2500, "Ergebnis: Zoomen", "Zeit pro StretchBlt:"},
    {"ScrollResultBox", 2600, "Ergebnis: Scrollen", "Zeit pro Scroll:"},
    {"FillResultBox", 2700, "Ergebnis: F\xFCllen", "Zeit pro Fill:"},
    {"TextResultBox", 2800, "Ergebnis: Text", "Zeit pro Textzeile:"},
    {"DialogResultBox", 2900, "Ergebnis: Dialog Boxen", "Zeit pro Dialogbox:"},
};

// One expected control with its style spelled out. The text is a std::string, not a pointer, so
// that it can also hold a text read from the dialog at run time.
struct Expected {
    const char* class_name;
    std::string text;
    int16_t x, y, cx, cy;
    uint16_t id;
    uint32_t style;
};

// Checks the controls pairwise. On a wrong count the ASSERT leaves this function before anything
// is indexed, but the calling test goes on after the call.
void expect_controls(const kernel::DialogTemplate& dialog, const std::vector<Expected>& expected) {
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const kernel::DialogControl& actual = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1));
        EXPECT_EQ(actual.class_name, expected[i].class_name);
        EXPECT_EQ(actual.text, expected[i].text);
        EXPECT_EQ(actual.x, expected[i].x);
        EXPECT_EQ(actual.y, expected[i].y);
        EXPECT_EQ(actual.cx, expected[i].cx);
        EXPECT_EQ(actual.cy, expected[i].cy);
        EXPECT_EQ(actual.id, expected[i].id);
        EXPECT_EQ(actual.style, expected[i].style);
    }
}

TEST(ResultDialogs, NineDialogsOfOneLayout) {
    for (const ResultDialog& row : kResultDialogs) {
        // Nests with the trace in expect_controls, so a failure names both the dialog and the
        // control number.
        SCOPED_TRACE(row.name);
        const kernel::DialogTemplate dialog = rc_test::program_dialog(row.name);
        EXPECT_EQ(dialog.style, 0x90C00080u);  // WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME
        EXPECT_EQ(dialog.x, 32);
        EXPECT_EQ(dialog.y, 36);
        EXPECT_EQ(dialog.cx, 136);
        EXPECT_EQ(dialog.cy, 66);
        EXPECT_EQ(dialog.caption, row.caption);
        EXPECT_FALSE(dialog.has_font);
        // b + 1 is computed as int, and a list in braces does not narrow a run-time int to
        // uint16_t by itself; hence the casts on the ids below.
        const uint16_t b = row.command;
        // The value -1 in 16 bits: a control without an id of its own.
        constexpr uint16_t kNoId = 0xFFFF;
        expect_controls(dialog, {
            {"STATIC", "Operationen:", 6, 8, 80, 8, kNoId, kStaticLeft},
            {"STATIC", "", 90, 8, 38, 8, static_cast<uint16_t>(b + 1), kStaticRight},
            {"STATIC", "Gesamtzeit:", 6, 18, 80, 8, kNoId, kStaticLeft},
            {"STATIC", "", 90, 18, 38, 8, static_cast<uint16_t>(b + 2), kStaticRight},
            {"STATIC", row.third_label, 6, 28, 80, 8, kNoId, kStaticLeft},
            {"STATIC", "", 90, 28, 38, 8, static_cast<uint16_t>(b + 3), kStaticRight},
            {"BUTTON", "Ok", 11, 44, 50, 14, 1, kDefPush},
            {"BUTTON", "Hilfe ...", 72, 44, 50, 14, static_cast<uint16_t>(b + 5), kPush},
        });
    }
}

TEST(AboutBox, TextsIconsAndOk) {
    const kernel::DialogTemplate dialog = rc_test::program_dialog("AboutBox");
    EXPECT_EQ(dialog.style, 0x80C00080u);  // WS_POPUP | WS_CAPTION | DS_MODALFRAME: not visible
    EXPECT_EQ(dialog.x, 16);
    EXPECT_EQ(dialog.y, 39);
    // The six text lines are as wide as the box, so SS_CENTER centres them in it. The rest keeps
    // the same axis: the button's middle is 90 + 40 / 2 = 110, and the icons stand 32 units from
    // either edge (172 + 16 = 188, 220 - 188 = 32).
    EXPECT_EQ(dialog.cx, 220);
    EXPECT_EQ(dialog.cy, 94);
    EXPECT_EQ(dialog.caption, "\xDC" "ber Ixo Benchmarks");
    EXPECT_FALSE(dialog.has_font);
    constexpr uint32_t kCentredGroup = 0x50020001;  // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER
    constexpr uint32_t kIcon = 0x50000003;          // WS_CHILD | WS_VISIBLE | SS_ICON
    constexpr uint16_t kNoId = 0xFFFF;
    // Must come before the reads of controls 2, 3 and 5, which would run past the end of a shorter
    // list.
    ASSERT_EQ(dialog.controls.size(), 9u);
    // The maker and date lines are ours; only their place and style are fixed.
    const std::string makers1 = dialog.controls[2].text;
    const std::string makers2 = dialog.controls[3].text;
    const std::string date = dialog.controls[5].text;
    // The three texts go into the expected list and are then compared with themselves, so being
    // non-empty is all that is checked of their content.
    EXPECT_FALSE(makers1.empty());
    EXPECT_FALSE(makers2.empty());
    EXPECT_FALSE(date.empty());
    expect_controls(dialog, {
        {"STATIC", "Ixo Bench", 0, 7, 220, 8, kNoId, kCentredGroup},
        {"STATIC", "Ixo Benchmarks f\xFCr Microsoft Windows", 0, 15, 220, 8, kNoId, kCentredGroup},
        {"STATIC", makers1, 0, 27, 220, 8, kNoId, kCentredGroup},
        {"STATIC", makers2, 0, 35, 220, 8, kNoId, kCentredGroup},
        {"STATIC", "Version 1.00", 0, 48, 220, 8, kNoId, kCentredGroup},
        {"STATIC", date, 0, 56, 220, 8, kNoId, kCentredGroup},
        {"STATIC", "VistrumIcon", 32, 56, 16, 16, kNoId, kIcon},
        {"STATIC", "IxoLogoIcon", 172, 56, 16, 16, kNoId, kIcon},
        {"BUTTON", "Ok", 90, 71, 40, 14, 1, 0x50030001},  // default, group start, tab stop
    });
    // The icons the statics name exist.
    EXPECT_FALSE(kernel::find_resource(RT_ICON, "VistrumIcon").empty());
    // An SS_ICON static names its icon by its text. Nothing in the dialog template ties that text
    // to a resource, so a misspelt or renamed icon shows up only in this lookup.
    EXPECT_FALSE(kernel::find_resource(RT_ICON, "IxoLogoIcon").empty());
}

}  // namespace
