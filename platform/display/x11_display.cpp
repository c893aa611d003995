// The x11 backend: all of the system's Xlib code.
//
// One window the size of the screen shows the framebuffer 1:1. A presenter
// thread owns the X connection: about 60 times a second it has the server
// take the part of the framebuffer that changed (x11_frame.h: from shared
// memory, or sent with XPutImage; it only reads the pixels and never holds
// up the drawing), and in between it reads keyboard and mouse events, turns
// them into input events and queues them for the program's thread, which
// takes them with poll_input(). X events are dispatched through a table
// indexed by event type.
//
// When the server keeps the screen (Store::Server) there is no framebuffer:
// the screen is a pixmap that the X11 display driver draws into on the
// program's thread, over the same connection (x11_screen.h), and the
// presenter copies what changed from it into the window.
//
// Sections: the backend class; set-up and tear-down; the presenter loop; the
// event handlers; the cursor; the factory.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/display/backend.h"
#include "platform/display/double_click.h"
#include "platform/display/x11_cursor.h"
#include "platform/display/x11_error_trap.h"
#include "platform/display/x11_frame.h"
#include "platform/display/x11_keymap.h"
#include "platform/display/x11_screen.h"

namespace display::detail {
namespace {

using Clock = std::chrono::steady_clock;
using user::InputEvent;

constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// Client messages and keyboard mapping changes have handlers but no bit here, because X delivers
// them without being asked.
constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | FocusChangeMask;

// --- The backend class ----------------------------------------------------------------------

class X11Backend final : public Backend {
public:
    X11Backend(int width, int height, DirtySource dirty, Store store)
        : m_width(width), m_height(height), m_dirty(std::move(dirty)), m_store(store) {}
    ~X11Backend() override;

    bool start(std::string& error);
    uint32_t* pixels() override { return m_store == Store::Server ? nullptr : m_frame.pixels(); }
    Transport transport() const override {
        return m_store == Store::Server ? Transport::ServerPixmap : m_frame.transport();
    }
    const X11Screen* x11_screen() const override { return m_store == Store::Server ? &m_screen : nullptr; }
    void poll_input(std::vector<InputEvent>& out, int timeout_ms, bool& closed) override;
    void set_cursor(const CursorImage& cursor) override;

private:
    using Handler = void (X11Backend::*)(XEvent&);
    static std::array<Handler, LASTEvent> make_handlers();
    // Indexed by X event type; a null entry means the event is ignored.
    static const std::array<Handler, LASTEvent> kHandlers;

    bool open_window(std::string& error);
    bool make_screen_pixmap(Visual* visual, std::string& error);
    void run();
    void dispatch_pending_events();
    void present();
    void wake();

    void on_key_press(XEvent& event);
    void on_key_release(XEvent& event);
    void on_button_press(XEvent& event);
    void on_button_release(XEvent& event);
    void on_motion(XEvent& event);
    void on_expose(XEvent& event);
    void on_focus_out(XEvent& event);
    void on_client_message(XEvent& event);
    void on_mapping(XEvent& event);

    void queue(const InputEvent& event);
    InputEvent mouse_event(InputEvent::Kind kind, int x, int y) const;
    void apply_pending_cursor();

    // Fixed at creation.
    const int m_width;
    const int m_height;
    const DirtySource m_dirty;
    const Store m_store;

    // Made by start(), then used by the presenter thread only.
    Display* m_display = nullptr;
    Window m_window = 0;
    GC m_gc = nullptr;
    X11Frame m_frame;     // Store::Memory
    X11Screen m_screen;   // Store::Server: the pixmap that holds the screen
    Atom m_wm_protocols = 0;
    Atom m_wm_delete_window = 0;
    // The cursor now set on the window, owned here; 0 until the first one is applied.
    Cursor m_cursor = 0;
    DoubleClickRule m_double_click;
    // One bit for each virtual key that was reported down and not yet up, so that on_focus_out()
    // can release it.
    std::bitset<256> m_keys_down;
    // Starts true so that the first frame fills the new window; on_expose() sets it again.
    bool m_present_all = true;

    // Read end, then write end. The presenter sleeps on the first and wake() writes to the second;
    // -1 marks an end that was never opened.
    int m_wake_pipe[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;

    // Shared between the two threads.
    std::mutex m_mutex;
    std::condition_variable m_input_ready;
    // Filled by the presenter in queue() and emptied by the program's thread in poll_input(), in
    // the order of arrival.
    std::vector<InputEvent> m_queue;
    bool m_closed = false;
    // Holds only the newest image not yet applied; a later set_cursor() replaces it.
    std::optional<CursorImage> m_pending_cursor;
};

// --- Set-up and tear-down ---------------------------------------------------------------------

bool X11Backend::start(std::string& error) {
    // Two threads share the connection: Xlib must lock it, which it can only
    // promise when asked before the connection opens (the program makes no
    // Xlib call before this one).
    if (XInitThreads() == 0) {
        error = "Xlib cannot be used from two threads";
        return false;
    }
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        error = std::string("cannot open the X display '") + (name ? name : "") + "'";
        return false;
    }
    if (!open_window(error)) return false;
    if (pipe2(m_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = "cannot make the presenter's wake-up pipe";
        return false;
    }
    m_thread = std::thread(&X11Backend::run, this);
    return true;
}

bool X11Backend::open_window(std::string& error) {
    const int screen = DefaultScreen(m_display);
    Visual* visual = DefaultVisual(m_display, screen);
    if (DefaultDepth(m_display, screen) != 24 || visual->c_class != TrueColor ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
        error = "the X display must have a 24-bit true-colour visual";
        return false;
    }
    if (m_store == Store::Memory && !m_frame.create(m_display, visual, m_width, m_height, error)) return false;

    const Window root = RootWindow(m_display, screen);
    m_window = XCreateSimpleWindow(m_display, root, 0, 0, static_cast<unsigned>(m_width),
                                   static_cast<unsigned>(m_height), 0, BlackPixel(m_display, screen),
                                   BlackPixel(m_display, screen));
    XSelectInput(m_display, m_window, kEventMask);
    XStoreName(m_display, m_window, "Vistrum");
    XClassHint class_hint{const_cast<char*>("vistrum"), const_cast<char*>("Vistrum")};
    XSetClassHint(m_display, m_window, &class_hint);
    // The screen has one size: the window manager may not resize it.
    XSizeHints* size_hints = XAllocSizeHints();
    size_hints->flags = PMinSize | PMaxSize;
    size_hints->min_width = size_hints->max_width = m_width;
    size_hints->min_height = size_hints->max_height = m_height;
    XSetWMNormalHints(m_display, m_window, size_hints);
    XFree(size_hints);
    m_wm_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_wm_delete_window = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(m_display, m_window, &m_wm_delete_window, 1);
    // Held keys repeat as presses without releases between, as on Windows.
    XkbSetDetectableAutoRepeat(m_display, True, nullptr);
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    // Copies from the screen pixmap report nothing back.
    XSetGraphicsExposures(m_display, m_gc, False);
    if (m_store == Store::Server && !make_screen_pixmap(visual, error)) return false;
    XMapWindow(m_display, m_window);
    XFlush(m_display);
    return true;
}

bool X11Backend::make_screen_pixmap(Visual* visual, std::string& error) {
    m_screen.display = m_display;
    m_screen.window = m_window;
    m_screen.visual = visual;
    m_screen.width = m_width;
    m_screen.height = m_height;
    X11ErrorTrap trap(m_display);
    m_screen.pixmap = XCreatePixmap(m_display, m_window, static_cast<unsigned>(m_width),
                                    static_cast<unsigned>(m_height), 24);
    XSetForeground(m_display, m_gc, kScreenWhite);
    XFillRectangle(m_display, m_screen.pixmap, m_gc, 0, 0, static_cast<unsigned>(m_width),
                   static_cast<unsigned>(m_height));
    if (trap.failed()) {
        error = "the X server has no room for the screen";
        return false;
    }
    return true;
}

X11Backend::~X11Backend() {
    if (m_thread.joinable()) {
        m_stop = true;
        wake();
        m_thread.join();
    }
    for (int fd : m_wake_pipe) {
        if (fd >= 0) ::close(fd);
    }
    if (m_display == nullptr) return;
    m_frame.release();
    if (m_screen.pixmap != 0) XFreePixmap(m_display, m_screen.pixmap);
    if (m_cursor != 0) XFreeCursor(m_display, m_cursor);
    if (m_gc != nullptr) XFreeGC(m_display, m_gc);
    if (m_window != 0) XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void X11Backend::wake() {
    // The byte's value doesn't matter; its arrival ends the presenter's poll().
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(m_wake_pipe[1], &byte, 1);
}

// --- The presenter loop ------------------------------------------------------------------------

void X11Backend::run() {
    Clock::time_point next_frame = Clock::now();
    while (!m_stop) {
        bool queued = false;  // events Xlib has read already: the socket will not tell of them
        {
            // Not while the program's thread has an error trap set: what the
            // presenter sends would count as the trap's, and the errors it
            // reads (any request that writes may read) would not reach the
            // trap's thread. A trap never waits for the presenter's
            // drawing or input, so neither waits for ever.
            const X11PresenterTurn turn;
            const Clock::time_point now = Clock::now();
            if (now >= next_frame) {
                present();
                next_frame = now + kFramePeriod;
            }
            apply_pending_cursor();
            dispatch_pending_events();
            XFlush(m_display);
            queued = XEventsQueued(m_display, QueuedAlready) > 0;
        }

        const auto wait = queued ? std::chrono::milliseconds(0)
                                 : std::chrono::ceil<std::chrono::milliseconds>(next_frame - Clock::now());
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake_pipe[0], POLLIN, 0}};
        ::poll(fds, 2, static_cast<int>(std::max<long long>(0, wait.count())));
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(m_wake_pipe[0], drain, sizeof drain) > 0) {
            }
        }
    }
}

void X11Backend::dispatch_pending_events() {
    // The events there are now: a stream of them must not keep the
    // connection from a trap (the next round takes those that came since).
    for (int pending = XPending(m_display); pending > 0; --pending) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (m_frame.take_completion(event)) continue;
        if (event.type >= 0 && event.type < LASTEvent && kHandlers[event.type] != nullptr) {
            (this->*kHandlers[event.type])(event);
        }
    }
}

void X11Backend::present() {
    // The changes keep adding up in the dirty box until the server is ready.
    if (m_store == Store::Memory && m_frame.busy()) return;
    DirtyRect r{0, 0, m_width, m_height};
    if (!m_present_all && m_dirty) r = m_dirty();
    m_present_all = false;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, m_width);
    r.bottom = std::min(r.bottom, m_height);
    if (r.left >= r.right || r.top >= r.bottom) return;
    const auto width = static_cast<unsigned>(r.right - r.left), height = static_cast<unsigned>(r.bottom - r.top);
    if (m_store == Store::Server) {
        XCopyArea(m_display, m_screen.pixmap, m_window, m_gc, r.left, r.top, width, height, r.left, r.top);
    } else {
        m_frame.put(m_window, m_gc, r.left, r.top, static_cast<int>(width), static_cast<int>(height));
    }
}

// --- The event handlers ------------------------------------------------------------------------

std::array<X11Backend::Handler, LASTEvent> X11Backend::make_handlers() {
    std::array<Handler, LASTEvent> table{};
    table[KeyPress] = &X11Backend::on_key_press;
    table[KeyRelease] = &X11Backend::on_key_release;
    table[ButtonPress] = &X11Backend::on_button_press;
    table[ButtonRelease] = &X11Backend::on_button_release;
    table[MotionNotify] = &X11Backend::on_motion;
    table[Expose] = &X11Backend::on_expose;
    table[FocusOut] = &X11Backend::on_focus_out;
    table[ClientMessage] = &X11Backend::on_client_message;
    table[MappingNotify] = &X11Backend::on_mapping;
    return table;
}

const std::array<X11Backend::Handler, LASTEvent> X11Backend::kHandlers = X11Backend::make_handlers();

void X11Backend::queue(const InputEvent& event) {
    {
        std::lock_guard lock(m_mutex);
        // Moves the program has not taken yet collapse into the latest one.
        if (event.kind == InputEvent::Kind::MouseMove && !m_queue.empty() &&
            m_queue.back().kind == InputEvent::Kind::MouseMove) {
            // Only the last entry is replaced, so order against other events holds: move, press,
            // move, move is queued as move, press, move, with the press between the two positions.
            m_queue.back() = event;
        } else {
            m_queue.push_back(event);
        }
    }
    // Notified after the lock is released, so the woken thread doesn't run straight into a held
    // mutex.
    m_input_ready.notify_one();
}

InputEvent X11Backend::mouse_event(InputEvent::Kind kind, int x, int y) const {
    // The mouse never leaves the screen, even while a button holds the pointer.
    InputEvent event;
    event.kind = kind;
    // On a screen 640 wide, x = 700 becomes 639 and x = -3 becomes 0. display::open() allows at
    // most 8192 a side, so the result fits 16 bits.
    event.x = static_cast<int16_t>(std::clamp(x, 0, m_width - 1));
    event.y = static_cast<int16_t>(std::clamp(y, 0, m_height - 1));
    return event;
}

void X11Backend::on_key_press(XEvent& event) {
    // Index 0 asks for the keysym without Shift, so a key gives the same code on press and release
    // even if Shift changes in between.
    const WORD vk = vk_from_keysym(XLookupKeysym(&event.xkey, 0));
    if (vk == 0) return;
    // A repeat of a held key sets the bit again without effect, but still queues another KeyDown.
    m_keys_down.set(vk);
    InputEvent input;
    input.kind = InputEvent::Kind::KeyDown;
    input.virtual_key = vk;
    queue(input);
}

void X11Backend::on_key_release(XEvent& event) {
    const WORD vk = vk_from_keysym(XLookupKeysym(&event.xkey, 0));
    // A release with no recorded press is dropped, such as that of a key on_focus_out() has
    // already let go, so the program doesn't get a second KeyUp.
    if (vk == 0 || !m_keys_down.test(vk)) return;
    m_keys_down.reset(vk);
    InputEvent input;
    input.kind = InputEvent::Kind::KeyUp;
    input.virtual_key = vk;
    queue(input);
}

std::optional<InputEvent::Button> button_of(unsigned x_button) {
    switch (x_button) {
        case Button1: return InputEvent::Button::Left;
        case Button2: return InputEvent::Button::Middle;
        case Button3: return InputEvent::Button::Right;
        default: return std::nullopt;  // the wheel has no Windows 3.0 meaning
    }
}

void X11Backend::on_button_press(XEvent& event) {
    const auto button = button_of(event.xbutton.button);
    if (!button) return;
    // The rule gets the raw position, while the queued event gets the clamped one. A double click
    // takes the place of ButtonDown, and its release still arrives as ButtonUp.
    const bool is_double = m_double_click.is_double_click(
        *button, event.xbutton.x, event.xbutton.y, static_cast<uint32_t>(event.xbutton.time));
    InputEvent input = mouse_event(is_double ? InputEvent::Kind::DoubleClick
                                             : InputEvent::Kind::ButtonDown,
                                   event.xbutton.x, event.xbutton.y);
    input.button = *button;
    queue(input);
}

void X11Backend::on_button_release(XEvent& event) {
    const auto button = button_of(event.xbutton.button);
    if (!button) return;
    InputEvent input = mouse_event(InputEvent::Kind::ButtonUp, event.xbutton.x, event.xbutton.y);
    input.button = *button;
    queue(input);
}

void X11Backend::on_motion(XEvent& event) {
    queue(mouse_event(InputEvent::Kind::MouseMove, event.xmotion.x, event.xmotion.y));
}

// The exposed rectangle is ignored and the whole screen is shown again, so several exposes before
// one frame cost a single redraw.
void X11Backend::on_expose(XEvent&) { m_present_all = true; }

void X11Backend::on_focus_out(XEvent&) {
    // Keys still held when the window loses the keyboard (Alt of an Alt+Tab)
    // would stay down for ever: let them go.
    for (size_t vk = 0; vk < m_keys_down.size(); ++vk) {
        if (!m_keys_down.test(vk)) continue;
        InputEvent input;
        input.kind = InputEvent::Kind::KeyUp;
        input.virtual_key = static_cast<WORD>(vk);
        queue(input);
    }
    m_keys_down.reset();
}

void X11Backend::on_client_message(XEvent& event) {
    // Other client messages and other window manager protocols are ignored; the first data word
    // names the protocol.
    if (event.xclient.message_type != m_wm_protocols ||
        static_cast<Atom>(event.xclient.data.l[0]) != m_wm_delete_window) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Only the flag is set: the window stays until the backend is destroyed, and the program
        // learns of it through poll_input().
        m_closed = true;
    }
    m_input_ready.notify_one();
}

// Renews Xlib's cached key table, so that XLookupKeysym() in the key handlers follows a changed
// keyboard mapping.
void X11Backend::on_mapping(XEvent& event) { XRefreshKeyboardMapping(&event.xmapping); }

void X11Backend::poll_input(std::vector<InputEvent>& out, int timeout_ms, bool& closed) {
    std::unique_lock lock(m_mutex);
    if (timeout_ms > 0) {
        // The condition guards against wake-ups without cause. m_closed is never reset, so once
        // the window is closed later calls no longer wait.
        m_input_ready.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                               [this] { return !m_queue.empty() || m_closed; });
    }
    out.insert(out.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    // The caller's flag is only ever raised here, so it must start out false.
    if (m_closed) closed = true;
}

// --- The cursor ----------------------------------------------------------------------------------

void X11Backend::set_cursor(const CursorImage& cursor) {
    {
        std::lock_guard lock(m_mutex);
        // No X call is made here, because the presenter thread owns the connection; it picks the
        // image up in apply_pending_cursor().
        m_pending_cursor = cursor;
    }
    // Lets the new cursor appear at once instead of when the presenter's sleep runs out.
    wake();
}

void X11Backend::apply_pending_cursor() {
    std::optional<CursorImage> cursor;
    {
        std::lock_guard lock(m_mutex);
        // The image is taken out under the lock and converted after it, so the X calls don't hold
        // up the program's thread. The swap also leaves nothing pending.
        cursor.swap(m_pending_cursor);
    }
    if (!cursor) return;
    const Cursor made = make_x11_cursor(m_display, m_window, *cursor);
    // The window gets the new cursor before the old one is freed.
    XDefineCursor(m_display, m_window, made);
    if (m_cursor != 0) XFreeCursor(m_display, m_cursor);
    m_cursor = made;
}

}  // namespace

// --- The factory ----------------------------------------------------------------------------------

std::unique_ptr<Backend> make_x11_backend(int width, int height, DirtySource dirty, Store store,
                                          std::string& error) {
    auto backend = std::make_unique<X11Backend>(width, height, std::move(dirty), store);
    if (!backend->start(error)) {
        error = "x11: " + error;
        return nullptr;
    }
    return backend;
}

}  // namespace display::detail
