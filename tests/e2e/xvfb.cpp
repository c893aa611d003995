/*
 * Starts and stops a virtual X server for tests and offers Xlib helpers that find a window, read
 * the screen and send events to a window. A test calls start(), connects to the display name it
 * leaves behind, and passes that connection to the free functions, which keep no state of their
 * own. The server's pid and display name are the shared state: start() sets both only on success,
 * and stop() clears both, so either may be called again at any time.
 */
#include "tests/e2e/xvfb.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace e2e {

// Walks PATH from left to right and returns the first entry under which `program` is executable.
// An unset PATH gives nullopt, as does one without a match.
std::optional<std::filesystem::path> find_on_path(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return std::nullopt;
}

XvfbServer::~XvfbServer() { stop(); }

// Picks no display number itself: with -displayfd the server chooses a free one and reports it
// through a pipe. On failure `error` is set and no child is left running.
bool XvfbServer::start(int width, int height, std::string& error, const std::vector<std::string>& extra) {
    constexpr int kStartLimitMs = 60000;  // a safety net, not a measurement
    stop();
    const auto xvfb = find_on_path("Xvfb");
    if (!xvfb) {
        error = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the server; only the copy made on descriptor 3
    // below survives there.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    // The write end must survive exec: give the child a plain copy of it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {xvfb->string(), "-displayfd", "3", "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     "-nolisten", "tcp", "-noreset"};
    // The caller's arguments come last, after the fixed ones.
    args.insert(args.end(), extra.begin(), extra.end());
    // argv points into the strings of `args`, so `args` must not change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns the error number itself, so strerror gets that and not errno. The pid is
    // reset so that stop() never signals a process that was not started.
    if (failed != 0) {
        ::close(fds[0]);
        m_pid = -1;
        error = std::string("cannot start Xvfb: ") + std::strerror(failed);
        return false;
    }
    // Xvfb writes its display number once it takes connections.
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    // With the parent's write end closed, a server that dies early gives end of file, which ends
    // the loop at once. The limit applies to each wait for a byte, not to the whole number. "99\n"
    // becomes "99", then ":99".
    while (::poll(&pfd, 1, kStartLimitMs) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        stop();
        error = "Xvfb did not start";
        return false;
    }
    m_display_name = ":" + number;
    return true;
}

// Does nothing when no server runs, so the destructor and start() can call it freely.
void XvfbServer::stop() {
    if (m_pid > 0) {
        // A SIGTERM that lands just before the server's wait for clients can
        // go unnoticed, so it gets a few seconds to end and is killed after.
        constexpr int kEndLimitMs = 5000;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        int waited_ms = 0;
        // waitpid gives 0 only while the child still runs; otherwise it has been reaped or cannot
        // be waited for. At 10 ms a round, SIGKILL follows after 500 rounds.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (waited_ms >= kEndLimitMs) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(10 * 1000);
            waited_ms += 10;
        }
    }
    // Once reaped, the pid may be reused by another process, so it must not be kept.
    m_pid = -1;
    m_display_name.clear();
}

// Polls the root's direct children until one has exactly this name and is viewable; a window that
// exists but is not yet mapped is passed over. Returns 0 at the limit.
Window find_window(Display* x, const char* name, int limit_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        Window root_return, parent;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                char* window_name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(x, children[i], &window_name) && window_name != nullptr) {
                    if (std::strcmp(window_name, name) == 0 && XGetWindowAttributes(x, children[i], &attributes) &&
                        attributes.map_state == IsViewable) {
                        found = children[i];
                    }
                    XFree(window_name);
                }
            }
            if (children != nullptr) XFree(children);
        }
        if (found != 0) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Returns the pixels row by row from the top, or an empty vector when no image comes.
std::vector<uint32_t> grab_root(Display* x, int width, int height) {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // The mask clears the byte above the 24 colour bits, so 0xFF102030 becomes 0x00102030
            // and pictures can be compared by value.
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, px, py)) & 0x00FFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// The event carries a keycode, looked up in the server's current mapping. Its modifier state stays
// zero even within a chord, so the receiver has to follow the modifier's own press and release.
void send_key(Display* x, Window window, unsigned long keysym, bool press) {
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = x;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(x);
    event.xkey.keycode = XKeysymToKeycode(x, keysym);
    event.xkey.same_screen = True;
    XSendEvent(x, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's buffer.
    XFlush(x);
}

// The modifier goes down first and up last, so the key's press and release both fall while it is
// held.
void type_chord(Display* x, Window window, unsigned long modifier, unsigned long keysym) {
    send_key(x, window, modifier, true);
    send_key(x, window, keysym, true);
    send_key(x, window, keysym, false);
    send_key(x, window, modifier, false);
}

// Sends the message a window manager sends when the user closes a window: the client is asked to
// close and its connection stays open.
void send_close_request(Display* x, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(x, window, False, NoEventMask, &event);
    XFlush(x);
}

}  // namespace e2e
