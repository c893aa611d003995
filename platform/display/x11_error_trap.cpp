// The error trap: one at a time, on the thread that sends the requests.
#include "platform/display/x11_error_trap.h"

namespace display {
namespace {

Display* g_display = nullptr;   // the trap's connection
unsigned long g_first_serial = 0;
bool g_failed = false;
XErrorHandler g_previous = nullptr;

int note_error(Display* display, XErrorEvent* event) {
    if (display == g_display && event->serial >= g_first_serial) {
        g_failed = true;
        return 0;
    }
    return g_previous != nullptr ? g_previous(display, event) : 0;
}

}  // namespace

std::mutex& x11_trap_lock() {
    static std::mutex lock;
    return lock;
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    x11_trap_lock().lock();
    // Errors of what was sent before belong to the handler before.
    XSync(display, False);
    g_display = display;
    g_first_serial = NextRequest(display);
    g_failed = false;
    m_previous = XSetErrorHandler(note_error);
    g_previous = m_previous;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
    g_display = nullptr;
    g_previous = nullptr;
    x11_trap_lock().unlock();
}

bool X11ErrorTrap::failed() {
    XSync(m_display, False);
    return g_failed;
}

}  // namespace display
