// Window creation and destruction: the messages in Windows order, refusals
// during creation, and everything a window owns freed with it.
#include "user_test_support.h"

#include "platform/user/input.h"
#include "platform/user/user_platform.h"

namespace user_test {
namespace {

// Drives windows through creation, refusal and destruction and compares the messages logged by the
// fixture's window procedure with the expected order. A test clears the log just before the step
// it examines, so set-up messages do not count, and may install a handler that answers chosen
// messages itself. The live window and menu counts then show whether anything was left behind.
// Those counts are global, so a window or menu that outlives its test would upset the exact
// numbers expected in another.
class CreateDestroyTest : public UserTest {};

// Serves as the filter for the log: messages outside this list, such as painting or activation,
// may occur during creation without failing the comparison.
const std::vector<WORD> kCreationMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};

TEST_F(CreateDestroyTest, CreationSendsItsMessagesInWindowsOrder) {
    struct Case {
        const char* what;
        DWORD style;
        bool child;
        std::vector<WORD> expected;
    };
    const Case cases[] = {
        // An overlapped window is asked for its tracking limits first.
        {"overlapped", WS_OVERLAPPEDWINDOW, false,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        // A popup with a sizing frame is asked too.
        {"sizable popup", WS_POPUP | WS_THICKFRAME, false,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        // A child window has no tracking limits to ask for.
        {"child", WS_CHILD | WS_BORDER, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
    };
    // The parent is made before the loop, and the log is cleared for each case, so its own
    // creation messages never mix with those of the window under test.
    HWND parent = make_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    for (const Case& c : cases) {
        clear_log();
        HWND hwnd = make_window(c.style, 5, 5, 100, 80, c.child ? parent : 0);
        ASSERT_NE(hwnd, 0) << c.what;
        EXPECT_EQ(numbers_of(hwnd, kCreationMessages), c.expected) << c.what;
    }
}

TEST_F(CreateDestroyTest, CreateStructCarriesTheArgumentsAndTheTitleIsSet) {
    CREATESTRUCT seen{};
    int marker = 0;
    // The structure is copied while WM_CREATE is being handled, because the pointer in lparam is
    // good only during the message. Returning nullopt leaves the message to its normal handling,
    // so creation goes on.
    set_handler([&](HWND, WORD message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCT*>(lparam);
        return std::nullopt;
    });
    HWND hwnd = CreateWindow(kClassName, "Titel", WS_OVERLAPPEDWINDOW, 20, 30, 200, 150, 0, 0, 0, &marker);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(seen.lpCreateParams, &marker);
    EXPECT_EQ(seen.x, 20);
    EXPECT_EQ(seen.y, 30);
    EXPECT_EQ(seen.cx, 200);
    EXPECT_EQ(seen.cy, 150);
    EXPECT_EQ(seen.style, static_cast<LONG>(WS_OVERLAPPEDWINDOW));
    char title[16];
    // The returned length leaves out the terminating zero: "Titel" gives 5.
    EXPECT_EQ(GetWindowText(hwnd, title, sizeof title), 5);
    EXPECT_STREQ(title, "Titel");
    SetWindowText(hwnd, "Ein langer Titel");
    // A size of 6 leaves room for five characters and the zero, so the 16-character title comes
    // back as "Ein l" with length 5.
    EXPECT_EQ(GetWindowText(hwnd, title, 6), 5);  // cut to the buffer, zero-terminated
    EXPECT_STREQ(title, "Ein l");
}

TEST_F(CreateDestroyTest, RefusalDuringCreationDestroysTheWindow) {
    struct Case {
        const char* what;
        WORD refusing_message;
        LRESULT refusal;
        std::vector<WORD> expected_end;
    };
    const Case cases[] = {
        // WM_NCCREATE 0: the window never was; only WM_NCDESTROY follows.
        {"nccreate", WM_NCCREATE, 0, {WM_NCDESTROY}},
        // WM_CREATE -1: DestroyWindow runs as usual.
        {"create", WM_CREATE, -1, {WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        clear_log();
        // Only the refusing message gets an answer of its own; the others pass through, so
        // creation runs normally up to the point of refusal.
        set_handler([&](HWND, WORD message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == c.refusing_message) return c.refusal;
            return std::nullopt;
        });
        EXPECT_EQ(make_window(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100), 0) << c.what;
        // Creation returned 0, so the test has no handle to filter by; passing 0 reads the log
        // across all windows.
        EXPECT_EQ(numbers_of(0, {WM_DESTROY, WM_NCDESTROY}), c.expected_end) << c.what;
        // A refused window must not linger half made, whichever of the two messages refused it.
        EXPECT_EQ(user::live_window_count(), 0u) << c.what;
    }
}

TEST_F(CreateDestroyTest, DestroyWindowSendsDestroyToParentThenDestroysEachChild) {
    HWND parent = make_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    HWND first = make_window(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
    HWND second = make_window(WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, parent);
    HWND grandchild = make_window(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, second);
    clear_log();
    EXPECT_TRUE(DestroyWindow(parent));
    // Handle and message are kept together, because the order between different windows matters
    // here and not just the order within one.
    std::vector<std::pair<HWND, WORD>> order;
    for (const Logged& entry : log_of(0)) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY) order.emplace_back(entry.hwnd, entry.message);
    }
    // WM_DESTROY goes down the tree and WM_NCDESTROY comes back up: a window gets its second
    // message only after its children are gone. So the grandchild's pair lies between the two
    // messages of second, and the parent's WM_NCDESTROY is last. Siblings go in the order they
    // were created.
    const std::vector<std::pair<HWND, WORD>> expected = {
        {parent, WM_DESTROY},     {first, WM_DESTROY},       {first, WM_NCDESTROY},
        {second, WM_DESTROY},     {grandchild, WM_DESTROY},  {grandchild, WM_NCDESTROY},
        {second, WM_NCDESTROY},   {parent, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    for (HWND hwnd : {parent, first, second, grandchild}) EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(user::live_window_count(), 0u);
    EXPECT_FALSE(DestroyWindow(parent));  // a stale handle is refused
}

TEST_F(CreateDestroyTest, WindowTakesItsMenuAndOwnedWindowsWithIt) {
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 100, "&Eins"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&Datei"));
    HWND owner = make_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, 0, bar);
    HWND owned = make_window(WS_POPUP | WS_CAPTION, 20, 20, 100, 100, owner);
    EXPECT_EQ(GetMenu(owner), bar);
    // The popup is no child window, so GetParent reports its owner instead.
    EXPECT_EQ(GetParent(owned), owner);
    // Bar and popup count separately, which makes 2; after the owner is destroyed the count of 0
    // shows that the submenu was freed along with the bar.
    EXPECT_EQ(user::live_menu_count(), 2u);
    EXPECT_EQ(user::live_window_count(), 2u);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(user::live_menu_count(), 0u);
    EXPECT_EQ(user::live_window_count(), 0u);
}

TEST_F(CreateDestroyTest, ProgramEndFreesWhatIsLeftWithDestroyMessages) {
    HWND hwnd = make_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    // The handle is dropped on purpose: with no window to own the menu, only the clean-up at
    // program end can free it.
    CreateMenu();  // never attached to a window
    ASSERT_EQ(user::live_menu_count(), 1u);
    clear_log();
    user::end_program();
    EXPECT_EQ(numbers_of(hwnd, {WM_DESTROY, WM_NCDESTROY}), (std::vector<WORD>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(user::live_window_count(), 0u);
    EXPECT_EQ(user::live_menu_count(), 0u);
}

TEST_F(CreateDestroyTest, EndSessionTellsEveryTopLevelWindow) {
    // Neither top-level window is visible, so the message must not depend on the show state.
    HWND first = make_window(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    HWND second = make_window(WS_POPUP, 10, 10, 30, 20);
    HWND child = make_window(WS_CHILD, 0, 0, 10, 10, first);
    clear_log();
    user::end_session();
    for (HWND hwnd : {first, second}) {
        std::vector<Logged> log = log_of(hwnd);
        // Exactly one entry is allowed, so any further message sent to a top-level window by this
        // call would fail the test.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].message, WM_ENDSESSION);
        EXPECT_EQ(log[0].wparam, TRUE);
    }
    EXPECT_TRUE(log_of(child).empty());
}

TEST_F(CreateDestroyTest, BadArgumentsAreRefused) {
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // The handle 0x7777 belongs to no window, so WS_CHILD cannot be satisfied and creation returns
    // 0.
    EXPECT_EQ(make_window(WS_CHILD, 0, 0, 10, 10, 0x7777), 0);  // a child needs a real parent
    WNDCLASS duplicate{};
    duplicate.lpfnWndProc = DefWindowProc;
    // Differs only in case from the class the fixture has already registered, so registering it
    // again must fail.
    duplicate.lpszClassName = "usertestwindow";  // names match without regard to case
    EXPECT_FALSE(RegisterClass(&duplicate));
    EXPECT_EQ(user::live_window_count(), 0u);
}

}  // namespace
}  // namespace user_test
