// Menus: the template reader's result, the modal menu loop driven by keys,
// a posted Return and the mouse, its messages, and the system menu.
#include "user_test_support.h"

#include "platform/user/menu_layout.h"
#include "platform/user/user_platform.h"

namespace user_test {
namespace {

class MenuTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        add_menu("TestMenu", standard_menu());
        install_resources();
    }

    HWND make_menu_window() {
        return make_shown_window(WS_OVERLAPPEDWINDOW, 50, 40, 400, 300, LoadMenu(1, "TestMenu"));
    }

    // The commands the window received, in order.
    std::vector<Logged> commands(HWND hwnd, WORD message = WM_COMMAND) {
        std::vector<Logged> out;
        for (const Logged& e : log_of(hwnd)) {
            if (e.message == message) out.push_back(e);
        }
        return out;
    }

    // Each WM_ENTERIDLE of the menu loop runs the next action; the idle
    // messages are remembered.
    void on_idle(std::vector<std::function<void(HWND popup)>> actions) {
        m_idle_actions = std::move(actions);
        m_idles.clear();
        set_handler([this](HWND, WORD message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
            if (message != WM_ENTERIDLE) return std::nullopt;
            m_idles.push_back({wparam, static_cast<HWND>(lparam)});
            std::size_t index = m_idles.size() - 1;
            if (index < m_idle_actions.size()) m_idle_actions[index](static_cast<HWND>(lparam));
            return 0;
        });
    }

    struct Idle {
        WPARAM msgf;
        HWND window;
    };
    std::vector<Idle> m_idles;
    std::vector<std::function<void(HWND)>> m_idle_actions;
};

TEST_F(MenuTest, LoadMenuBuildsTheTemplatesEntries) {
    HMENU bar = LoadMenu(1, "TestMenu");
    ASSERT_NE(bar, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    HMENU benchmarks = GetSubMenu(bar, 1);
    ASSERT_NE(benchmarks, 0);
    EXPECT_EQ(GetMenuItemCount(benchmarks), 3);
    EXPECT_EQ(GetMenuItemID(benchmarks, 2), 2300u);
    EXPECT_EQ(GetMenuItemID(bar, 1), 0xFFFFu);  // a popup has no id
    char text[32];
    EXPECT_EQ(GetMenuString(bar, 2200, text, sizeof text, MF_BYCOMMAND), 13);
    EXPECT_STREQ(text, "&Rechtecke\bF3");
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 2), 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(EnableMenuItem(bar, 2100, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 2100, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(user::live_menu_count(), 4u);
    DestroyMenu(bar);
    EXPECT_EQ(user::live_menu_count(), 0u);
    EXPECT_EQ(LoadMenu(1, "NoSuchMenu"), 0);
}

TEST_F(MenuTest, PostedReturnChoosesTheHighlightedItemAfterTheLoopEnds) {
    HWND hwnd = make_menu_window();
    HMENU benchmarks = GetSubMenu(GetMenu(hwnd), 1);
    std::vector<HWND> live_popups;
    on_idle({
        [](HWND) { key('B'); },           // Alt, then the mnemonic opens "&Benchmarks"
        [](HWND) { key(VK_DOWN); },      // from "&Linien" to "&Rechtecke"
        [&](HWND popup) {
            live_popups.push_back(popup);
            EXPECT_TRUE(IsWindow(popup));
            PostMessage(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        },
    });
    clear_log();
    key(VK_MENU);
    pump();
    ASSERT_GE(m_idles.size(), 3u);
    for (const Idle& idle : m_idles) EXPECT_EQ(idle.msgf, static_cast<WPARAM>(MSGF_MENU));
    EXPECT_EQ(numbers_of(hwnd, {WM_INITMENU}).size(), 1u);
    std::vector<Logged> popups = commands(hwnd, WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wparam, benchmarks);
    EXPECT_EQ(LOWORD(popups[0].lparam), 1);
    std::vector<Logged> chosen = commands(hwnd);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wparam, 2200);
    EXPECT_EQ(chosen[0].lparam, 0);
    std::vector<Logged> selects = commands(hwnd, WM_MENUSELECT);
    ASSERT_FALSE(selects.empty());
    EXPECT_EQ(selects.back().lparam, MAKELONG(0xFFFF, 0));  // the loop's end
    EXPECT_FALSE(IsWindow(live_popups.at(0)));              // popups are gone
    EXPECT_EQ(user::live_window_count(), 1u);
}

TEST_F(MenuTest, F1HeldInAnOpenMenuIsSeenAtIdleAsTheProgramsHelpModeExpects) {
    HWND hwnd = make_menu_window();
    on_idle({
        [](HWND) { key(VK_DOWN); },
        [](HWND) { key(VK_DOWN); },
        [](HWND) { key(VK_F1); },  // pressed and released at once, as a script does
        [&](HWND) {
            if (GetKeyState(VK_F1) & 0x8000) PostMessage(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        },
    });
    clear_log();
    key_down(VK_MENU);
    key('B');
    key_up(VK_MENU);
    pump();
    std::vector<Logged> chosen = commands(hwnd);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wparam, 2300);
    EXPECT_EQ(GetKeyState(VK_F1) & 0x8000, 0);  // released after that idle
}

TEST_F(MenuTest, OpenMenuShowsTheHighlightedTitleAndItemInTheHighlightColour) {
    HWND hwnd = make_menu_window();
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int bar_top = window.top + f + GetSystemMetrics(SM_CYCAPTION) - 1;
    std::vector<gdi::Rect> titles = user::menu_bar_item_rects(GetMenu(hwnd), window.right - window.left - 2 * f);
    auto count = [](int left, int top, int right, int bottom, uint32_t colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) n += pixel(x, y) == colour;
        }
        return n;
    };
    int title_highlight = 0, other_title_highlight = 0, item_highlight = 0, item_white = 0, item_text = 0;
    on_idle({[&](HWND popup) {
        const gdi::Rect& second = titles[1];
        int left = window.left + f + second.left, right = window.left + f + second.right;
        title_highlight = count(left, bar_top, right, bar_top + second.bottom, 0x000080);
        other_title_highlight = count(window.left + f, bar_top, window.left + f + titles[0].right, bar_top + 10, 0x000080);
        RECT r{};
        GetWindowRect(popup, &r);
        user::PopupLayout layout = user::popup_layout(GetSubMenu(GetMenu(hwnd), 1));
        const gdi::Rect& first = layout.items[0];
        item_highlight = count(r.left + 1, r.top + 1 + first.top, r.right - 1, r.top + 1 + first.bottom, 0x000080);
        const gdi::Rect& third = layout.items[2];
        item_white = count(r.left + 1, r.top + 1 + third.top, r.right - 1, r.top + 1 + third.bottom, 0xFFFFFF);
        item_text = count(r.left + 1, r.top + 1 + third.top, r.right - 1, r.top + 1 + third.bottom, 0x000000);
        key(VK_ESCAPE);
        key(VK_ESCAPE);
    }});
    key_down(VK_MENU);
    key('B');
    key_up(VK_MENU);
    pump();
    EXPECT_GT(title_highlight, 100);
    EXPECT_EQ(other_title_highlight, 0);
    EXPECT_GT(item_highlight, 100);  // the first item is highlighted when opened with keys
    EXPECT_GT(item_white, 100);
    EXPECT_GT(item_text, 20);        // "Kurven" and "F4" in black
}

TEST_F(MenuTest, KeyboardNavigationAndEscape) {
    struct Case {
        const char* what;
        std::vector<std::vector<WORD>> keys_per_idle;
        WPARAM command;  // 0: none
    };
    const Case cases[] = {
        // Down opens the first popup; Return chooses its first item.
        {"down and return", {{VK_DOWN}, {VK_RETURN}}, 1900},
        // Right moves to the next title; the popup reopens there.
        {"right", {{VK_DOWN}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, 2200},
        // Up wraps to the last item, skipping nothing selectable.
        {"up wraps", {{VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_UP}, {VK_RETURN}}, 9006},
        // A mnemonic in the open popup chooses at once.
        {"mnemonic", {{'H'}, {'I'}}, 9001},
        // Escape closes the popup, a second Escape the menu.
        {"escape twice", {{VK_DOWN}, {VK_ESCAPE}, {VK_ESCAPE}}, 0},
    };
    HWND hwnd = make_menu_window();
    for (const Case& c : cases) {
        std::vector<std::function<void(HWND)>> actions;
        for (const std::vector<WORD>& keys : c.keys_per_idle) {
            actions.push_back([keys](HWND) {
                for (WORD vk : keys) key(vk);
            });
        }
        on_idle(actions);
        clear_log();
        key(VK_MENU);
        pump();
        std::vector<Logged> chosen = commands(hwnd);
        if (c.command == 0) {
            EXPECT_TRUE(chosen.empty()) << c.what;
        } else {
            ASSERT_EQ(chosen.size(), 1u) << c.what;
            EXPECT_EQ(chosen[0].wparam, c.command) << c.what;
        }
        EXPECT_EQ(user::live_window_count(), 1u) << c.what;
    }
}

// The pixels that differ between two pictures of the screen, as "x,y" of the
// first one and the count.
std::string screen_difference(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i]) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0) return "none";
    return std::to_string(count) + " from " + std::to_string(first % kScreenWidth) + "," +
           std::to_string(first / kScreenWidth);
}

TEST_F(MenuTest, AMenuLeftWithoutAChoiceLeavesTheWindowAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::vector<std::function<void(HWND)>> idle;
    };
    const Case cases[] = {
        // Alt, D, Escape, Escape: the popup closes, then the bar.
        {"escape twice", [] { key(VK_MENU); },
         {[](HWND) { key('D'); }, [](HWND) { key(VK_ESCAPE); }, [](HWND) { key(VK_ESCAPE); }}},
        // Alt+Space opens the system menu; Escape twice leaves it.
        {"the system menu", [] { key_down(VK_MENU); key(VK_SPACE); key_up(VK_MENU); },
         {[](HWND) { key(VK_ESCAPE); }, [](HWND) { key(VK_ESCAPE); }}},
        // Left from the first title selects the system-menu box; Escape ends there.
        {"the box selected", [] { key(VK_MENU); }, {[](HWND) { key(VK_LEFT); }, [](HWND) { key(VK_ESCAPE); }}},
        // A click outside every menu cancels an open popup.
        {"a click outside", [] { key(VK_MENU); }, {[](HWND) { key('B'); }, [](HWND) { click(790, 590); }}},
    };
    make_menu_window();
    // Each case twice: a box inverted by mistake flips on every later use.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::vector<uint32_t> before = screen_pixels();
            on_idle(c.idle);
            c.enter();
            pump();
            EXPECT_EQ(screen_difference(before, screen_pixels()), "none");
        }
    }
}

TEST_F(MenuTest, MouseOpensAPopupAndAClickChoosesItsItem) {
    HWND hwnd = make_menu_window();
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int f = GetSystemMetrics(SM_CXFRAME);
    const int bar_top = window.top + f + GetSystemMetrics(SM_CYCAPTION) - 1;
    std::vector<gdi::Rect> titles = user::menu_bar_item_rects(GetMenu(hwnd), window.right - window.left - 2 * f);
    ASSERT_EQ(titles.size(), 3u);
    const int title_x = window.left + f + (titles[1].left + titles[1].right) / 2;
    const int title_y = bar_top + GetSystemMetrics(SM_CYMENU) / 2;
    user::PopupLayout layout = user::popup_layout(GetSubMenu(GetMenu(hwnd), 1));
    on_idle({[&](HWND popup) {
        RECT r{};
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.top, bar_top + GetSystemMetrics(SM_CYMENU));  // right below the bar
        const gdi::Rect& third = layout.items[2];
        click(r.left + 1 + third.left + 5, r.top + 1 + (third.top + third.bottom) / 2);
    }});
    clear_log();
    click(title_x, title_y);
    pump();
    std::vector<Logged> chosen = commands(hwnd);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wparam, 2300);

    // A click outside every menu ends the loop with no command.
    on_idle({[](HWND) { click(790, 590); }});
    clear_log();
    click(title_x, title_y);
    pump();
    EXPECT_TRUE(commands(hwnd).empty());
    EXPECT_EQ(numbers_of(hwnd, {WM_INITMENU}).size(), 1u);
}

TEST_F(MenuTest, SystemMenuHasTheGermanItemsAndAltSpaceOpensIt) {
    HWND hwnd = make_menu_window();
    HMENU system = GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(system, 0);
    const char* expected[] = {"&Wiederherstellen", "&Verschieben", "&Gr\xF6\xDF" "e \xE4ndern", "S&ymbol",
                              "Voll&bild", "", "&Schlie\xDF" "en\tAlt+F4"};
    ASSERT_EQ(GetMenuItemCount(system), 7);
    for (int16_t i = 0; i < 7; ++i) {
        char text[40];
        GetMenuString(system, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[i]) << i;
    }
    // Alt+Space, then the mnemonic of "Schließen": the window closes.
    on_idle({[](HWND) { key('S'); }});
    clear_log();
    key_down(VK_MENU);
    key(VK_SPACE);
    key_up(VK_MENU);
    pump();
    std::vector<Logged> popups = commands(hwnd, WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(HIWORD(popups[0].lparam), TRUE);  // the system menu
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    std::vector<Logged> commands_seen = commands(hwnd, WM_SYSCOMMAND);
    ASSERT_FALSE(commands_seen.empty());
    EXPECT_EQ(commands_seen.back().wparam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace user_test
