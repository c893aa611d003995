// A virtual X server (Xvfb) for tests, with the few Xlib look-ups they need.
// Xvfb picks a free display number itself (-displayfd), so tests running at
// the same time never meet.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

std::optional<std::filesystem::path> find_on_path(const char* program);

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();  // stops the server

    // Starts Xvfb with one 24-bit screen (and `extra` arguments, e.g.
    // {"-extension", "MIT-SHM"} to leave an extension out) and waits until it
    // takes connections. False with a reason when Xvfb is missing or fails.
    bool start(int width, int height, std::string& error, const std::vector<std::string>& extra = {});
    void stop();
    const std::string& display_name() const { return m_display_name; }  // ":N"

private:
    pid_t m_pid = -1;
    std::string m_display_name;
};

// The mapped top-level window named `name`, waiting for it up to
// limit_seconds; 0 when there is none by then.
Window find_window(Display* x, const char* name, int limit_seconds);

// The root window's pixels as XRGB (0x00RRGGBB), row by row.
std::vector<uint32_t> grab_root(Display* x, int width, int height);

// Sends a key event (as if typed) to `window`.
void send_key(Display* x, Window window, unsigned long keysym, bool press);

// Presses and lets go `keysym` while `modifier` (XK_Alt_L, XK_Shift_L, ...)
// is held, as when typed.
void type_chord(Display* x, Window window, unsigned long modifier, unsigned long keysym);

// Asks `window` to close, as a window manager's close button does.
void send_close_request(Display* x, Window window);

}  // namespace e2e
