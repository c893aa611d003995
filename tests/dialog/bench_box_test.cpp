// The dialog box benchmark's test dialog "DialogBenchBox" from the program's
// compiled resources: it opens with its 77 controls where the template puts
// them, the focus on the first tab stop; every class paints; the owner-drawn
// buttons ask the dialog to draw them and show nothing when it does not;
// Escape and "Abbruch" end it with IDCANCEL; and ten rounds, each ended at
// the first idle moment as the benchmark ends them, leave nothing alive.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/kernel/resource_templates.h"
#include "platform/kernel/resources.h"
#include "platform/user/user_platform.h"
#include "res/vistrum_res.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

using Kind = user::InputEvent::Kind;

constexpr const char* kBox = "DialogBenchBox";
constexpr int kControls = 77;
constexpr int16_t kNoId = -1;

uint32_t xrgb(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}
uint32_t sys(int16_t index) { return xrgb(GetSysColor(index)); }

std::string class_of(HWND hwnd) {
    char name[32] = {};
    GetClassName(hwnd, name, static_cast<int16_t>(sizeof(name)));
    return name;
}

class BenchBoxTest : public DialogTest {
protected:
    BenchBoxTest() {
        m_screen_width = 800;  // the dialog is 624 pixels wide inside its frame
        m_screen_height = 600;
    }

    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(kernel::set_module_resources(VistrumResources()));
        const auto parsed = kernel::parse_dialog_template(kernel::find_resource(RT_DIALOG, kBox));
        ASSERT_TRUE(parsed) << parsed.error();
        m_template = *parsed;
        ASSERT_EQ(m_template.controls.size(), static_cast<std::size_t>(kControls));
    }

    std::vector<HWND> controls() const {
        std::vector<HWND> children;
        for (HWND c = GetWindow(current_dialog(), GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
            children.push_back(c);
        }
        return children;
    }
    // The control of the template's row (1-based, as the rows are numbered).
    HWND control(int row) const { return controls().at(static_cast<std::size_t>(row - 1)); }
    RECT screen_rect(int row) const {
        RECT rect;
        GetWindowRect(control(row), &rect);
        return rect;
    }
    // A screen pixel at an offset from a control's top-left (negative: from its right or bottom).
    uint32_t at(int row, int dx, int dy) const {
        const RECT r = screen_rect(row);
        return pixel(dx >= 0 ? r.left + dx : r.right + dx, dy >= 0 ? r.top + dy : r.bottom + dy);
    }
    void save_on_failure(const char* name) const {
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen(name);
    }

    // The ids of the WM_COMMANDs that were clicks (BN_CLICKED), leaving out
    // the controls' other notices (focus and the like).
    std::vector<int16_t> clicks() const {
        std::vector<int16_t> ids;
        for (const DialogCall& call : calls()) {
            if (call.message == WM_COMMAND && HIWORD(call.lparam) == BN_CLICKED) {
            ids.push_back(static_cast<int16_t>(call.wparam));
        }
        }
        return ids;
    }

    kernel::DialogTemplate m_template;
};

TEST_F(BenchBoxTest, OpensWithEveryControlWhereTheTemplatePutsIt) {
    const DWORD units = GetDialogBaseUnits();
    const int w = LOWORD(units), h = HIWORD(units);
    then([&]() {
        const std::vector<HWND> children = controls();
        ASSERT_EQ(children.size(), static_cast<std::size_t>(kControls));
        POINT origin = {0, 0};
        ClientToScreen(current_dialog(), &origin);
        std::map<std::string, int> per_class;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const kernel::DialogControl& c = m_template.controls[i];
            const std::string name = class_of(children[i]);
            ++per_class[name];
            EXPECT_EQ(name, c.class_name) << "row " << i + 1;
            RECT rect;
            GetWindowRect(children[i], &rect);
            EXPECT_EQ(rect.left - origin.x, c.x * w / 4) << "row " << i + 1;
            EXPECT_EQ(rect.top - origin.y, c.y * h / 8) << "row " << i + 1;
            EXPECT_EQ(rect.right - rect.left, c.cx * w / 4) << "row " << i + 1;
            if (name == "COMBOBOX") {
                // The window is the field: one line of text in a frame; the
                // rest of the template's height is for the dropped list.
                EXPECT_EQ(rect.bottom - rect.top, h + 6) << "row " << i + 1;
                EXPECT_LT(rect.bottom - rect.top, c.cy * h / 8) << "row " << i + 1;
            } else {
                EXPECT_EQ(rect.bottom - rect.top, c.cy * h / 8) << "row " << i + 1;
            }
            EXPECT_EQ(GetDlgCtrlID(children[i]), i + 1 == kControls ? IDCANCEL : kNoId);
        }
        const std::map<std::string, int> expected = {
            {"BUTTON", 23}, {"STATIC", 28}, {"COMBOBOX", 6}, {"SCROLLBAR", 5}, {"EDIT", 15}};
        EXPECT_EQ(per_class, expected);
        EXPECT_EQ(GetFocus(), control(3));  // the first tab stop: the first combo box
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run(kBox), IDCANCEL);
}

TEST_F(BenchBoxTest, TabAndMnemonicsWalkTheControls) {
    // The tab stops in template order: six combo boxes, fifteen edits, eight push buttons.
    const std::vector<int> stops = {3,  5,  7,  9,  11, 13, 16, 20, 24, 28, 32, 35, 38, 46, 49,
                                    52, 55, 59, 62, 65, 68, 70, 71, 72, 73, 74, 75, 76, 77};
    auto focused_row = [this]() {
        const std::vector<HWND> children = controls();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i] == GetFocus()) return static_cast<int>(i + 1);
        }
        return 0;
    };
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        key(VK_TAB);
        const int expected = stops[i % stops.size()];  // and round to the first again
        then([=]() { EXPECT_EQ(focused_row(), expected) << "tab " << i; });
    }
    key_with(VK_SHIFT, VK_TAB);
    then([=]() { EXPECT_EQ(focused_row(), 77); });
    const struct {
        char letter;
        int row;
        const char* what;
    } mnemonics[] = {
        {'F', 3, "\"&Farbe\" names the combo box after it"},
        {'H', 16, "\"&Helligkeit\": the edit, as the scroll bar between takes no focus"},
        {'X', 46, "\"Offset &X\" of the quick scan"},
        {'X', 59, "... and the next one, of the full scan"},
    };
    for (const auto& m : mnemonics) {
        key_with(VK_MENU, static_cast<WORD>(m.letter));
        then([=]() { EXPECT_EQ(focused_row(), m.row) << m.what; });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run(kBox), IDCANCEL);
}

TEST_F(BenchBoxTest, EveryClassPaints) {
    then([&]() {
        const uint32_t black = sys(COLOR_WINDOWFRAME), white = sys(COLOR_WINDOW), face = sys(COLOR_BTNFACE);
        const int line = HIWORD(GetDialogBaseUnits()) / 2;  // a group box's top line: the middle of its text
        struct Probe {
            int row;
            int dx, dy;  // from the control's top-left; negative from its right or bottom
            uint32_t colour;
            const char* what;
        };
        const Probe probes[] = {
            {1, 40, line, black, "group box: the top line"},
            {1, 0, 60, black, "group box: the left line"},
            {1, -1, 60, black, "group box: the right line"},
            {1, 40, -1, black, "group box: the bottom line"},
            {1, 40, line + 2, white, "group box: inside, nothing drawn"},
            {16, 0, 10, black, "edit: the border's left"},
            {16, 10, 0, black, "edit: the border's top"},
            {16, 10, 10, white, "edit: inside"},
            {15, 9, 9, black, "scroll bar: the left arrow"},
            {15, -9, 9, black, "scroll bar: the right arrow"},
            {15, 3, 3, face, "scroll bar: the left arrow box"},
            {15, 40, 0, black, "scroll bar: the outline"},
            {15, 40, 9, sys(COLOR_SCROLLBAR), "scroll bar: the shaft (no thumb: the range is empty)"},
            {5, 0, 5, black, "combo box: the frame"},
            {5, 20, 10, white, "combo box: the field"},
            {5, -8, 11, black, "combo box: the arrow on its button"},
            {5, -6, 4, face, "combo box: the button's face"},
            {3, 20, 10, sys(COLOR_HIGHLIGHT), "combo box with the focus: the field highlighted"},
            {21, 5, 5, white, "owner-drawn button: nothing drawn"},
        };
        for (const Probe& p : probes) EXPECT_EQ(at(p.row, p.dx, p.dy), p.colour) << p.what;
        // "Quick-Scan" is set into its group box's top line: the line stops at the text.
        bool gap = false;
        const RECT quick = screen_rect(44);
        for (int x = quick.left + 8; x < quick.left + 60; ++x) gap = gap || pixel(x, quick.top + line) != black;
        EXPECT_TRUE(gap);
        save_on_failure("bench_box_paint");
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run(kBox), IDCANCEL);
}

TEST_F(BenchBoxTest, OwnerDrawnButtonsAskTheDialogAndShowNothingWhenItDrawsNothing) {
    struct DrawCall {
        DRAWITEMSTRUCT item;
        WPARAM wparam;
    };
    std::vector<DrawCall> draws;
    proc_settings().extra = [&](HWND, WORD message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_DRAWITEM) draws.push_back({*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), wparam});
    };
    constexpr int kDpi = 21;  // the first owner-drawn button
    auto shows_nothing = [&]() {
        const RECT r = screen_rect(kDpi);
        int drawn = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) drawn += pixel(x, y) != sys(COLOR_WINDOW);
        }
        return drawn == 0;
    };
    struct Change {
        UINT action;
        UINT state;
    };
    std::vector<Change> changes;
    auto changes_of_dpi = [&]() {
        std::vector<Change> seen;
        for (const DrawCall& d : draws) {
            if (d.item.hwndItem == control(kDpi) && d.item.itemAction != ODA_DRAWENTIRE) {
                seen.push_back({d.item.itemAction, d.item.itemState});
            }
        }
        return seen;
    };
    then([&]() {
        // Shown: each of the ten asked once to draw itself whole.
        ASSERT_EQ(draws.size(), 10u);
        for (const DrawCall& d : draws) {
            EXPECT_EQ(d.item.CtlType, static_cast<UINT>(ODT_BUTTON));
            EXPECT_EQ(static_cast<int16_t>(d.item.CtlID), kNoId);
            EXPECT_EQ(static_cast<int16_t>(d.wparam), kNoId);
            EXPECT_EQ(d.item.itemID, 0u);
            EXPECT_EQ(d.item.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
            EXPECT_EQ(d.item.itemState, 0u);
            EXPECT_EQ(GetWindowLong(d.item.hwndItem, GWL_STYLE) & 0x0F, BS_OWNERDRAW);
            EXPECT_NE(d.item.hDC, 0);
            RECT client;
            GetClientRect(d.item.hwndItem, &client);
            EXPECT_TRUE(EqualRect(&client, &d.item.rcItem));
        }
        EXPECT_TRUE(shows_nothing());
        const RECT r = screen_rect(kDpi);
        send_mouse(Kind::ButtonDown, static_cast<int16_t>(r.left + 3), static_cast<int16_t>(r.top + 3));
    });
    then([&]() {
        const std::vector<Change> pressed = {{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}};
        changes = changes_of_dpi();
        ASSERT_EQ(changes.size(), pressed.size());
        for (std::size_t i = 0; i < pressed.size(); ++i) {
            EXPECT_EQ(changes[i].action, pressed[i].action) << i;
            EXPECT_EQ(changes[i].state, pressed[i].state) << i;
        }
        EXPECT_TRUE(shows_nothing());
        const RECT r = screen_rect(kDpi);
        send_mouse(Kind::ButtonUp, static_cast<int16_t>(r.left + 3), static_cast<int16_t>(r.top + 3));
    });
    key(VK_TAB);  // the focus goes on to the next tab stop
    then([&]() {
        changes = changes_of_dpi();
        ASSERT_EQ(changes.size(), 4u);
        EXPECT_EQ(changes[2].action, static_cast<UINT>(ODA_SELECT));  // released
        EXPECT_EQ(changes[2].state, static_cast<UINT>(ODS_FOCUS));
        EXPECT_EQ(changes[3].action, static_cast<UINT>(ODA_FOCUS));   // the focus gone
        EXPECT_EQ(changes[3].state, 0u);
        EXPECT_EQ(clicks(), std::vector<int16_t>{kNoId});  // the click
        EXPECT_TRUE(shows_nothing());
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run(kBox), IDCANCEL);
}

TEST_F(BenchBoxTest, EscapeAndAbbruchEndItWithCancel) {
    const struct {
        const char* how;
        bool click;  // click "Abbruch", else press Escape
    } cases[] = {
        {"Escape", false},
        {"a click on Abbruch", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::size_t before = clicks().size();
        if (c.click) {
            then([&]() {
                const POINT centre = control_centre(current_dialog(), IDCANCEL);
                send_mouse(Kind::ButtonDown, centre.x, centre.y);
                send_mouse(Kind::ButtonUp, centre.x, centre.y);
            });
        } else {
            key(VK_ESCAPE);
        }
        EXPECT_EQ(run(kBox), IDCANCEL);
        const std::vector<int16_t> seen = clicks();
        EXPECT_EQ(std::vector<int16_t>(seen.begin() + static_cast<long>(before), seen.end()),
                  std::vector<int16_t>{IDCANCEL});
    }
}

// What the owner is told while a dialog ends, and whether the dialog was
// still shown then.
struct OwnerMessage {
    WORD message;
    WPARAM wparam;
    bool dialog_shown;
};
std::vector<OwnerMessage> g_owner_messages;
WNDPROC g_owner_proc = nullptr;
HWND g_watched_dialog = 0;

LRESULT watching_owner_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCPAINT || message == WM_NCACTIVATE) {
        g_owner_messages.push_back({message, wparam, IsWindowVisible(g_watched_dialog) != 0});
    }
    return CallWindowProc(g_owner_proc, hwnd, message, wparam, lparam);
}

TEST_F(BenchBoxTest, EndingPutsTheScreenBackAndActivatesTheOwnerOverIt) {
    // A first round, and the paint it leaves, settle the desktop and the owner.
    m_on_idle = [](HWND modal) {
        g_watched_dialog = modal;
        EndDialog(modal, 1);
    };
    EXPECT_EQ(run(kBox), 1);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    const std::vector<uint32_t> before = screen();
    ASSERT_EQ(GetActiveWindow(), m_owner);

    g_owner_messages.clear();
    g_owner_proc = reinterpret_cast<WNDPROC>(GetWindowLong(m_owner, GWL_WNDPROC));
    SetWindowLong(m_owner, GWL_WNDPROC, reinterpret_cast<intptr_t>(watching_owner_proc));
    EXPECT_EQ(run(kBox), 1);
    // As DialogBox returns, before anything is painted: the pixels under the
    // dialog are back, and the owner's frame is active again over them.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < before.size(); ++i) wrong += screen()[i] != before[i];
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(GetActiveWindow(), m_owner);
    EXPECT_FALSE(GetUpdateRect(m_owner, nullptr, FALSE));
    // The owner was deactivated as the dialog opened and activated once the
    // dialog had gone from the screen; it never had to repaint its client area.
    std::vector<std::pair<WPARAM, bool>> activations;
    for (const OwnerMessage& m : g_owner_messages) {
        EXPECT_NE(m.message, WM_PAINT);
        EXPECT_NE(m.message, WM_ERASEBKGND);
        if (m.message == WM_NCACTIVATE) activations.emplace_back(m.wparam, m.dialog_shown);
    }
    EXPECT_EQ(activations, (std::vector<std::pair<WPARAM, bool>>{{FALSE, false}, {TRUE, false}}));
    SetWindowLong(m_owner, GWL_WNDPROC, reinterpret_cast<intptr_t>(g_owner_proc));
    if (wrong != 0) ADD_FAILURE() << "the screen: " << save_screen("bench_box_end");
}

TEST_F(BenchBoxTest, TenRoundsEndedAtTheFirstIdleMomentLeaveNothingAlive) {
    // As the benchmark does: the owner ends each dialog at its first idle
    // moment. run() checks that each round leaves no window, DC or GDI
    // object behind; the fixture checks the end.
    m_on_idle = [](HWND modal) { EndDialog(modal, 1); };
    const std::size_t windows = user::live_window_count();
    for (int round = 0; round < 10; ++round) EXPECT_EQ(run(kBox), 1) << "round " << round;
    EXPECT_EQ(m_idle.size(), 10u);  // one idle moment each
    int initialised = 0;
    for (const DialogCall& call : calls()) initialised += call.message == WM_INITDIALOG;
    EXPECT_EQ(initialised, 10);
    EXPECT_EQ(user::live_window_count(), windows);
}

}  // namespace
}  // namespace dialog_test
