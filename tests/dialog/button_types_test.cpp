// The BUTTON types beyond the push button: group boxes (the mouse passes
// through them, their mnemonic names the control after them), owner-drawn
// buttons drawn by a parent that draws, check boxes and radio buttons with
// their check states; and the control kinds this system does not build,
// which refuse the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

using Kind = user::InputEvent::Kind;

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Makes every button 60 by 12 dialog units, so a template only has to space its rows more than 12
// units apart. The type and the extra style bits are combined with the common child style, and the
// cast keeps the result a uint32_t, since a braced initialiser rejects a narrowing conversion.
ControlDef button_of(uint32_t type, const char* text, int16_t id, int16_t x, int16_t y, uint32_t extra = 0) {
    return {"BUTTON", text, id, static_cast<uint32_t>(kChildVisible | type | extra), x, y, 60, 12};
}

// A click reaches the parent as WM_COMMAND with the control's id in wparam and the notice in the
// high word of lparam, so focus notices drop out here. The list covers all the calls passed in, in
// order: a later check sees the earlier clicks too, and an unchanged list proves that no click was
// added.
std::vector<int16_t> clicks(const std::vector<DialogCall>& calls) {
    std::vector<int16_t> ids;
    for (const DialogCall& call : calls) {
        if (call.message == WM_COMMAND && HIWORD(call.lparam) == BN_CLICKED) {
            ids.push_back(static_cast<int16_t>(call.wparam));
        }
    }
    return ids;
}

// The tests queue their steps with then(), key() and click_on() first; run() then opens the dialog
// and plays them in that order. Anything that asks for the current dialog therefore belongs inside
// a step.
class ButtonTypesTest : public DialogTest {
protected:
    void click_on(int16_t id) {
        // The centre is worked out when the step runs, because no dialog exists while the steps
        // are being queued. The id is captured by value, as the lambda outlives this call.
        then([this, id]() {
            const POINT p = control_centre(current_dialog(), id);
            send_mouse(Kind::ButtonDown, p.x, p.y);
            send_mouse(Kind::ButtonUp, p.x, p.y);
        });
    }
    HWND item(int16_t id) const { return GetDlgItem(current_dialog(), id); }
};

TEST_F(ButtonTypesTest, AGroupBoxLetsTheMouseThroughAndNamesTheControlAfterIt) {
    // The order of the controls matters: "Other" comes first and takes the initial focus, and "Go"
    // directly follows the group box, so the mnemonic leads to it. "Go" starts at (20, 24), inside
    // the group box's area from (4, 4) to (124, 64), so a click on it meets both windows.
    m_resources.add_dialog("GroupBox", {kDialogStyle, 10, 10, 200, 90, "Group",
                                        {push_button("Other", 403, 140, 4),
                                         {"BUTTON", "&Optionen", 401, kChildVisible | BS_GROUPBOX, 4, 4, 120, 60},
                                         push_button("Go", 402, 20, 24),
                                         push_button("Cancel", IDCANCEL, 140, 70)}});
    m_resources.install();
    then([this]() {
        EXPECT_EQ(SendMessage(item(401), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        EXPECT_EQ(GetFocus(), item(403));
    });
    click_on(402);  // the group box, made before it, lies in front of it
    then([this]() {
        EXPECT_EQ(clicks(calls()), std::vector<int16_t>{402});
        EXPECT_EQ(GetFocus(), item(402));
        // The click left the focus on "Go"; moving it away lets the next step see that the
        // mnemonic brings it back.
        SetFocus(item(403));
    });
    key_with(VK_MENU, 'O');  // the group box's mnemonic: the focus to the control after it, no click
    then([this]() {
        EXPECT_EQ(GetFocus(), item(402));
        EXPECT_EQ(clicks(calls()), std::vector<int16_t>{402});
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("GroupBox"), IDCANCEL);
}

TEST_F(ButtonTypesTest, AnOwnerDrawnButtonShowsWhatItsParentDraws) {
    m_resources.add_dialog("OwnerBox", {kDialogStyle, 10, 10, 120, 40, "Owner drawn",
                                        {button_of(BS_OWNERDRAW, "x", 601, 4, 4),
                                         push_button("Cancel", IDCANCEL, 70, 20)}});
    m_resources.install();
    constexpr COLORREF kUp = RGB(0, 0, 255), kDown = RGB(255, 0, 0);
    // The hook sees the dialog's other messages as well, and lparam points to a DRAWITEMSTRUCT
    // only for WM_DRAWITEM, so the message is tested before the cast.
    proc_settings().extra = [](HWND, WORD message, WPARAM, LPARAM lparam) {
        if (message != WM_DRAWITEM) return;
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        const HBRUSH brush = CreateSolidBrush((item->itemState & ODS_SELECTED) ? kDown : kUp);
        FillRect(item->hDC, &item->rcItem, brush);
        // The brush is made anew for each draw request and must be deleted each time, as run()
        // checks for GDI objects left behind.
        DeleteObject(brush);
    };
    auto centre_pixel = [this]() {
        const POINT p = control_centre(current_dialog(), 601);
        return pixel(p.x, p.y);
    };
    // Capturing by reference works because run() plays the steps before this function's locals go
    // away.
    then([&]() {
        // A COLORREF keeps red in its low byte, while pixel() gives red in the high one: RGB(0, 0,
        // 255) is 0xFF0000 as a COLORREF but reads back as 0x0000FF.
        EXPECT_EQ(centre_pixel(), 0x0000FFu);
        const POINT p = control_centre(current_dialog(), 601);
        send_mouse(Kind::ButtonDown, p.x, p.y);
    });
    then([&]() {
        EXPECT_EQ(centre_pixel(), 0xFF0000u);  // pressed: drawn selected
        const POINT p = control_centre(current_dialog(), 601);
        send_mouse(Kind::ButtonUp, p.x, p.y);
    });
    then([&]() {
        EXPECT_EQ(centre_pixel(), 0x0000FFu);
        EXPECT_EQ(clicks(calls()), std::vector<int16_t>{601});
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("OwnerBox"), IDCANCEL);
}

TEST_F(ButtonTypesTest, CheckBoxesAndRadioButtons) {
    constexpr int16_t kAuto = 501, kPlain = 502, kThree = 503, kRadio1 = 504, kRadio2 = 505, kRadio3 = 506;
    // WS_GROUP on the first radio button opens the group and WS_GROUP on "Cancel" closes it, so
    // the three radio buttons clear one another and leave the check boxes alone.
    m_resources.add_dialog(
        "CheckBox", {kDialogStyle, 10, 10, 200, 110, "Checks",
                     {button_of(BS_AUTOCHECKBOX, "Auto", kAuto, 4, 4, WS_TABSTOP | WS_GROUP),
                      button_of(BS_CHECKBOX, "Plain", kPlain, 4, 18, WS_TABSTOP),
                      button_of(BS_AUTO3STATE, "Three", kThree, 4, 32, WS_TABSTOP),
                      button_of(BS_AUTORADIOBUTTON, "One", kRadio1, 4, 46, WS_TABSTOP | WS_GROUP),
                      button_of(BS_AUTORADIOBUTTON, "Two", kRadio2, 4, 60),
                      button_of(BS_AUTORADIOBUTTON, "Three", kRadio3, 4, 74),
                      push_button("Cancel", IDCANCEL, 120, 90, WS_TABSTOP | WS_GROUP)}});
    m_resources.install();
    // In the same order as the columns of Case::checks.
    const int16_t ids[] = {kAuto, kPlain, kThree, kRadio1, kRadio2, kRadio3};
    struct Case {
        int16_t clicked;
        std::vector<int> checks;  // of the six, afterwards
        const char* what;
    };
    // The rows build on one another within a single dialog: each starts from the state the row
    // before left. "Three" goes 0, 1, 2 and back to 0 over its three clicks.
    const Case cases[] = {
        {kAuto, {1, 0, 0, 0, 0, 0}, "an automatic check box checks itself"},
        {kAuto, {0, 0, 0, 0, 0, 0}, "... and clears itself"},
        {kPlain, {0, 0, 0, 0, 0, 0}, "a plain one leaves it to the parent"},
        {kThree, {0, 0, 1, 0, 0, 0}, "a 3-state box: checked"},
        {kThree, {0, 0, 2, 0, 0, 0}, "... indeterminate"},
        {kThree, {0, 0, 0, 0, 0, 0}, "... clear"},
        {kRadio2, {0, 0, 0, 0, 1, 0}, "an automatic radio button checks itself"},
        {kRadio3, {0, 0, 0, 0, 0, 1}, "... and clears the others of its group"},
        {kRadio3, {0, 0, 0, 0, 0, 1}, "... and stays checked"},
    };
    for (const Case& c : cases) {
        click_on(c.clicked);
        // c refers to an element of cases, which outlives run(), so the reference still holds when
        // the step is played after the loop.
        then([&, this]() {
            std::vector<int> checks;
            for (int16_t id : ids) checks.push_back(static_cast<int>(SendMessage(item(id), BM_GETCHECK, 0, 0)));
            EXPECT_EQ(checks, c.checks) << c.what;
        });
    }
    then([&, this]() {
        std::vector<int16_t> expected;
        for (const Case& c : cases) expected.push_back(c.clicked);
        // Nine clicks, including the one on "Plain" and the second on the last radio button, which
        // changed no check state.
        EXPECT_EQ(clicks(calls()), expected);  // each click told the parent
        // BM_SETCHECK, and what the boxes show.
        SendMessage(item(kPlain), BM_SETCHECK, BST_CHECKED, 0);
        SendMessage(item(kRadio1), BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessage(item(kPlain), BM_GETCHECK, 0, 0), BST_CHECKED);
        // BM_SETCHECK clears no other radio button: that is the program's business.
        EXPECT_EQ(SendMessage(item(kRadio3), BM_GETCHECK, 0, 0), BST_CHECKED);
        // Masked, because the answer may carry other DLGC_ bits as well.
        EXPECT_EQ(SendMessage(item(kRadio1), WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
        TEXTMETRIC metrics;
        HDC hdc = GetDC(0);
        GetTextMetrics(hdc, &metrics);
        ReleaseDC(0, hdc);
        // With a text height of 16 the side is 12, so box_centre probes 6 pixels in from the
        // control's left edge, halfway down.
        const int side = metrics.tmHeight * 3 / 4;  // the box: three quarters of the text's height
        auto box_centre = [&](int16_t id) {
            RECT r;
            GetWindowRect(item(id), &r);
            return pixel(r.left + side / 2, (r.top + r.bottom) / 2);
        };
        EXPECT_EQ(box_centre(kPlain), 0u) << "the cross of a checked box";
        EXPECT_EQ(box_centre(kAuto), 0xFFFFFFu) << "an empty box";
        EXPECT_EQ(box_centre(kRadio1), 0u) << "the dot of a checked radio button";
        EXPECT_EQ(box_centre(kRadio2), 0xFFFFFFu) << "an empty circle";
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("checks");
        // The clicks moved the focus to the last radio button; Space must reach "Auto", which is
        // clear at this point and so ends up checked.
        SetFocus(item(kAuto));
    });
    key(VK_SPACE);  // Space clicks the focused box
    then([this]() { EXPECT_EQ(SendMessage(item(kAuto), BM_GETCHECK, 0, 0), BST_CHECKED); });
    key(VK_ESCAPE);
    EXPECT_EQ(run("CheckBox"), IDCANCEL);
}

TEST_F(ButtonTypesTest, ControlKindsNotBuiltRefuseTheDialog) {
    const struct {
        const char* class_name;
        uint32_t style;
        const char* what;
    } cases[] = {
        {"EDIT", ES_MULTILINE, "a multiline edit"},
        {"COMBOBOX", CBS_SIMPLE, "a simple combo box"},
        {"COMBOBOX", CBS_DROPDOWN, "a drop-down combo box with an edit field"},
        {"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, "an owner-drawn combo box"},
        {"SCROLLBAR", SBS_SIZEBOX, "a size box"},
        {"BUTTON", BS_USERBUTTON, "a user button"},
    };
    for (const auto& c : cases) {
        // A name of its own for each case keeps the templates apart, as they all collect in the
        // same m_resources.
        const std::string name = std::string("Refused") + c.what;
        m_resources.add_dialog(name.c_str(), {kDialogStyle, 10, 10, 100, 40, "Refused",
                                              {{c.class_name, "", 700, kChildVisible | c.style, 4, 4, 60, 30}}});
        m_resources.install();
        // No steps are queued, since no dialog opens to play them; -1 is the failure result,
        // distinct from any id that ends a dialog here.
        EXPECT_EQ(run(name.c_str()), -1) << c.what;  // run() checks that nothing is left
    }
    // Over all the cases the dialog procedure was never called, not even with WM_INITDIALOG.
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace dialog_test
