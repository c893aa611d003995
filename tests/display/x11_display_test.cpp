// The x11 backend on a virtual X server: the window shows the framebuffer
// (whole at first, then the dirty part) through shared memory and through
// XPutImage, and keys, buttons, focus loss and
// the window manager's close request arrive as input. Skipped without Xvfb.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/api/user.h"
#include "platform/display/display.h"
#include "platform/display/x11_error_trap.h"
#include "platform/display/x11_screen.h"
#include "tests/e2e/xvfb_test_base.h"

namespace {

using Clock = std::chrono::steady_clock;
using user::InputEvent;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLimitSeconds = 60;  // a safety net for each wait, not a measurement

class X11Backend : public e2e::XvfbTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setenv("DISPLAY", s_server->display_name().c_str(), 1);
    }
    void TearDown() override {
        display::close();
        XvfbTest::TearDown();
    }

    // Takes input until `count` events that are not moves have come.
    std::vector<InputEvent> take_input(size_t count, bool* closed = nullptr) {
        std::vector<InputEvent> kept;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kLimitSeconds);
        bool was_closed = false;
        while (kept.size() < count && Clock::now() < deadline && !(closed && was_closed)) {
            std::vector<InputEvent> events;
            display::poll_input(events, 100, was_closed);
            for (const InputEvent& e : events) {
                if (e.kind != InputEvent::Kind::MouseMove) kept.push_back(e);
            }
        }
        if (closed) *closed = was_closed;
        return kept;
    }

    void send_button(Window window, bool press, int x, int y, unsigned long time) {
        XEvent event{};
        event.xbutton.type = press ? ButtonPress : ButtonRelease;
        event.xbutton.display = m_x;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(m_x);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.time = time;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent(m_x, window, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(m_x);
    }
};

std::string describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown: out += '+'; out += std::to_string(e.virtual_key); break;
            case InputEvent::Kind::KeyUp: out += '-'; out += std::to_string(e.virtual_key); break;
            case InputEvent::Kind::ButtonDown: out += "down"; break;
            case InputEvent::Kind::ButtonUp: out += "up"; break;
            case InputEvent::Kind::DoubleClick: out += "double"; break;
            case InputEvent::Kind::MouseMove: out += "move"; break;
        }
        if (e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp) {
            out += '@';
            out += std::to_string(e.x);
            out += ',';
            out += std::to_string(e.y);
        }
        out += ' ';
    }
    return out;
}

// Waits until the root window shows `expected` (the window lies at 0, 0).
bool root_shows(Display* x, const std::vector<uint32_t>& expected) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kLimitSeconds);
    do {
        if (e2e::grab_root(x, kWidth, kHeight) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
}

// Paints `r` in pixels whose rows lie `stride` pixels apart (kWidth: an
// image of the screen; display::stride(): the framebuffer).
void paint(uint32_t* pixels, const display::DirtyRect& r, uint32_t colour, int stride = kWidth) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) pixels[y * stride + x] = colour;
    }
}

// The framebuffer's rows without what lies past each row's end.
std::vector<uint32_t> screen_rows(const uint32_t* pixels) {
    std::vector<uint32_t> rows;
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t* row = pixels + y * display::stride();
        rows.insert(rows.end(), row, row + kWidth);
    }
    return rows;
}

// The dirty box GDI would keep, for the presenter to take.
class DirtyBox {
public:
    void add(const display::DirtyRect& r) {
        std::lock_guard lock(m_mutex);
        m_box = r;
    }
    display::DirtySource source() {
        return [this] {
            std::lock_guard lock(m_mutex);
            const display::DirtyRect r = m_box;
            m_box = {};
            return r;
        };
    }

private:
    std::mutex m_mutex;
    display::DirtyRect m_box{};
};

// The open screen's window shows what the framebuffer holds: all of it
// white at first, then two changes announced as dirty one after the other
// (the second after the first frame: only its box is sent).
void expect_window_shows_changes(Display* x, DirtyBox& dirty) {
    ASSERT_NE(e2e::find_window(x, "Vistrum", kLimitSeconds), 0u);
    uint32_t* pixels = display::pixels();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels) % 64, 0u);  // rows can start on a cache line
    paint(pixels, {100, 50, 200, 150}, 0x00FF0000, display::stride());
    dirty.add({100, 50, 200, 150});
    EXPECT_TRUE(root_shows(x, screen_rows(pixels)));
    paint(pixels, {150, 100, 400, 300}, 0x000000FF, display::stride());
    dirty.add({150, 100, 400, 300});
    EXPECT_TRUE(root_shows(x, screen_rows(pixels)));
}

TEST_F(X11Backend, ShowsTheFramebufferThroughEitherTransport) {
    struct Case {
        const char* shm_variable;  // VISTRUM_X11_SHM, or nullptr for unset
        display::Transport expected;
    };
    const Case cases[] = {
        {nullptr, display::Transport::SharedMemory},  // Xvfb offers MIT-SHM: the frame is shared
        {"0", display::Transport::Connection},        // forced off: XPutImage over the connection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shm_variable ? c.shm_variable : "unset");
        if (c.shm_variable) {
            setenv("VISTRUM_X11_SHM", c.shm_variable, 1);
        } else {
            unsetenv("VISTRUM_X11_SHM");
        }
        DirtyBox dirty;
        std::string error;
        ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight, dirty.source(), error)) << error;
        unsetenv("VISTRUM_X11_SHM");
        EXPECT_EQ(display::transport(), c.expected);
        expect_window_shows_changes(m_x, dirty);
        display::close();
    }
}

// A server without MIT-SHM (as a server on another machine is to us, which
// cannot attach our segment): the screen is sent with XPutImage.
TEST(X11BackendWithoutSharedMemory, SendsTheScreen) {
    if (!e2e::find_on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    e2e::XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(kWidth, kHeight, error, {"-extension", "MIT-SHM"})) << error;
    Display* x = XOpenDisplay(server.display_name().c_str());
    ASSERT_NE(x, nullptr);
    int opcode = 0, event = 0, first_error = 0;
    EXPECT_FALSE(XQueryExtension(x, "MIT-SHM", &opcode, &event, &first_error));
    setenv("DISPLAY", server.display_name().c_str(), 1);
    unsetenv("VISTRUM_X11_SHM");

    DirtyBox dirty;
    ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight, dirty.source(), error)) << error;
    EXPECT_EQ(display::transport(), display::Transport::Connection);
    expect_window_shows_changes(x, dirty);
    display::close();
    XCloseDisplay(x);
}

// With the screen kept by the server there is no framebuffer: the window is
// copied from the screen pixmap, the part that changed after each change,
// and all of it again when a window that covered it goes.
TEST_F(X11Backend, ShowsTheServersScreenPixmapAndRepaintsWhatWasCovered) {
    DirtyBox dirty;
    std::string error;
    ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight, dirty.source(), error, display::Store::Server))
        << error;
    EXPECT_EQ(display::pixels(), nullptr);
    EXPECT_EQ(display::transport(), display::Transport::ServerPixmap);
    EXPECT_FALSE(display::write_png("/tmp/never.png", error));  // the pixels are the server's
    const display::X11Screen* screen = display::x11_screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width, kWidth);
    EXPECT_EQ(screen->height, kHeight);
    ASSERT_NE(e2e::find_window(m_x, "Vistrum", kLimitSeconds), 0u);
    std::vector<uint32_t> expected(kWidth * kHeight, 0x00FFFFFF);
    EXPECT_TRUE(root_shows(m_x, expected));  // white at first

    // Drawn into the pixmap (by the test's own connection, as another
    // client may), then announced.
    const GC gc = XCreateGC(m_x, screen->pixmap, 0, nullptr);
    XSetForeground(m_x, gc, 0x00FF0000);
    XFillRectangle(m_x, screen->pixmap, gc, 100, 50, 100, 100);
    XSync(m_x, False);
    paint(expected.data(), {100, 50, 200, 150}, 0x00FF0000);
    dirty.add({100, 50, 200, 150});
    EXPECT_TRUE(root_shows(m_x, expected));

    // A window over it, then gone.
    const Window root = DefaultRootWindow(m_x);
    const Window cover = XCreateSimpleWindow(m_x, root, 50, 20, 300, 200, 0, 0, 0);
    XMapRaised(m_x, cover);
    XSync(m_x, False);
    std::vector<uint32_t> covered = expected;
    paint(covered.data(), {50, 20, 350, 220}, 0);
    EXPECT_TRUE(root_shows(m_x, covered));
    XDestroyWindow(m_x, cover);
    XSync(m_x, False);
    EXPECT_TRUE(root_shows(m_x, expected));
    XFreeGC(m_x, gc);
}

TEST_F(X11Backend, ReadsInput) {
    std::string error;
    ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight, nullptr, error)) << error;
    const Window window = e2e::find_window(m_x, "Vistrum", kLimitSeconds);
    ASSERT_NE(window, 0u);

    // Keys: Shift is a key of its own; a letter is its capital's code.
    e2e::type_chord(m_x, window, XK_Shift_L, XK_a);
    EXPECT_EQ(describe(take_input(4)), "+16 +65 -65 -16 ");

    // Two quick presses at one place: the second is a double click.
    send_button(window, true, 20, 30, 1000);
    send_button(window, false, 20, 30, 1100);
    send_button(window, true, 21, 31, 1200);
    send_button(window, false, 21, 31, 1300);
    EXPECT_EQ(describe(take_input(4)), "down@20,30 up@20,30 double@21,31 up@21,31 ");

    // A key still held when the window loses the keyboard is let go.
    e2e::send_key(m_x, window, XK_Alt_L, true);
    XEvent focus{};
    focus.xfocus.type = FocusOut;
    focus.xfocus.window = window;
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    XSendEvent(m_x, window, False, FocusChangeMask, &focus);
    XFlush(m_x);
    EXPECT_EQ(describe(take_input(2)), "+18 -18 ");

    // The window manager's close button closes the screen.
    e2e::send_close_request(m_x, window);
    bool closed = false;
    take_input(1, &closed);
    EXPECT_TRUE(closed);
}

TEST(X11BackendMissing, NoDisplayIsAOneLineError) {
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    setenv("DISPLAY", ":9999", 1);
    std::string error;
    EXPECT_FALSE(display::open(display::Kind::X11, kWidth, kHeight, nullptr, error));
    EXPECT_EQ(error, "x11: cannot open the X display ':9999'");
    EXPECT_FALSE(display::is_open());
    if (old) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

// The error trap on the connection the presenter shares: while the presenter
// copies the screen every frame and reads a stream of input, each trapped
// request that fails is reported to its own trap, and one that succeeds is
// not blamed for another's error.
constexpr int kTrapRounds = 300;

TEST_F(X11Backend, EachTrapMeetsItsOwnErrorsWhileThePresenterIsBusy) {
    std::string error;
    // The whole screen is dirty at every frame: the presenter copies all of it.
    ASSERT_TRUE(display::open(display::Kind::X11, kWidth, kHeight,
                              [] { return display::DirtyRect{0, 0, kWidth, kHeight}; }, error,
                              display::Store::Server))
        << error;
    const display::X11Screen* screen = display::x11_screen();
    ASSERT_NE(screen, nullptr);
    const Window window = e2e::find_window(m_x, "Vistrum", kLimitSeconds);
    ASSERT_NE(window, 0u);

    // Moves of the mouse over the window, for the presenter to read, until
    // the trapping is done.
    std::atomic<bool> done{false};
    std::thread mover([&] {
        for (int i = 0; !done; ++i) {
            XWarpPointer(m_x, 0, window, 0, 0, 0, 0, i % kWidth, i % kHeight);
            XFlush(m_x);
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // faster than any mouse
        }
    });
    int missed = 0, blamed = 0;
    for (int round = 0; round < kTrapRounds; ++round) {
        {
            display::X11ErrorTrap trap(screen->display);
            XCreatePixmap(screen->display, screen->pixmap, 0, 1, 24);  // no width: BadValue
            missed += !trap.failed();
        }
        {
            display::X11ErrorTrap trap(screen->display);
            const Pixmap pixmap = XCreatePixmap(screen->display, screen->pixmap, 8, 8, 24);
            blamed += trap.failed();
            XFreePixmap(screen->display, pixmap);
        }
    }
    done = true;
    mover.join();
    EXPECT_EQ(missed, 0) << "trapped errors that did not reach their trap";
    EXPECT_EQ(blamed, 0) << "good requests blamed for an error";
}

}  // namespace
