// Xlib hands protocol errors to one process-wide handler, whose default
// ends the process. A request that may fail for a reason outside our hands
// (the server has no room for a pixmap, cannot attach a shared memory
// segment) is sent under a trap instead: the trap's handler notes an error
// of a request sent while it was set, and hands every other error on.
//
// Whichever thread reads the connection handles the errors it meets, and
// the trap counts every request sent while it is set as its own. So while a
// trap is set the presenter leaves the connection alone (X11PresenterTurn):
// the trap's own wait for the server then meets its errors, on its thread.
#pragma once

#include <X11/Xlib.h>

namespace display {

// The presenter's turn at the connection, held while it uses it (never while
// it sleeps): it waits while a trap is set, and lets a trap that waits to be
// set go first, so that a stream of events cannot keep a trap waiting.
class X11PresenterTurn {
public:
    X11PresenterTurn();
    ~X11PresenterTurn();
    X11PresenterTurn(const X11PresenterTurn&) = delete;
    X11PresenterTurn& operator=(const X11PresenterTurn&) = delete;
};

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();  // the previous handler again
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has done every request sent so far; true when
    // one sent since the trap was set failed.
    bool failed();

private:
    Display* m_display;
    XErrorHandler m_previous;
};

}  // namespace display
