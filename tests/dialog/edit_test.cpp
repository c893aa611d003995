// EDIT: typing and the editing keys, the whole text selected when the dialog
// keyboard brings the focus, the notifications, the limits (EM_LIMITTEXT and
// the width of an edit without ES_AUTOHSCROLL), the text messages, the mouse,
// and the pixels of the border, the caret and the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

using Kind = user::InputEvent::Kind;

constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr uint32_t kEditStyle = kChildVisible | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr int16_t kWide = 101;    // scrolls sideways
constexpr int16_t kNarrow = 102;  // as narrow as the benchmark's, no scrolling: takes what it shows
constexpr int16_t kUpper = 103;
constexpr int16_t kPassword = 104;        // as wide as kWide
constexpr int16_t kNarrowPassword = 105;  // as narrow as kNarrow

uint32_t xrgb(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

std::string text_of(HWND hwnd) {
    char buffer[128] = {};
    GetWindowText(hwnd, buffer, static_cast<int16_t>(sizeof(buffer)));
    return buffer;
}

std::pair<int, int> selection_of(HWND hwnd) {
    const auto sel = static_cast<DWORD>(SendMessage(hwnd, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
}

class EditTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_resources.add_dialog("EditBox", {kDialogStyle, 10, 10, 160, 80, "Edits",
                                           {{"EDIT", "", kWide, kEditStyle | ES_AUTOHSCROLL, 4, 4, 80, 12},
                                            {"EDIT", "", kNarrow, kEditStyle, 4, 20, 12, 12},
                                            {"EDIT", "", kUpper, kEditStyle | ES_UPPERCASE, 4, 36, 80, 12},
                                            {"EDIT", "", kPassword, kEditStyle | ES_AUTOHSCROLL | ES_PASSWORD, 4,
                                             52, 80, 12},
                                            {"EDIT", "", kNarrowPassword, kEditStyle | ES_PASSWORD, 24, 20, 12, 12},
                                            push_button("Cancel", IDCANCEL, 100, 60)}});
        m_resources.install();
    }
    HWND edit(int16_t id) const { return GetDlgItem(current_dialog(), id); }
    // The edit's notifications so far, in order (WM_COMMAND from `id`).
    std::vector<WORD> notices(int16_t id) const {
        std::vector<WORD> codes;
        for (const DialogCall& call : calls()) {
            if (call.message != WM_COMMAND || static_cast<int16_t>(call.wparam) != id) continue;
            codes.push_back(HIWORD(call.lparam));
        }
        return codes;
    }
    void type(const std::string& text) {
        for (char c : text) {
            if (c >= 'A' && c <= 'Z') {
                key_with(VK_SHIFT, static_cast<WORD>(c));
            } else {
                key(static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
            }
        }
    }
};

TEST_F(EditTest, TypingAndTheEditingKeys) {
    struct Key {
        WORD modifier;  // 0 or VK_SHIFT
        WORD vk;
    };
    struct Case {
        int16_t id;
        const char* text;  // set before the keys
        int start, end;    // the selection set before the keys
        std::vector<Key> keys;
        const char* expected;
        int expected_start, expected_end;
    };
    const Case cases[] = {
        {kWide, "", 0, 0, {{0, 'A'}, {0, 'B'}, {VK_SHIFT, 'C'}}, "abC", 3, 3},              // typed at the caret
        {kWide, "abc", 3, 3, {{0, VK_BACK}}, "ab", 2, 2},                                    // Backspace
        {kWide, "abc", 0, 0, {{0, VK_DELETE}}, "bc", 0, 0},                                   // Delete
        {kWide, "abc", 3, 3, {{0, VK_HOME}, {0, VK_DELETE}}, "bc", 0, 0},                     // Home
        {kWide, "abc", 0, 0, {{0, VK_END}, {0, VK_BACK}}, "ab", 2, 2},                        // End
        {kWide, "abcd", 1, 1, {{0, VK_RIGHT}, {0, VK_RIGHT}, {0, VK_BACK}}, "abd", 2, 2},     // Right
        {kWide, "abcd", 3, 3, {{0, VK_LEFT}, {0, 'X'}}, "abxcd", 3, 3},                       // Left
        {kWide, "abcd", 4, 4, {{VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}}, "abcd", 2, 4},      // Shift extends
        {kWide, "abcd", 2, 4, {{0, 'X'}}, "abx", 3, 3},                                       // typing replaces it
        {kWide, "abcd", 0, 4, {{0, VK_BACK}}, "", 0, 0},                                      // Backspace deletes it
        {kWide, "abcd", 1, 3, {{0, VK_LEFT}}, "abcd", 1, 1},                                  // Left collapses it
        {kWide, "abc", 0, 0, {{0, VK_BACK}}, "abc", 0, 0},                                    // nothing before
        {kWide, "ab", 2, 2, {{0, VK_DELETE}}, "ab", 2, 2},                                    // nothing after
        {kWide, "ab", 2, 2, {{0, VK_SPACE}, {0, '1'}}, "ab 1", 4, 4},                         // space and digits
        {kUpper, "", 0, 0, {{0, 'A'}, {VK_SHIFT, 'B'}}, "AB", 2, 2},                          // ES_UPPERCASE
    };
    for (const Case& c : cases) {
        then([this, &c]() {
            SetFocus(edit(c.id));
            SetWindowText(edit(c.id), c.text);
            SendMessage(edit(c.id), EM_SETSEL, 0, MAKELONG(c.start, c.end));
        });
        for (const Key& k : c.keys) {
            if (k.modifier != 0) {
                key_with(k.modifier, k.vk);
            } else {
                key(k.vk);
            }
        }
        then([this, &c]() {
            EXPECT_EQ(text_of(edit(c.id)), c.expected) << "from \"" << c.text << "\"";
            EXPECT_EQ(selection_of(edit(c.id)), std::make_pair(c.expected_start, c.expected_end))
                << "from \"" << c.text << "\"";
        });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

TEST_F(EditTest, TheDialogKeyboardSelectsTheTextAndTheEditTellsItsParent) {
    then([this]() {
        EXPECT_EQ(GetFocus(), edit(kWide));
        EXPECT_EQ(SendMessage(edit(kWide), WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL),
                  DLGC_WANTCHARS | DLGC_HASSETSEL);
        SetWindowText(edit(kNarrow), "12");
    });
    key(VK_TAB);
    then([this]() {
        EXPECT_EQ(GetFocus(), edit(kNarrow));
        EXPECT_EQ(selection_of(edit(kNarrow)), std::make_pair(0, 2));  // Tab selects the whole text
    });
    type("7");  // replaces it
    then([this]() {
        EXPECT_EQ(text_of(edit(kNarrow)), "7");
        EXPECT_EQ(SendMessage(edit(kNarrow), EM_GETMODIFY, 0, 0), TRUE);
    });
    key_with(VK_SHIFT, VK_TAB);
    key(VK_RETURN);  // the edits take no Return: the dialog's default (IDOK) ends it
    EXPECT_EQ(run("EditBox"), IDOK);
    const std::vector<WORD> wide = {EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS,
                                    EN_KILLFOCUS};  // the focus leaves as the dialog is destroyed
    EXPECT_EQ(notices(kWide), wide);
    const std::vector<WORD> narrow = {EN_UPDATE, EN_CHANGE,   // SetWindowText
                                      EN_SETFOCUS,
                                      EN_UPDATE, EN_CHANGE,   // the typed character
                                      EN_KILLFOCUS};
    EXPECT_EQ(notices(kNarrow), narrow);
}

TEST_F(EditTest, TextBeyondTheLimitOrTheWidthIsRefused) {
    struct Case {
        int16_t id;
        int limit;           // EM_LIMITTEXT; 0 for as many as possible
        const char* typed;
        std::size_t taken;   // 0: as many as the width shows
        bool refused;        // EN_MAXTEXT came
    };
    const Case cases[] = {
        {kWide, 3, "abcde", 3, true},                          // the limit
        {kWide, 0, "abcdefghijklmnopqrstuvwxyzabcdefgh", 34, false},  // a scrolling edit takes more than it shows
        {kNarrow, 0, "88888888", 0, true},                     // an edit without scrolling takes what it shows
    };
    std::size_t maxtext_before = 0;
    auto maxtext_count = [this](int16_t id) {
        std::size_t count = 0;
        for (WORD code : notices(id)) count += code == EN_MAXTEXT;
        return count;
    };
    for (const Case& c : cases) {
        then([&, this]() {
            maxtext_before = maxtext_count(c.id);
            SetFocus(edit(c.id));
            SetWindowText(edit(c.id), "");
            SendMessage(edit(c.id), EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        });
        type(c.typed);
        then([&, this]() {
            const std::string text = text_of(edit(c.id));
            if (c.taken > 0) {
                EXPECT_EQ(text.size(), c.taken) << c.typed;
            } else {
                // As many as fit inside the margins, and no more.
                RECT client;
                GetClientRect(edit(c.id), &client);
                HDC hdc = GetDC(edit(c.id));
                const int width = LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int16_t>(text.size())));
                const int wider = LOWORD(GetTextExtent(hdc, c.typed, static_cast<int16_t>(text.size() + 1)));
                ReleaseDC(edit(c.id), hdc);
                EXPECT_GT(text.size(), 0u);
                EXPECT_LT(text.size(), std::string(c.typed).size());
                EXPECT_LE(width, client.right - 4);
                EXPECT_GT(wider, client.right - 4);
            }
            EXPECT_EQ(std::string(c.typed).substr(0, text.size()), text);
            EXPECT_EQ(maxtext_count(c.id) > maxtext_before, c.refused) << c.typed;
        });
    }
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

TEST_F(EditTest, TheTextMessages) {
    then([this]() {
        const HWND e = edit(kWide);
        SetWindowText(e, "Hello");
        EXPECT_EQ(GetWindowTextLength(e), 5);
        char small[4];
        EXPECT_EQ(GetWindowText(e, small, sizeof(small)), 3);  // cut to the buffer, with its zero
        EXPECT_STREQ(small, "Hel");
        EXPECT_EQ(selection_of(e), std::make_pair(0, 0));  // new text: the caret at the start
        EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);

        SendMessage(e, EM_SETSEL, 0, MAKELONG(1, 3));
        SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("ipp"));
        EXPECT_EQ(text_of(e), "Hipplo");
        EXPECT_EQ(selection_of(e), std::make_pair(4, 4));
        EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), TRUE);
        SendMessage(e, EM_UNDO, 0, 0);
        EXPECT_EQ(text_of(e), "Hello");

        SendMessage(e, EM_SETSEL, 0, MAKELONG(2, -1));  // -1: to the end
        EXPECT_EQ(selection_of(e), std::make_pair(2, 5));
        EXPECT_EQ(static_cast<int16_t>(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(-1), 0)), 2);
        EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
        char line[8] = {};
        const WORD size = 3;
        std::memcpy(line, &size, sizeof(size));
        EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 3);
        EXPECT_EQ(std::string(line, 3), "Hel");
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

TEST_F(EditTest, TheMousePlacesTheCaretAndSelects) {
    POINT left = {0, 0}, right = {0, 0};
    then([&]() {
        const HWND e = edit(kWide);
        SetWindowText(e, "abcdef");
        RECT client;
        GetClientRect(e, &client);
        left = {1, static_cast<int16_t>(client.bottom / 2)};
        right = {static_cast<int16_t>(client.right - 2), static_cast<int16_t>(client.bottom / 2)};
        ClientToScreen(e, &left);
        ClientToScreen(e, &right);
    });
    key(VK_TAB);  // the focus elsewhere first: a click brings it back
    then([&]() {
        EXPECT_NE(GetFocus(), edit(kWide));
        send_mouse(Kind::ButtonDown, right.x, right.y);
        send_mouse(Kind::ButtonUp, right.x, right.y);
    });
    then([&]() {
        EXPECT_EQ(GetFocus(), edit(kWide));
        EXPECT_EQ(selection_of(edit(kWide)), std::make_pair(6, 6));  // past the text: at its end
        send_mouse(Kind::ButtonDown, left.x, left.y);
        send_mouse(Kind::MouseMove, right.x, right.y);
        send_mouse(Kind::ButtonUp, right.x, right.y);
    });
    then([&]() { EXPECT_EQ(selection_of(edit(kWide)), std::make_pair(0, 6)); });  // dragged over it all
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

TEST_F(EditTest, BorderCaretAndSelectionPixels) {
    const uint32_t white = xrgb(GetSysColor(COLOR_WINDOW)), black = xrgb(GetSysColor(COLOR_WINDOWFRAME));
    // Screen pixels of the wide edit's client area.
    auto at = [this](int x, int y) {
        POINT p = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(edit(kWide), &p);
        return pixel(p.x, p.y);
    };
    then([&]() {
        RECT client;
        GetClientRect(edit(kWide), &client);
        const int mid = client.bottom / 2;
        EXPECT_EQ(at(-1, mid), black);              // the border, one pixel
        EXPECT_EQ(at(client.right, mid), black);
        EXPECT_EQ(at(5, -1), black);
        EXPECT_EQ(at(2, mid), black);               // the caret: an inverted bar at the start
        EXPECT_EQ(at(1, mid), white);
        EXPECT_EQ(at(3, mid), white);
        EXPECT_EQ(at(2, 0), white);                 // only as high as the text

        SetWindowText(edit(kWide), "MM");
        SendMessage(edit(kWide), EM_SETSEL, 0, MAKELONG(0, -1));
        EXPECT_EQ(at(2, mid - 6), xrgb(GetSysColor(COLOR_HIGHLIGHT)));  // the selection
        int highlighted_text = 0;
        for (int x = 2; x < 20; ++x) highlighted_text += at(x, mid) == xrgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
        EXPECT_GT(highlighted_text, 2);
        SetFocus(edit(kNarrow));
        EXPECT_NE(at(2, mid - 6), xrgb(GetSysColor(COLOR_HIGHLIGHT)));  // hidden without the focus
        int text = 0;
        for (int x = 2; x < 20; ++x) text += at(x, mid) == xrgb(GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_GT(text, 2);
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("edit_pixels");
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

// A password edit keeps its text but shows, and measures, the password
// character in place of each character.
TEST_F(EditTest, APasswordEditShowsAndMeasuresItsPasswordCharacter) {
    then([&]() {
        SetFocus(GetDlgItem(current_dialog(), IDCANCEL));  // no caret in either edit
        SetWindowText(edit(kPassword), "abc");
        SetWindowText(edit(kWide), "***");
        EXPECT_EQ(text_of(edit(kPassword)), "abc");
        RECT client;
        GetClientRect(edit(kWide), &client);
        POINT wide = {0, 0}, password = {0, 0};
        ClientToScreen(edit(kWide), &wide);
        ClientToScreen(edit(kPassword), &password);
        int text_pixels = 0, different = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                const uint32_t shown = pixel(password.x + x, password.y + y);
                text_pixels += shown == xrgb(GetSysColor(COLOR_WINDOWTEXT));
                different += shown != pixel(wide.x + x, wide.y + y);
            }
        }
        EXPECT_GT(text_pixels, 0);
        EXPECT_EQ(different, 0) << "the password edit does not look like \"***\"";
        if (HasFailure()) ADD_FAILURE() << "the screen: " << save_screen("edit_password");
        SetFocus(edit(kNarrowPassword));
        SetWindowText(edit(kNarrowPassword), "");
    });
    type("iiiiiiii");  // narrow letters: the stars they stand for are wider
    then([&]() {
        const std::string text = text_of(edit(kNarrowPassword));
        RECT client;
        GetClientRect(edit(kNarrowPassword), &client);
        HDC hdc = GetDC(edit(kNarrowPassword));
        const std::string stars(text.size() + 1, '*');
        const int width = LOWORD(GetTextExtent(hdc, stars.c_str(), static_cast<int16_t>(text.size())));
        const int wider = LOWORD(GetTextExtent(hdc, stars.c_str(), static_cast<int16_t>(stars.size())));
        const int letters = LOWORD(GetTextExtent(hdc, "iiiiiiii", static_cast<int16_t>(text.size() + 1)));
        ReleaseDC(edit(kNarrowPassword), hdc);
        EXPECT_GT(text.size(), 0u);
        EXPECT_EQ(text, std::string(text.size(), 'i'));
        EXPECT_LE(width, client.right - 4);
        EXPECT_GT(wider, client.right - 4);
        EXPECT_LE(letters, client.right - 4) << "the letters themselves would have fitted one more";
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run("EditBox"), IDCANCEL);
}

}  // namespace
}  // namespace dialog_test
