// Cursors (the class cursor over the client area, sizing arrows over the
// frame, program cursors by name, SetCursor) and the journal events USER
// writes.
#include "user_test_support.h"

#include <cstdio>
#include <fstream>

#include "platform/host/journal.h"
#include "platform/user/user_platform.h"

namespace user_test {
namespace {

// Checks which cursor is current after mouse moves and direct SetCursor calls, what the cursor
// sink receives, and which lines USER writes to the journal. Mouse and key input is queued first
// and takes effect when a message loop runs, either in pump or inside a message box. Program
// cursors must be added and installed as resources before LoadCursor can find them. The sink is
// global state, so the test that sets it also removes it.
class CursorJournalTest : public UserTest {};

TEST_F(CursorJournalTest, DefaultSetCursorShowsClassCursorInsideAndSizingArrowsOnTheFrame) {
    HWND hwnd = make_shown_window(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    // SetClassWord returns the value it replaces, which shows that the class started with the
    // arrow. The wait cursor makes the client area distinguishable from the caption, which also
    // shows the arrow.
    EXPECT_EQ(SetClassWord(hwnd, GCW_HCURSOR, wait), LoadCursor(0, IDC_ARROW));
    const int f = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        const char* part;
        int x, y;
        LPCSTR cursor;
    };
    // The window covers x 100 to 399 and y 100 to 299, so 101 and 398 lie one pixel inside the
    // outer edge, on the sizing frame.
    const Case cases[] = {
        {"client", 250, 250, IDC_WAIT},
        {"left edge", 101, 200, IDC_SIZEWE},
        {"right edge", 398, 200, IDC_SIZEWE},
        {"top edge", 250, 101, IDC_SIZENS},
        {"top left", 101, 101, IDC_SIZENWSE},
        {"bottom right", 398, 298, IDC_SIZENWSE},
        {"top right", 398, 101, IDC_SIZENESW},
        {"bottom left", 101, 298, IDC_SIZENESW},
        {"caption", 250, 100 + f + 5, IDC_ARROW},
    };
    for (const Case& c : cases) {
        mouse(user::InputEvent::Kind::MouseMove, c.x, c.y);
        pump();
        EXPECT_EQ(GetCursor(), LoadCursor(0, c.cursor)) << c.part;
    }
    // A maximised window cannot be sized: its frame shows the arrow (here
    // maximised to a size that leaves its frame on the screen).
    set_handler([](HWND, WORD message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO) return std::nullopt;
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        // Maximised, the window covers x 10 to 309 and y 10 to 209. The point (11, 100) below is
        // therefore on the left frame at mid height, where a normal window would show the
        // left-right arrow.
        info->ptMaxSize = POINT{300, 200};
        info->ptMaxPosition = POINT{10, 10};
        return 0;
    });
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    mouse(user::InputEvent::Kind::MouseMove, 11, 100);
    pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
}

TEST_F(CursorJournalTest, CursorsLoadOncePerNameAndSetCursorReturnsThePreviousOne) {
    add_cursor("HelpCursor", 0, 0);
    install_resources();
    HCURSOR help = LoadCursor(1, "HelpCursor");
    ASSERT_NE(help, 0);
    // The same handle must come back although the case differs: names are matched without regard
    // to case and the cursor is not loaded twice.
    EXPECT_EQ(LoadCursor(1, "helpcursor"), help);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), LoadCursor(0, IDC_ARROW));
    EXPECT_NE(LoadCursor(0, IDC_WAIT), LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(LoadCursor(1, "NoSuchCursor"), 0);
    EXPECT_NE(LoadIcon(0, IDI_ASTERISK), 0);
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    // Sets a known current cursor, so that the value returned by the next call can be checked.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(help), arrow);
    // A refused call still returns the current cursor and leaves it in place.
    EXPECT_EQ(SetCursor(0x7777), help);  // not a cursor: refused
    EXPECT_EQ(GetCursor(), help);
}

// Holds what the last sink call passed, plus the number of calls. The hot spot starts at -1
// because 0 is a real position, the arrow's tip, and would not show that a call had come.
struct SinkCall {
    int width = 0, height = 0, hot_x = -1, hot_y = -1, shown = 0;
    int calls = 0;
};
// The sink is a plain function without a context argument, so its record has to be global.
SinkCall g_sink;

void record_cursor(const uint32_t*, const uint8_t* shown, const uint8_t*, int width, int height, int hot_x, int hot_y) {
    g_sink.calls++;
    g_sink.width = width;
    g_sink.height = height;
    g_sink.hot_x = hot_x;
    g_sink.hot_y = hot_y;
    g_sink.shown = 0;
    // Adds up the mask bytes; with 1 for each shown pixel, the 4 x 4 square gives 16 out of 32 x
    // 32.
    for (int i = 0; i < width * height; ++i) g_sink.shown += shown[i];
}

TEST_F(CursorJournalTest, CursorSinkGetsTheImageOfEachNewCursor) {
    add_cursor("HelpCursor", 3, 5);
    install_resources();
    // The arrow is made current before the sink is set, so the call that comes at once has a known
    // image.
    SetCursor(LoadCursor(0, IDC_ARROW));
    g_sink = SinkCall{};
    user::set_cursor_sink(record_cursor);
    EXPECT_EQ(g_sink.calls, 1);  // the current cursor at once
    EXPECT_EQ(g_sink.hot_x, 0);  // the arrow's tip
    SetCursor(LoadCursor(1, "HelpCursor"));
    EXPECT_EQ(g_sink.calls, 2);
    EXPECT_EQ(g_sink.width, 32);
    EXPECT_EQ(g_sink.hot_x, 3);
    EXPECT_EQ(g_sink.hot_y, 5);
    EXPECT_EQ(g_sink.shown, 16);  // the 4 x 4 black square
    SetCursor(LoadCursor(1, "HelpCursor"));
    EXPECT_EQ(g_sink.calls, 2);  // no change, no call
    // Without this the sink would go on being called for cursor changes in later tests.
    user::set_cursor_sink(nullptr);
}

// Returns the lines without their line ends; a file that cannot be opened gives an empty list,
// which then fails the comparison.
std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(CursorJournalTest, JournalReportsTopLevelWindowsMessageBoxesAndCursors) {
    add_cursor("HelpCursor", 0, 0);
    install_resources();
    std::string path = ::testing::TempDir() + "user_journal_test.jsonl";
    ASSERT_TRUE(host::journal_open(path.c_str()));
    // The title holds ü as the single byte 0xFC, while the journal line is expected in UTF-8. The
    // window is created hidden, so the window-show event comes from ShowWindow alone.
    HWND hwnd = make_window(WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, 0, 0, "F\xFCr");
    HWND child = make_window(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetWindowText(hwnd, "Neu");
    SetWindowPos(hwnd, 0, 30, 40, 300, 200, SWP_NOZORDER);
    SetCursor(LoadCursor(0, IDC_ARROW));
    SetCursor(LoadCursor(1, "HelpCursor"));
    set_handler([](HWND, WORD message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // MessageBox returns only once the box is closed, so the key has to come from inside its
        // loop: WM_ENTERIDLE arrives while the box waits, and Return presses OK.
        if (message == WM_ENTERIDLE) key(VK_RETURN);
        return std::nullopt;
    });
    MessageBox(hwnd, "Text", "Titel", MB_OK | MB_ICONINFORMATION);
    DestroyWindow(hwnd);
    // Closed before reading, so that the file is complete.
    host::journal_close();
    (void)child;

    std::vector<std::string> lines = read_lines(path);
    std::remove(path.c_str());
    std::string id = std::to_string(hwnd);
    // The visible child has no lines here, since only top-level windows are reported. The style 64
    // is MB_ICONINFORMATION (0x40) with MB_OK (0).
    const std::vector<std::string> expected = {
        R"({"event":"window-create","hwnd":)" + id + R"(,"class":"UserTestWindow","title":"Für","rect":[10,20,310,220]})",
        R"({"event":"window-show","hwnd":)" + id + R"(,"state":"normal","rect":[10,20,310,220]})",
        R"({"event":"title","hwnd":)" + id + R"(,"text":"Neu"})",
        R"({"event":"window-move","hwnd":)" + id + R"(,"rect":[30,40,330,240]})",
        R"({"event":"cursor","name":"HelpCursor"})",
        R"({"event":"messagebox","owner":)" + id + R"(,"caption":"Titel","text":"Text","style":64})",
        R"({"event":"window-destroy","hwnd":)" + id + "}",
    };
    // Other cursor changes may come between (the mouse is not moved here).
    std::vector<std::string> relevant;
    for (const std::string& line : lines) {
        // Drops cursor events except those for HelpCursor, so the arrow set earlier does not
        // appear in the comparison.
        if (line.find("\"cursor\"") == std::string::npos || line.find("HelpCursor") != std::string::npos) {
            relevant.push_back(line);
        }
    }
    EXPECT_EQ(relevant, expected);
}

}  // namespace
}  // namespace user_test
