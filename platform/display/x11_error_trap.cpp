// The error trap: one at a time, on the thread that sends the requests.
#include "platform/display/x11_error_trap.h"

#include <atomic>
#include <mutex>
#include <thread>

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

std::mutex g_connection;             // held by a trap, or the presenter's turn
std::atomic<int> g_traps_waiting{0};  // traps waiting for g_connection

}  // namespace

X11PresenterTurn::X11PresenterTurn() {
    while (g_traps_waiting.load(std::memory_order_acquire) > 0) std::this_thread::yield();
    g_connection.lock();
}

X11PresenterTurn::~X11PresenterTurn() { g_connection.unlock(); }

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    g_traps_waiting.fetch_add(1, std::memory_order_acq_rel);
    g_connection.lock();
    g_traps_waiting.fetch_sub(1, std::memory_order_acq_rel);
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
    g_connection.unlock();
}

bool X11ErrorTrap::failed() {
    XSync(m_display, False);
    return g_failed;
}

}  // namespace display
