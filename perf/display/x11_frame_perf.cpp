// The X server's cost of one frame of the x11 screen, through each
// transport: the frame put into a window and waited for until the server has
// taken it (the completion event for MIT-SHM, XSync for XPutImage). The
// median of 60 frames, for the whole screen and for the main window's client
// area at the 640 x 480 preset. Prints one line per measurement:
//
//   <transport> <width>x<height> <ms a frame>     e.g.  shared 1280x1024 0.412
//
// A transport the server does not offer prints "-" for its time.
#include <X11/Xlib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "perf/lower_median.h"
#include "platform/display/x11_frame.h"

namespace {

using display::Transport;
using display::detail::X11Frame;

constexpr int kFrames = 60;

struct Area {
    int left, top, width, height;
};

// Puts the area and waits until the server has it.
void put_and_wait(Display* x, Window window, GC gc, X11Frame& frame, const Area& a) {
    frame.put(window, gc, a.left, a.top, a.width, a.height);
    if (frame.transport() == Transport::SharedMemory) {
        while (frame.busy()) {
            XEvent event;
            XNextEvent(x, &event);
            frame.take_completion(event);
        }
    } else {
        XSync(x, False);
    }
}

double median_frame_ms(Display* x, Window window, GC gc, X11Frame& frame, const Area& a) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        // A changed frame each time, as drawing would leave it.
        frame.pixels()[i] ^= 0x00FFFFFF;
        const Clock::time_point start = Clock::now();
        put_and_wait(x, window, gc, frame, a);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return perf::lower_median(std::move(times));
}

}  // namespace

int main() {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "x11_frame_perf: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(x);
    const int width = DisplayWidth(x, screen), height = DisplayHeight(x, screen);
    const Window window = XCreateSimpleWindow(x, RootWindow(x, screen), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(x, window);
    XSync(x, False);
    GC gc = XCreateGC(x, window, 0, nullptr);
    const Area areas[] = {{0, 0, width, height}, {4, 43, std::min(632, width - 4), std::min(433, height - 43)}};

    struct Way {
        const char* name;
        const char* variable;  // VISTRUM_X11_SHM
        Transport expected;
    };
    const Way ways[] = {{"shared", "1", Transport::SharedMemory}, {"sent", "0", Transport::Connection}};
    for (const Way& way : ways) {
        setenv("VISTRUM_X11_SHM", way.variable, 1);
        X11Frame frame;
        std::string error;
        const bool made = frame.create(x, DefaultVisual(x, screen), width, height, error);
        for (const Area& a : areas) {
            if (!made || frame.transport() != way.expected) {
                std::printf("%s %dx%d -\n", way.name, a.width, a.height);
            } else {
                std::printf("%s %dx%d %.3f\n", way.name, a.width, a.height, median_frame_ms(x, window, gc, frame, a));
            }
        }
        frame.release();
    }
    XFreeGC(x, gc);
    XDestroyWindow(x, window);
    XCloseDisplay(x);
    return 0;
}
