// COMBOBOX (drop-down list): the strings and the selection by message, the
// list dropped and chosen from with the mouse and the keyboard, a long list
// with its scroll bar, the pixels, and a dialog ended while its list is down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

using Kind = user::InputEvent::Kind;

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
// WS_TABSTOP matters to the keyboard test: the first combo box in the template is the first tab
// stop, so it has the focus when the dialog opens and keys reach it without a click.
constexpr uint32_t kComboStyle = kChildVisible | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr int16_t kPlain = 301;
constexpr int16_t kSorted = 302;

// Turns a COLORREF, which keeps red in the low byte, into the red-high order that pixel() is
// compared with. Pure red is 0x0000FF as a COLORREF and comes out as 0xFF0000.
uint32_t xrgb(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

// The last argument travels as a pointer in lparam, null when left out. A message that needs a
// number there, such as CB_SETITEMDATA, has to go through SendMessage directly.
LRESULT send(HWND hwnd, WORD message, WPARAM wparam = 0, const char* text = nullptr) {
    return SendMessage(hwnd, message, wparam, reinterpret_cast<LPARAM>(text));
}

// Reads the list back through the messages a program would use: the count, then each item's length
// and text. The index stays below the count, so the length is that of an existing item and not
// CB_ERR, which the cast to size_t would turn into a huge size.
std::vector<std::string> items_of(HWND combo) {
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
        std::string text(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)), ' ');
        // CB_GETLBTEXTLEN leaves out the terminating zero that CB_GETLBTEXT writes, hence the
        // extra byte.
        std::vector<char> buffer(text.size() + 1);
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        items.emplace_back(buffer.data());
    }
    return items;
}

// The buffer starts zeroed, so a window without text gives an empty string. A text longer than 63
// characters would be cut.
std::string text_of(HWND hwnd) {
    char buffer[64] = {};
    GetWindowText(hwnd, buffer, static_cast<int16_t>(sizeof(buffer)));
    return buffer;
}

// Each test queues its steps with then(), key() and key_with(), and only run() opens the dialog
// and works through them. The helpers below ask for the current dialog when they are called, so
// they belong inside a step and not in the test body before run().
class ComboTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The height of 60 units given to the combo boxes is that of the field and the dropped
        // list together. The Cancel button is what the closing Escape of most tests stands for,
        // making run() return IDCANCEL.
        m_resources.add_dialog("ComboBox", {kDialogStyle, 10, 10, 180, 100, "Combo boxes",
                                            {{"COMBOBOX", "", kPlain, kComboStyle, 4, 4, 80, 60},
                                             {"COMBOBOX", "", kSorted, kComboStyle | CBS_SORT, 96, 4, 80, 60},
                                             push_button("Cancel", IDCANCEL, 130, 80)}});
        m_resources.install();
    }
    HWND combo(int16_t id = kPlain) const { return GetDlgItem(current_dialog(), id); }
    // Looks for a top-level window by class alone and gives 0 if there is none. FindWindow also
    // finds hidden windows, so 0 means that the list is gone and not merely out of sight.
    HWND list() const { return FindWindow("ComboLBox", nullptr); }
    void fill(std::initializer_list<const char*> texts, int16_t id = kPlain) {
        for (const char* text : texts) send(combo(id), CB_ADDSTRING, 0, text);
    }
    // The combo box's notices since the last call.
    std::vector<int> new_notices(int16_t id = kPlain) {
        std::vector<int> codes;
        // m_seen moves past every recorded call, matching or not. Asking for one id therefore also
        // uses up the notices of the other combo box, and calling this without using the result
        // discards whatever came before.
        for (; m_seen < calls().size(); ++m_seen) {
            const DialogCall& call = calls()[m_seen];
            // In this message layout the control's id is the whole wparam, and the notification
            // code is the high word of lparam.
            if (call.message == WM_COMMAND && static_cast<int16_t>(call.wparam) == id) {
                codes.push_back(static_cast<int16_t>(HIWORD(call.lparam)));
            }
        }
        return codes;
    }
    // A screen point in the dropped list's row (counted from its first shown item).
    POINT row_point(int row) const {
        // The row height is the text height of the screen DC's default font. With a height of 16,
        // row 2 gives y = 2 * 16 + 8 = 40, the middle of the third row. The list must be down,
        // because its window converts the point to screen coordinates.
        TEXTMETRIC metrics;
        HDC hdc = GetDC(0);
        GetTextMetrics(hdc, &metrics);
        ReleaseDC(0, hdc);
        POINT p = {10, static_cast<int16_t>(row * metrics.tmHeight + metrics.tmHeight / 2)};
        ClientToScreen(list(), &p);
        return p;
    }
    void click(POINT p) {
        send_mouse(Kind::ButtonDown, p.x, p.y);
        send_mouse(Kind::ButtonUp, p.x, p.y);
    }
    void click_field() { click(control_centre(current_dialog(), kPlain)); }

private:
    // Index of the first recorded call that new_notices() has not looked at yet.
    std::size_t m_seen = 0;
};

TEST_F(ComboTest, TheStringsByMessage) {
    then([this]() {
        const HWND c = combo();
        // The calls are stored as functions, so nothing is sent while the table is built. They run
        // one by one in the loop below.
        struct Step {
            const char* what;
            std::function<LRESULT()> call;
            LRESULT answer;
        };
        // The rows depend on each other. After the three additions and two insertions the list is
        // Rot, Gelb, gr\xFCn, Blau, Wei\xDF, so item 2 has length 4. Deleting item 0 moves the
        // rest up, so "GR" is then found at 1, and the search for "g" that starts after 3, the
        // last item, wraps round to Gelb at 0.
        const Step steps[] = {
            {"added at the end", [c] { return send(c, CB_ADDSTRING, 0, "Rot"); }, 0},
            {"... in the order given", [c] { return send(c, CB_ADDSTRING, 0, "gr\xFCn"); }, 1},
            {"", [c] { return send(c, CB_ADDSTRING, 0, "Blau"); }, 2},
            {"inserted at an index", [c] { return send(c, CB_INSERTSTRING, 1, "Gelb"); }, 1},
            {"inserted at -1: the end", [c] { return send(c, CB_INSERTSTRING, 0xFFFF, "Wei\xDF"); }, 4},
            {"inserted past the end", [c] { return send(c, CB_INSERTSTRING, 9, "x"); }, CB_ERR},
            {"the count", [c] { return send(c, CB_GETCOUNT); }, 5},
            {"a text's length", [c] { return send(c, CB_GETLBTEXTLEN, 2); }, 4},
            {"no such item's length", [c] { return send(c, CB_GETLBTEXTLEN, 7); }, CB_ERR},
            {"deleted: the count left", [c] { return send(c, CB_DELETESTRING, 0); }, 4},
            {"no such item to delete", [c] { return send(c, CB_DELETESTRING, 9); }, CB_ERR},
            {"found by a prefix in any case", [c] { return send(c, CB_FINDSTRING, static_cast<WPARAM>(-1), "GR"); }, 1},
            {"found after an index, wrapping", [c] { return send(c, CB_FINDSTRING, 3, "g"); }, 0},
            {"not found", [c] { return send(c, CB_FINDSTRING, static_cast<WPARAM>(-1), "x"); }, CB_ERR},
            {"item data", [c] { return SendMessage(c, CB_SETITEMDATA, 2, 77); }, CB_OKAY},
            {"... read back", [c] { return send(c, CB_GETITEMDATA, 2); }, 77},
        };
        for (const Step& s : steps) EXPECT_EQ(s.call(), s.answer) << s.what;
        EXPECT_EQ(items_of(c), (std::vector<std::string>{"Gelb", "gr\xFCn", "Blau", "Wei\xDF"}));
        EXPECT_EQ(send(c, CB_RESETCONTENT), CB_OKAY);
        EXPECT_EQ(send(c, CB_GETCOUNT), 0);

        // CBS_SORT: in alphabetical order whatever the case.
        const HWND sorted = combo(kSorted);
        // The answer is the index where the string landed: "b" at 0, "C" behind it at 1, then "a"
        // at 0, pushing both down. Comparing by character code would have put "C" before "b".
        EXPECT_EQ(send(sorted, CB_ADDSTRING, 0, "b"), 0);
        EXPECT_EQ(send(sorted, CB_ADDSTRING, 0, "C"), 1);
        EXPECT_EQ(send(sorted, CB_ADDSTRING, 0, "a"), 0);
        EXPECT_EQ(items_of(sorted), (std::vector<std::string>{"a", "b", "C"}));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, TheSelectionByMessage) {
    then([this]() {
        const HWND c = combo();
        fill({"Rot", "Gelb", "Blau"});
        struct Step {
            const char* what;
            std::function<LRESULT()> call;
            LRESULT answer;
            int selected;        // afterwards
            const char* shown;   // the combo box's text afterwards
        };
        // Each row starts from the selection the row before left. Lila inserted at 0 pushes the
        // selected Gelb from 1 to 2, and deleting Lila brings it back to 1. CB_SELECTSTRING is
        // content with the prefix "bl", while WM_SETTEXT wants the whole text in any case: "rot"
        // selects Rot, "Ro" is refused and changes nothing.
        const Step steps[] = {
            {"nothing selected at first", [] { return LRESULT{0}; }, 0, -1, ""},
            {"CB_SETCURSEL", [c] { return send(c, CB_SETCURSEL, 1); }, 1, 1, "Gelb"},
            {"an item inserted before it moves it", [c] { return send(c, CB_INSERTSTRING, 0, "Lila"); }, 0, 2, "Gelb"},
            {"an item deleted before it moves it", [c] { return send(c, CB_DELETESTRING, 0); }, 3, 1, "Gelb"},
            {"no such item: nothing selected", [c] { return send(c, CB_SETCURSEL, 9); }, CB_ERR, -1, ""},
            {"CB_SELECTSTRING", [c] { return send(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), "bl"); }, 2, 2, "Blau"},
            {"deleting it leaves none", [c] { return send(c, CB_DELETESTRING, 2); }, 2, -1, ""},
            {"WM_SETTEXT selects the item with it", [c] { return send(c, WM_SETTEXT, 0, "rot"); }, TRUE, 0, "Rot"},
            {"... and refuses a text no item has", [c] { return send(c, WM_SETTEXT, 0, "Ro"); }, CB_ERR, 0, "Rot"},
        };
        for (const Step& s : steps) {
            // The call has to come first, as the two checks after it read the state it left.
            EXPECT_EQ(s.call(), s.answer) << s.what;
            EXPECT_EQ(send(c, CB_GETCURSEL), s.selected) << s.what;
            EXPECT_EQ(text_of(c), s.shown) << s.what;
        }
        // None of this was the user's choice: no CBN_SELCHANGE.
        for (int code : new_notices()) EXPECT_NE(code, CBN_SELCHANGE);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, AClickDropsTheListAndAnotherChoosesFromIt) {
    // Filled in the first step and read in the second. The steps hold it by reference, which works
    // because they all run before run() returns.
    RECT field = {};
    then([&]() {
        fill({"Rot", "Gelb", "Blau"});
        GetWindowRect(combo(), &field);
        // Drops the notices that opening the dialog and filling the list caused, so the next
        // comparison sees only those of the click.
        new_notices();
        click_field();
    });
    then([&]() {
        EXPECT_EQ(send(combo(), CB_GETDROPPEDSTATE), TRUE);
        // A failed ASSERT leaves only this step's function. The steps queued after it still run.
        ASSERT_NE(list(), 0);
        EXPECT_TRUE(IsWindowVisible(list()));
        RECT dropped;
        GetWindowRect(list(), &dropped);
        TEXTMETRIC metrics;
        HDC hdc = GetDC(0);
        GetTextMetrics(hdc, &metrics);
        ReleaseDC(0, hdc);
        EXPECT_EQ(dropped.left, field.left);     // under the field, as wide
        EXPECT_EQ(dropped.top, field.bottom);
        EXPECT_EQ(dropped.right, field.right);
        // The template's 60 units hold the field and whole items below it.
        const int below = 60 * metrics.tmHeight / 8 - (field.bottom - field.top);
        // The 2 stands for the border lines at top and bottom. With a text height of 16 and a
        // field 24 high, 120 - 24 = 96 pixels are left, (96 - 2) / 16 gives 5 whole rows, and the
        // list is 5 * 16 + 2 = 82 high.
        EXPECT_EQ(dropped.bottom - dropped.top, (below - 2) / metrics.tmHeight * metrics.tmHeight + 2);
        EXPECT_EQ(GetActiveWindow(), current_dialog());  // the list takes no activation
        EXPECT_EQ(new_notices(), std::vector<int>{CBN_DROPDOWN});
        click(row_point(1));
    });
    then([&]() {
        EXPECT_EQ(send(combo(), CB_GETDROPPEDSTATE), FALSE);
        EXPECT_EQ(list(), 0);
        EXPECT_EQ(send(combo(), CB_GETCURSEL), 1);
        EXPECT_EQ(text_of(combo()), "Gelb");
        EXPECT_EQ(new_notices(), std::vector<int>{CBN_SELCHANGE});
        click_field();
    });
    then([&]() {
        EXPECT_NE(list(), 0);
        new_notices();
        click(control_centre(current_dialog(), kSorted));  // outside the list: it closes, nothing chosen
    });
    then([&]() {
        EXPECT_EQ(list(), 0);
        EXPECT_EQ(send(combo(), CB_GETCURSEL), 1);
        // Other notices are allowed here, only a change of selection is not. The call also uses
        // them up, so the comparison at the end of the test starts with the press below.
        for (int code : new_notices()) EXPECT_NE(code, CBN_SELCHANGE);
        // Pressed on the field, dragged over the third item and back, let go on the field.
        const POINT on_field = control_centre(current_dialog(), kPlain);
        send_mouse(Kind::ButtonDown, on_field.x, on_field.y);
    });
    // A step of its own, because row_point() needs the list window, which is there only once the
    // press has been handled.
    then([&]() { send_mouse(Kind::MouseMove, row_point(2).x, row_point(2).y); });
    then([&]() {
        const POINT on_field = control_centre(current_dialog(), kPlain);
        send_mouse(Kind::ButtonUp, on_field.x, on_field.y);
    });
    then([&]() {
        EXPECT_NE(list(), 0);  // still down, the third item highlighted, nothing chosen yet
        EXPECT_EQ(send(combo(), CB_GETCURSEL), 1);
    });
    key(VK_RETURN);  // takes the highlighted item
    then([&]() {
        EXPECT_EQ(list(), 0);
        EXPECT_EQ(send(combo(), CB_GETCURSEL), 2);
        // The drag over the third item sent no notice. The single CBN_SELCHANGE belongs to Return.
        EXPECT_EQ(new_notices(), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE}));
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, TheKeyboardChoosesDropsAndCloses) {
    then([&]() {
        EXPECT_EQ(GetFocus(), combo());
        fill({"Rot", "Gelb", "Blau", "Braun"});
        new_notices();
    });
    struct Case {
        WORD modifier;
        WORD key;
        int selected;  // afterwards
        bool dropped;  // afterwards
        const char* what;
    };
    // The items are Rot 0, Gelb 1, Blau 2, Braun 3, and each key acts on the state the row before
    // left. A letter searches onward from the selection: the first 'B' goes from 0 to 2, the
    // second from 2 to 3.
    const Case cases[] = {
        {0, VK_DOWN, 0, false, "Down from none: the first"},
        {0, VK_DOWN, 1, false, "Down: the next"},
        {0, VK_END, 3, false, "End: the last"},
        {0, VK_UP, 2, false, "Up: the one before"},
        {0, VK_HOME, 0, false, "Home: the first"},
        {0, 'B', 2, false, "a letter: the next item that starts with it"},
        {0, 'B', 3, false, "... and the one after"},
        {0, VK_F4, 3, true, "F4 drops the list"},
        {0, VK_UP, 2, true, "Up chooses in the dropped list"},
        {0, VK_RETURN, 2, false, "Return closes it, and the dialog stays"},
        {VK_MENU, VK_DOWN, 2, true, "Alt+Down drops it"},
        {0, VK_ESCAPE, 2, false, "Escape closes it, and the dialog stays"},
    };
    for (const Case& c : cases) {
        if (c.modifier != 0) {
            key_with(c.modifier, c.key);
        } else {
            key(c.key);
        }
        // c refers to an element of cases, not to a copy made for this pass of the loop, so the
        // reference is still good when the step runs inside run().
        then([this, &c]() {
            EXPECT_EQ(send(combo(), CB_GETCURSEL), c.selected) << c.what;
            EXPECT_EQ(send(combo(), CB_GETDROPPEDSTATE) != 0, c.dropped) << c.what;
            EXPECT_EQ(list() != 0, c.dropped) << c.what;
        });
    }
    then([this]() {
        int changes = 0;
        for (int code : new_notices()) changes += code == CBN_SELCHANGE;
        // Seven keys change the selection while the list is closed, and Up changes it once more in
        // the dropped list. F4, Return, Alt+Down and Escape add nothing, as Up had already made
        // its choice before Return closed the list.
        EXPECT_EQ(changes, 8);  // each choice above
    });
    key(VK_ESCAPE);  // now the dialog's Cancel
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, ALongListScrolls) {
    HWND scroll = 0;
    int16_t last_top = 0;
    then([&]() {
        for (int i = 0; i < 20; ++i) send(combo(), CB_ADDSTRING, 0, ("Item " + std::to_string(i)).c_str());
    });
    key(VK_F4);
    key(VK_END);
    then([&]() {
        ASSERT_NE(list(), 0);
        scroll = GetWindow(list(), GW_CHILD);
        ASSERT_NE(scroll, 0);
        char name[16] = {};
        GetClassName(scroll, name, sizeof(name));
        EXPECT_STREQ(name, "SCROLLBAR");
        // Starts at -1 so that the 0 expected below must have been written by GetScrollRange.
        int16_t min = -1;
        GetScrollRange(scroll, SB_CTL, &min, &last_top);
        EXPECT_EQ(min, 0);
        EXPECT_GT(last_top, 0);
        EXPECT_EQ(GetScrollPos(scroll, SB_CTL), last_top);  // End scrolled the last item into view
        EXPECT_EQ(send(combo(), CB_GETCURSEL), 19);
        // The scroll bar's up arrow, clicked while the combo box holds the mouse.
        RECT bar;
        GetWindowRect(scroll, &bar);
        click({static_cast<int16_t>((bar.left + bar.right) / 2), static_cast<int16_t>(bar.top + 4)});
    });
    then([&]() {
        EXPECT_EQ(GetScrollPos(scroll, SB_CTL), last_top - 1);
        EXPECT_EQ(GetCapture(), combo());  // the scroll bar handed the mouse back
        click(row_point(0));               // the first item shown now
    });
    then([&]() {
        EXPECT_EQ(list(), 0);
        // The scroll position is the index of the first item shown. If the last position were 15,
        // one click on the arrow would make it 14, and row 0 would be item 14.
        EXPECT_EQ(send(combo(), CB_GETCURSEL), last_top - 1);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, FieldAndListPixels) {
    then([&]() {
        fill({"Rot", "Gelb", "Blau"});
        send(combo(), CB_SETCURSEL, 1);
        // Moves the focus away, so that the first combo box shows its plain field and the empty
        // second one the highlighted field.
        SetFocus(combo(kSorted));
    });
    then([&]() {
        const uint32_t black = xrgb(GetSysColor(COLOR_WINDOWFRAME)), white = xrgb(GetSysColor(COLOR_WINDOW));
        const uint32_t highlight = xrgb(GetSysColor(COLOR_HIGHLIGHT));
        RECT field, other;
        GetWindowRect(combo(), &field);
        GetWindowRect(combo(kSorted), &other);
        const int mid = (field.top + field.bottom) / 2;
        EXPECT_EQ(pixel(field.left, mid), black);                 // the frame
        EXPECT_EQ(pixel(field.left + 3, field.top + 3), white);   // the field without the focus
        int text = 0;
        // Counts black pixels along the middle row, starting at 2 to leave out the frame line at
        // the left edge.
        for (int x = field.left + 2; x < field.left + 40; ++x) text += pixel(x, mid) == 0;
        EXPECT_GT(text, 2);                                       // "Gelb"
        EXPECT_EQ(pixel(field.right - 9, mid), black);            // the arrow on the button
        EXPECT_EQ(pixel(field.right - 6, field.top + 4), xrgb(GetSysColor(COLOR_BTNFACE)));
        EXPECT_EQ(pixel(other.left + 4, (other.top + other.bottom) / 2), highlight);  // the field with the focus
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("combo_field");
        // F4 goes to the window with the focus, so the first combo box needs it back before its
        // list can be dropped.
        SetFocus(combo());
    });
    key(VK_F4);
    then([&]() {
        RECT dropped;
        GetWindowRect(list(), &dropped);
        const POINT selected = row_point(1);
        EXPECT_EQ(pixel(dropped.left, dropped.top + 5), xrgb(GetSysColor(COLOR_WINDOWFRAME)));  // its border
        // row_point() lies 10 pixels into the list, so this probe is 2 pixels from its inner left
        // edge and above the middle of the row. It reads the row's background there and not a
        // letter.
        EXPECT_EQ(pixel(selected.x - 8, selected.y - 6), xrgb(GetSysColor(COLOR_HIGHLIGHT)));  // the chosen item
        EXPECT_EQ(pixel(selected.x - 8, row_point(0).y - 6), xrgb(GetSysColor(COLOR_WINDOW)));
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("combo_list");
    });
    // The first Escape only closes the list, the second one cancels the dialog.
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    EXPECT_EQ(run("ComboBox"), IDCANCEL);
}

TEST_F(ComboTest, ADialogEndedWhileItsListIsDownLeavesNothing) {
    then([&]() { fill({"Rot", "Gelb"}); });
    key(VK_F4);
    then([&]() {
        ASSERT_NE(list(), 0);
        EndDialog(current_dialog(), 5);  // run() checks that the list went with the dialog
        PostMessage(current_dialog(), WM_NULL, 0, 0);  // a message, so the loop looks again
    });
    // No Escape is queued here: the 5 can only come from the EndDialog call in the step.
    EXPECT_EQ(run("ComboBox"), 5);
    EXPECT_EQ(FindWindow("ComboLBox", nullptr), 0);
}

}  // namespace
}  // namespace dialog_test
