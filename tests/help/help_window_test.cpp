// The help window on a memory screen: the topic a request shows, one window
// reused, HELP_QUIT, a file that cannot be read, the journal, and the
// window's own keys and mouse. The program is stood for by a window of a
// test class, placed at the left of the screen and active.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/gdi/dc_seam.h"
#include "platform/help/help_session.h"
#include "platform/help/help_window.h"
#include "platform/host/journal.h"
#include "platform/kernel/config.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "platform/win16.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Drive C: leads to the program directory, which SetUp points at a temporary one, so this names
// the file that write_help() writes.
constexpr const char* kPath = "C:\\VISTRUM.HLP";

// The order of the links matters to the tests: link 0 leads to 12100 and link 1 to 12200, and Tab
// reaches them in that order.
const char* const kHelpText =
    "#vistrum-help 1\n"
    "#contents Inhalt\n"
    "Die Themen:\n"
    "=> 12100\n"
    "=> 12200\n"
    "#helponhelp Hilfe verwenden\n"
    "So geht es.\n"
    "#topic 12100 Benchmark Linien\n"
    "Zeichnet Linien.\n"
    "#topic 12200 Benchmark Rechtecke\n"
    "Zeichnet Rechtecke.\n";

// Leaves every message to the default handling, so whatever the tests see comes from the help
// window and the platform.
LRESULT program_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Gives each test a fresh screen, a temporary drive C: and one active program window. Input is
// either injected and then pumped by the test, or queued in m_steps for code that waits inside a
// call. TearDown checks that nothing of all this outlives the program.
class HelpWindowTest : public ::testing::Test {
protected:
    // Fonts, screen and program directory have to be in place before the first window is made,
    // because that window is shown and painted at once.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(gdi::init_fonts(error)) << error;
        m_screen.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
        gdi::set_screen_surface(m_screen.data(), kScreenWidth, kScreenHeight, kScreenWidth);
        ASSERT_TRUE(user::set_screen_size(kScreenWidth, kScreenHeight));
        // mkdtemp writes the final name over the X characters, so this must be an array that can
        // be changed, not a pointer to a literal.
        char pattern[] = "/tmp/vistrum-help-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        kernel::set_program_dir(m_dir.string());
        // Each wait for input runs one planned step; false says that no more input will come. The
        // step is taken off the queue before it runs, so it may itself add further steps.
        user::set_input_waiter([this] {
            if (m_steps.empty()) return false;
            std::function<void()> step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            return true;
        });
        WNDCLASS wc{};
        wc.lpfnWndProc = program_proc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "HelpTestProgram";
        ASSERT_TRUE(RegisterClass(&wc));
        // Ends at x 600 and leaves 424 pixels free on its right, where help is expected to appear.
        m_program = make_program(0, 0, 600, 450);
    }

    // The program is ended first, and the checks then look for leftovers: a help session, windows,
    // device contexts or drawing objects. A test need not close help itself.
    void TearDown() override {
        user::end_program();
        // The waiter holds a pointer to this fixture and must be gone before the fixture is.
        user::set_input_waiter({});
        EXPECT_EQ(help::session().window, 0);
        EXPECT_FALSE(help::session().file);
        EXPECT_EQ(user::live_window_count(), 0u);
        EXPECT_EQ(gdi::live_dc_count(), 0u);
        EXPECT_EQ(gdi::live_object_count(), 0u);
        // The surface points into m_screen, so it is withdrawn before that memory is freed.
        gdi::set_screen_surface(nullptr, 0, 0, 0);
        kernel::set_program_dir("");
        std::filesystem::remove_all(m_dir);
    }

    // Showing the window also activates it, so the program window made last is the active one
    // until help or a test changes that.
    HWND make_program(int x, int y, int width, int height) {
        HWND hwnd = CreateWindow("HelpTestProgram", "Programm", WS_OVERLAPPEDWINDOW, static_cast<int16_t>(x),
                                 static_cast<int16_t>(y), static_cast<int16_t>(width),
                                 static_cast<int16_t>(height), 0, 0, 0, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        return hwnd;
    }

    void write_help(const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // return. It replaces earlier contents, and binary mode keeps bytes such as NUL as they
        // are.
        std::ofstream(m_dir / "VISTRUM.HLP", std::ios::binary) << bytes;
    }

    // Handles what is queued and returns once the queue is empty; PeekMessage does not wait as
    // GetMessage would.
    static void pump() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // Only queues the event. Nothing reacts until messages are pumped, which lets a test line up
    // several events, or hold a key down while others follow.
    static void inject(user::InputEvent::Kind kind, WORD key = 0, int x = 0, int y = 0) {
        user::InputEvent event;
        event.kind = kind;
        event.virtual_key = key;
        event.x = static_cast<int16_t>(x);
        event.y = static_cast<int16_t>(y);
        user::inject_input(event);
    }
    static void press(WORD key) {
        inject(user::InputEvent::Kind::KeyDown, key);
        inject(user::InputEvent::Kind::KeyUp, key);
        pump();
    }
    // The pointer is moved first so that the button events happen where the pointer already is.
    static void click(POINT screen) {
        inject(user::InputEvent::Kind::MouseMove, 0, screen.x, screen.y);
        inject(user::InputEvent::Kind::ButtonDown, 0, screen.x, screen.y);
        inject(user::InputEvent::Kind::ButtonUp, 0, screen.x, screen.y);
        pump();
    }

    static std::string shown_title() {
        const help::Session& s = help::session();
        // Without a file there is no topic to index, hence the substitute text, which also reads
        // clearly in a failed comparison.
        return s.file ? s.file->topics[s.view.topic].title : std::string("(no file)");
    }

    // The middle of a link's first line, on the screen.
    static POINT link_point(int link) {
        const HWND window = help::session().window;
        const help::Frame frame = help::prepare_frame(window);
        const help::View& view = help::session().view;
        const help::LaidLine& line = view.layout.lines[view.layout.links[static_cast<std::size_t>(link)].first_line];
        // Line positions count from the top of the document. Adding the text area's corner and
        // taking off the scroll offset gives client coordinates, which are then turned into screen
        // coordinates.
        POINT p{static_cast<int16_t>(frame.text.left + line.x + line.width / 2),
                static_cast<int16_t>(frame.text.top + line.y - view.scroll + frame.line_height / 2)};
        ClientToScreen(window, &p);
        return p;
    }

    // Drops the top byte, so that comparisons see the three colour bytes alone.
    uint32_t pixel(int x, int y) const { return m_screen[static_cast<std::size_t>(y) * kScreenWidth + x] & 0xFFFFFF; }

    // One value per pixel, row after row. The screen surface keeps a pointer into it, so it must
    // not be resized between SetUp and TearDown.
    std::vector<uint32_t> m_screen;
    std::filesystem::path m_dir;
    // Run from the front, one for each wait.
    std::deque<std::function<void()>> m_steps;
    HWND m_program = 0;
};

TEST_F(HelpWindowTest, ShowsTheRequestedTopicBesideTheProgramAsTheActiveWindow) {
    write_help(kHelpText);
    // Makes sure that the change of active window seen below was brought about by the request.
    ASSERT_EQ(GetActiveWindow(), m_program);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_CONTEXT, 12100));

    // Searched by class with any title, and then compared with the session's handle, so both views
    // of the window must agree.
    const HWND window = FindWindow(help::kHelpClass, nullptr);
    ASSERT_NE(window, 0);
    EXPECT_EQ(window, help::session().window);
    char caption[64];
    GetWindowText(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Hilfe - VISTRUM.HLP");
    EXPECT_EQ(shown_title(), "Benchmark Linien");
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 600);  // beside the program, not over it
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(GetActiveWindow(), window);  // the keys are help's now
    EXPECT_EQ(GetFocus(), window);

    // Painted: the grey button bar, white text area, black title text.
    const help::Frame frame = help::prepare_frame(window);
    POINT bar{2, 2};
    ClientToScreen(window, &bar);
    EXPECT_EQ(pixel(bar.x, bar.y), 0xC0C0C0u);
    const help::LaidLine& title = help::session().view.layout.lines.front();
    // No scroll offset is taken off here, since a topic just opened stands at its top.
    POINT origin{static_cast<int16_t>(frame.text.left + title.x), static_cast<int16_t>(frame.text.top + title.y)};
    ClientToScreen(window, &origin);
    // The title's box is counted pixel by pixel. More than 20 black pixels show that letters were
    // drawn, and more white than black that they are letters on paper and not a filled box. The
    // exact shapes are left open, so a change of font need not break the test.
    int black = 0;
    int white = 0;
    for (int y = 0; y < frame.line_height; ++y) {
        for (int x = 0; x < title.width; ++x) {
            const uint32_t p = pixel(origin.x + x, origin.y + y);
            black += p == 0x000000;
            white += p == 0xFFFFFF;
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, black);
}

// The cases run in sequence on the same window, so each also shows that the topic and notice of
// the case before it are replaced. An unknown context still succeeds and falls back to the
// contents.
TEST_F(HelpWindowTest, EachRequestShowsItsTopicInTheOneWindow) {
    write_help(kHelpText);
    const struct {
        const char* what;
        UINT command;
        DWORD data;
        const char* title;
        const char* notice;  // a part of the notice, or "" for none
    } cases[] = {
        {"a context", HELP_CONTEXT, 12200, "Benchmark Rechtecke", ""},
        {"an unknown context: the contents, with a notice", HELP_CONTEXT, 4711, "Inhalt", "4711"},
        {"the index", HELP_INDEX, 0, "Inhalt", ""},
        {"help on help", HELP_HELPONHELP, 0, "Hilfe verwenden", ""},
    };
    HWND first = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(WinHelp(m_program, kPath, c.command, c.data));
        pump();
        EXPECT_EQ(shown_title(), c.title);
        const std::string& notice = help::session().view.notice;
        // The empty notice needs a comparison of its own: a search for "" succeeds in any text and
        // would let a stale notice pass.
        if (c.notice[0] == '\0') {
            EXPECT_EQ(notice, "");
        } else {
            EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
        }
        // Remembers the window of the first case; the later ones must not make another.
        if (first == 0) first = help::session().window;
        EXPECT_EQ(help::session().window, first);
    }
    EXPECT_EQ(user::live_window_count(), 2u);  // the program and one help window
    EXPECT_FALSE(WinHelp(m_program, kPath, 0x0105, 0));  // a command the stand-in does not know
}

// Help keeps a list of the windows that asked for it. HELP_QUIT takes the caller off that list,
// and the help window goes when the list has no living window left.
TEST_F(HelpWindowTest, TheWindowClosesWhenTheLastWindowThatAskedQuits) {
    write_help(kHelpText);
    const HWND second = make_program(0, 460, 300, 200);
    const HWND bystander = make_program(320, 460, 200, 200);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    ASSERT_TRUE(WinHelp(second, kPath, HELP_CONTEXT, 12100));
    const HWND window = help::session().window;

    EXPECT_TRUE(WinHelp(bystander, kPath, HELP_QUIT, 0));  // never asked: changes nothing
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(WinHelp(m_program, nullptr, HELP_QUIT, 0));  // the file name does not matter
    EXPECT_TRUE(IsWindow(window));
    // Two windows asked and one has quit; only the second remains.
    EXPECT_EQ(help::session().clients.size(), 1u);
    EXPECT_TRUE(WinHelp(second, kPath, HELP_QUIT, 0));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(help::session().window, 0);
    EXPECT_FALSE(help::session().file);
    EXPECT_TRUE(help::session().clients.empty());
    // The program, the second window and the bystander.
    EXPECT_EQ(user::live_window_count(), 3u);

    // A window that was destroyed without quitting needs no help either.
    ASSERT_TRUE(WinHelp(second, kPath, HELP_INDEX, 0));
    ASSERT_TRUE(WinHelp(bystander, kPath, HELP_INDEX, 0));
    DestroyWindow(second);
    // Both windows had asked, yet one quit is enough, because the destroyed one no longer holds
    // help open.
    EXPECT_TRUE(WinHelp(bystander, kPath, HELP_QUIT, 0));
    EXPECT_EQ(help::session().window, 0);
}

// The message box waits for input inside the WinHelp call, so the key that closes it must be
// planned before the call is made.
TEST_F(HelpWindowTest, AFileThatCannotBeReadIsReportedInAMessageBox) {
    // The damaged file has a NUL in its second line. Its length is given as 16 + 13 = 29 bytes,
    // because the literal alone would end at that NUL.
    const struct {
        const char* what;
        bool write;
        std::string bytes;
    } cases[] = {
        {"no file", false, ""},
        {"a damaged file", true, std::string("#vistrum-help 1\n#contents I\0\n", 29)},
        {"another kind of file", true, "MZ\x90"},
    };
    const std::filesystem::path journal = m_dir / "journal.jsonl";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file of the round before; removing one that does not exist is no error.
        std::filesystem::remove(m_dir / "VISTRUM.HLP");
        if (c.write) write_help(c.bytes);
        ASSERT_TRUE(host::journal_open(journal.c_str()));
        // Runs when the box first waits. It only injects, as the box takes the messages out of the
        // queue itself.
        m_steps.push_back([] {
            inject(user::InputEvent::Kind::KeyDown, VK_RETURN);
            inject(user::InputEvent::Kind::KeyUp, VK_RETURN);
        });
        EXPECT_FALSE(WinHelp(m_program, kPath, HELP_CONTEXT, 12100));
        host::journal_close();
        std::ifstream in(journal);
        std::stringstream text;
        text << in.rdbuf();
        // The box belongs to the window that asked. The journal writes UTF-8 and doubles the
        // backslash; the literal is split after the umlaut because the f that follows is a hex
        // digit.
        EXPECT_NE(text.str().find("\"event\":\"messagebox\",\"owner\":" + std::to_string(m_program) +
                                  ",\"caption\":\"Hilfe\",\"text\":\"Die Hilfedatei C:\\\\VISTRUM.HLP kann nicht "
                                  "ge\xC3\xB6" "ffnet werden.\""),
                  std::string::npos)
            << text.str();
        EXPECT_EQ(help::session().window, 0);
        EXPECT_TRUE(m_steps.empty());  // the box waited for the key
        // Empties the queue so that no message is carried into the next round.
        pump();
    }
    // The file once there, help works.
    write_help(kHelpText);
    // A failed attempt is not remembered: the file is looked for again at the next request.
    EXPECT_TRUE(WinHelp(m_program, kPath, HELP_CONTEXT, 12100));
    EXPECT_EQ(shown_title(), "Benchmark Linien");
}

// Both calls, opening and quitting, must be written with their arguments unchanged and in call
// order.
TEST_F(HelpWindowTest, EveryCallIsJournaledAsItWas) {
    write_help(kHelpText);
    const std::filesystem::path journal = m_dir / "journal.jsonl";
    ASSERT_TRUE(host::journal_open(journal.c_str()));
    WinHelp(m_program, kPath, HELP_CONTEXT, 12100);
    WinHelp(m_program, kPath, HELP_QUIT, 0);
    host::journal_close();
    std::ifstream in(journal);
    std::string line;
    std::vector<std::string> calls;
    while (std::getline(in, line)) {
        // Keeps only the WinHelp events, so other events in the journal do not disturb the
        // comparison.
        if (line.starts_with("{\"event\":\"winhelp\"")) calls.push_back(line);
    }
    // The handle is known only at run time and is therefore put into the expected lines here.
    const std::string hwnd = std::to_string(m_program);
    const std::vector<std::string> expected = {
        "{\"event\":\"winhelp\",\"hwnd\":" + hwnd + ",\"file\":\"C:\\\\VISTRUM.HLP\",\"command\":1,\"data\":12100}",
        "{\"event\":\"winhelp\",\"hwnd\":" + hwnd + ",\"file\":\"C:\\\\VISTRUM.HLP\",\"command\":2,\"data\":0}",
    };
    EXPECT_EQ(calls, expected);
}

// Follows one path through the topics, where each step starts from the topic the last one left.
// Tab chooses a link, Enter follows it, and Backspace or Z goes back.
TEST_F(HelpWindowTest, TheWindowsKeysWorkOnceItIsActive) {
    write_help(kHelpText);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    const HWND window = help::session().window;
    SetActiveWindow(window);
    ASSERT_EQ(GetFocus(), window);

    press(VK_TAB);  // the first link
    press(VK_TAB);  // the second
    press(VK_RETURN);
    EXPECT_EQ(shown_title(), "Benchmark Rechtecke");
    press(VK_BACK);
    EXPECT_EQ(shown_title(), "Inhalt");
    // Going back takes the entry off the history and does not add the topic just left.
    EXPECT_TRUE(help::session().view.history.empty());
    // A single Tab now reaches the first link, 12100, so the earlier choice of the second link was
    // dropped along the way.
    press(VK_TAB);
    press(VK_RETURN);
    EXPECT_EQ(shown_title(), "Benchmark Linien");
    press('I');  // the contents by its button's mnemonic
    EXPECT_EQ(shown_title(), "Inhalt");
    press('Z');
    EXPECT_EQ(shown_title(), "Benchmark Linien");
    // Alt stays down while press() pumps the I, so the letter arrives as a system key and still
    // has to work as the mnemonic.
    inject(user::InputEvent::Kind::KeyDown, VK_MENU);  // Alt+I, as the underlined letter says
    press('I');
    inject(user::InputEvent::Kind::KeyUp, VK_MENU);
    pump();
    EXPECT_EQ(shown_title(), "Inhalt");
    EXPECT_EQ(GetFocus(), window);  // no menu mode was entered
}

// None of the three ways sends HELP_QUIT, yet each must end the session just as completely. The
// window is opened anew in each round, which also shows that help can be asked for again after
// being closed.
TEST_F(HelpWindowTest, ClosesLikeAnyWindowAndGivesTheKeyboardBack) {
    write_help(kHelpText);
    const struct {
        const char* what;
        std::vector<std::pair<user::InputEvent::Kind, WORD>> keys;
    } cases[] = {
        {"Escape", {{user::InputEvent::Kind::KeyDown, VK_ESCAPE}, {user::InputEvent::Kind::KeyUp, VK_ESCAPE}}},
        {"Alt+F4",
         {{user::InputEvent::Kind::KeyDown, VK_MENU},
          {user::InputEvent::Kind::KeyDown, VK_F4},
          {user::InputEvent::Kind::KeyUp, VK_F4},
          {user::InputEvent::Kind::KeyUp, VK_MENU}}},
        {"the system menu's Schliessen",
         {{user::InputEvent::Kind::KeyDown, VK_MENU},
          {user::InputEvent::Kind::KeyDown, VK_SPACE},
          {user::InputEvent::Kind::KeyUp, VK_SPACE},
          {user::InputEvent::Kind::KeyUp, VK_MENU},
          {user::InputEvent::Kind::KeyDown, 'S'},
          {user::InputEvent::Kind::KeyUp, 'S'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
        const HWND window = help::session().window;
        SetActiveWindow(window);
        ASSERT_EQ(GetFocus(), window);
        // All keys are queued before pumping, so that an opened system menu finds the S already
        // waiting for it.
        for (const auto& [kind, key] : c.keys) inject(kind, key);
        pump();
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(help::session().window, 0);
        EXPECT_FALSE(help::session().file);  // the file is let go
        EXPECT_TRUE(help::session().clients.empty());
        EXPECT_EQ(GetActiveWindow(), m_program);  // the program has the keyboard again
    }
}

// The moved window must be painted at its new place on the screen and keep its topic.
TEST_F(HelpWindowTest, MovesAndRepaintsWhereItIsMoved) {
    write_help(kHelpText);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_CONTEXT, 12100));
    const HWND window = help::session().window;
    MoveWindow(window, 100, 300, 420, 380, TRUE);
    pump();
    POINT bar{3, 3};
    ClientToScreen(window, &bar);
    // Client coordinates begin inside the border and caption, so the point lies beyond the
    // window's own corner at 100, 300.
    EXPECT_GT(bar.x, 100);
    EXPECT_GT(bar.y, 300);
    EXPECT_EQ(pixel(bar.x, bar.y), 0xC0C0C0u);
    EXPECT_EQ(shown_title(), "Benchmark Linien");
    // The next request keeps the place the user gave it.
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    RECT rect;
    GetWindowRect(window, &rect);
    // Placing help beside the program is for a new window only; a request to an open one leaves it
    // where it is.
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 300);
}

// A file already open is kept along with its history, while another file starts afresh in the same
// window.
TEST_F(HelpWindowTest, ARequestForAnotherFileReadsThatFile) {
    write_help(kHelpText);
    std::ofstream(m_dir / "ANDERE.HLP", std::ios::binary)
        << "#vistrum-help 1\n#contents Andere Inhalte\n#helponhelp H\n#topic 12100 Anderes Thema\n";
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    ASSERT_TRUE(WinHelp(m_program, "c:\\vistrum.hlp", HELP_CONTEXT, 12100));  // the same file in another case
    // One entry, the contents left for topic 12100, shows that the other spelling was taken for
    // the same file and did not reset the history.
    EXPECT_EQ(help::session().view.history.size(), 1u);
    ASSERT_TRUE(WinHelp(m_program, "C:\\ANDERE.HLP", HELP_CONTEXT, 12100));
    EXPECT_EQ(shown_title(), "Anderes Thema");
    EXPECT_TRUE(help::session().view.history.empty());  // nothing of the other file to go back to
    char caption[64];
    GetWindowText(help::session().window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Hilfe - ANDERE.HLP");
}

// The back button follows the history: off while there is nothing to return to, on after the first
// link.
TEST_F(HelpWindowTest, AClickOnALinkShowsItsTopicAndTheBackButtonReturns) {
    write_help(kHelpText);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    const HWND window = help::session().window;
    EXPECT_FALSE(help::button_enabled(help::kButtonBack));
    // Link 1 is the second one in the contents, which leads to 12200.
    click(link_point(1));
    EXPECT_EQ(shown_title(), "Benchmark Rechtecke");
    EXPECT_EQ(GetActiveWindow(), window);  // a click activates it, as any window
    EXPECT_TRUE(help::button_enabled(help::kButtonBack));

    const help::Frame frame = help::prepare_frame(window);
    const RECT& back = frame.buttons[help::kButtonBack];
    // The button's rectangle is in client coordinates; its middle is turned into a screen position
    // because input is injected there.
    POINT p{static_cast<int16_t>((back.left + back.right) / 2), static_cast<int16_t>((back.top + back.bottom) / 2)};
    ClientToScreen(window, &p);
    click(p);
    EXPECT_EQ(shown_title(), "Inhalt");
    // The mouse must be free again after the button is released, or other windows would get no
    // clicks.
    EXPECT_EQ(GetCapture(), 0);
}

// The contents stand last in this text, so the 80 paragraphs fall into them. That also shows the
// two fixed topics may come in either order. The blank line after each keeps them apart; without
// it they would be joined into one paragraph.
TEST_F(HelpWindowTest, ALongTopicScrollsAndKeepsInsideTheDocument) {
    std::string text = "#vistrum-help 1\n#helponhelp H\n#contents Inhalt\n";
    for (int i = 0; i < 80; ++i) text += "Absatz " + std::to_string(i) + "\n\n";
    write_help(text);
    ASSERT_TRUE(WinHelp(m_program, kPath, HELP_INDEX, 0));
    const HWND window = help::session().window;
    SetActiveWindow(window);
    const help::Frame frame = help::prepare_frame(window);
    // The scroll bar's rectangle is empty when a topic fits, so this confirms that the text is
    // long enough to test with.
    ASSERT_FALSE(IsRectEmpty(&frame.scroll_bar));
    const int bottom = help::max_scroll(frame);
    ASSERT_GT(bottom, 0);

    // The steps build on each other. The second Up is pressed at the top and the second Down at
    // the bottom, and neither may move the view past the end.
    const struct {
        WORD key;
        int scroll;  // -1: the bottom
    } steps[] = {
        {VK_DOWN, frame.line_height}, {VK_UP, 0}, {VK_UP, 0}, {VK_END, -1}, {VK_DOWN, -1}, {VK_HOME, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key);
        // The bottom depends on the font and window size and is known only at run time, so -1 is
        // replaced by it here.
        EXPECT_EQ(help::session().view.scroll, step.scroll < 0 ? bottom : step.scroll);
    }
    // A click below the thumb pages down.
    POINT p{static_cast<int16_t>(frame.scroll_bar.left + help::kScrollBarWidth / 2), static_cast<int16_t>(frame.scroll_bar.bottom - 20)};
    ClientToScreen(window, &p);
    click(p);
    // One line would be the step of an arrow; a page has to go further.
    EXPECT_GT(help::session().view.scroll, frame.line_height);
}

// Tries both sides of the limit: one byte more is refused, exactly the limit is read in full. The
// contents do not matter, as the bytes are only read here and not parsed.
TEST_F(HelpWindowTest, AHelpFileLargerThanTheLimitIsNotRead) {
    write_help(std::string(help::kMaxFileBytes + 1, ';'));
    EXPECT_FALSE(help::read_help_bytes(kPath));
    write_help(std::string(help::kMaxFileBytes, ';'));
    const std::optional<std::string> bytes = help::read_help_bytes(kPath);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), help::kMaxFileBytes);
    EXPECT_FALSE(help::read_help_bytes("D:\\VISTRUM.HLP"));  // no such drive
}

// The help file's topic on the system-menu box names the items as the
// system menu shows them (without mnemonics and key names).
TEST_F(HelpWindowTest, TheSystemMenuTopicUsesTheSystemMenusWords) {
    std::ifstream in(VISTRUM_HELP_SOURCE, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const help::ParseResult r = help::parse_help_file(bytes.str());
    ASSERT_TRUE(r.file) << r.error.line << ": " << r.error.reason;
    const std::optional<std::size_t> topic = r.file->find(10006);
    ASSERT_TRUE(topic);
    std::string text;
    // The blank after each block keeps the last word of one from running into the first of the
    // next.
    for (const help::Block& block : r.file->topics[*topic].blocks) text += block.text + " ";

    const HMENU system = GetSystemMenu(m_program, FALSE);
    // Counts the separator too. An added or removed menu item fails here first, a reminder to look
    // at the help topic as well.
    ASSERT_EQ(GetMenuItemCount(system), 7);
    for (int16_t i = 0; i < GetMenuItemCount(system); ++i) {
        // Set to empty in each round, so that an entry without text cannot show the label before
        // it.
        char label[40] = "";
        GetMenuString(system, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION);
        std::string word;
        // Stops at the tab that comes before the key name and leaves out the mnemonic mark:
        // "&Abc\tAlt+X" would give "Abc".
        for (const char* p = label; *p != '\0' && *p != '\t'; ++p) {
            if (*p != '&') word += *p;
        }
        if (word.empty()) continue;  // the separator
        // The word must occur in the topic exactly as in the menu, capitals included.
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

}  // namespace
