// The benchmarks' work done by an X server through Xlib core drawing, in a
// window of the client's size: the drawing a Linux user already has. Each
// timed stretch ends with XSync, when the server has done the work. Run on
// an X server of its own (make perf starts an Xvfb for it).
//
// Where it differs from the program: the text uses the server's "fixed"
// font, and the dialogs create and map 77 plain child windows each, with no
// controls painted into them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "perf/peers/peer_clock.h"
#include "perf/peers/peer_work.h"

namespace {

using namespace peers;

Display* g_display = nullptr;
Window g_window = 0;
int g_width = 0;
int g_height = 0;

// The test dialog's outer rectangle on the screen, as the program opens it
// over the 640 x 480 main window.
constexpr int kDialogLeft = 13;
constexpr int kDialogTop = 71;
constexpr unsigned kDialogWidth = 702;
constexpr unsigned kDialogHeight = 378;

unsigned long pixel(const Colour& c) {
    return (static_cast<unsigned long>(c.red) << 16) | (static_cast<unsigned long>(c.green) << 8) |
           static_cast<unsigned long>(c.blue);
}

GC make_gc(const Colour& c) {
    GC gc = XCreateGC(g_display, g_window, 0, nullptr);
    XSetForeground(g_display, gc, pixel(c));
    return gc;
}

// The window white again and the server idle, before a stretch.
void clear() {
    XClearWindow(g_display, g_window);
    XSync(g_display, False);
}

void run_lines(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const Shapes s = make_shapes(n.linesPerPass, g_width, g_height);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.linePasses; ++pass) {
            GC pen = make_gc(kPaletteColours[pass % 10]);
            for (int i = 0; i < n.linesPerPass; ++i) XDrawLine(g_display, g_window, pen, s.x1[i], s.y1[i], s.x2[i], s.y2[i]);
            XFreeGC(g_display, pen);
        }
        XSync(g_display, False);
    });
    print_result(kLines, long{n.linePasses} * n.linesPerPass, ms);
}

// Rectangles and ellipses: the grey brush of each element's parity, the
// black outline inside the corners (right and bottom left out, as GDI does).
void run_filled_shapes(const PeerArgs& args, int command, int passes, int per_pass, bool ellipses) {
    const Shapes s = make_shapes(per_pass, g_width, g_height);
    GC light = make_gc(kLightGrey), dark = make_gc(kDarkGrey), black = make_gc(kBlack);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= passes; ++pass) {
            for (int i = 0; i < per_pass; ++i) {
                const Box b = box_of(s, i);
                const unsigned w = static_cast<unsigned>(b.right - b.left), h = static_cast<unsigned>(b.bottom - b.top);
                GC brush = (i & 1) ? light : dark;
                if (ellipses) {
                    if (w < 1 || h < 1) continue;
                    XFillArc(g_display, g_window, brush, b.left, b.top, w - 1, h - 1, 0, 360 * 64);
                    XDrawArc(g_display, g_window, black, b.left, b.top, w - 1, h - 1, 0, 360 * 64);
                } else {
                    if (w >= 2 && h >= 2) XFillRectangle(g_display, g_window, brush, b.left + 1, b.top + 1, w - 2, h - 2);
                    if (w >= 1 && h >= 1) XDrawRectangle(g_display, g_window, black, b.left, b.top, w - 1, h - 1);
                }
            }
        }
        XSync(g_display, False);
    });
    XFreeGC(g_display, light);
    XFreeGC(g_display, dark);
    XFreeGC(g_display, black);
    print_result(command, long{passes} * per_pass, ms);
}

// A server-side pixmap of the bitmap's size, with a pattern.
Pixmap make_bitmap() {
    Pixmap bitmap = XCreatePixmap(g_display, g_window, kBitmapWidth, kBitmapHeight,
                                  static_cast<unsigned>(DefaultDepth(g_display, DefaultScreen(g_display))));
    GC gc = XCreateGC(g_display, bitmap, 0, nullptr);
    for (int y = 0; y < kBitmapHeight; ++y) {
        XSetForeground(g_display, gc, pixel({y * 3, 255 - y * 3, 128}));
        XDrawLine(g_display, bitmap, gc, 0, y, kBitmapWidth - 1, y);
    }
    XFreeGC(g_display, gc);
    return bitmap;
}

void run_bitblt(const PeerArgs& args, Pixmap bitmap, GC gc) {
    const BENCHPARAMS& n = counts();
    const Places p = make_blit_places(n.bitBltsPerPass, g_width, g_height);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.bitBltPasses; ++pass)
            for (int i = 0; i < n.bitBltsPerPass; ++i)
                XCopyArea(g_display, bitmap, g_window, gc, 0, 0, kBitmapWidth, kBitmapHeight, p.x[i], p.y[i]);
        XSync(g_display, False);
    });
    print_result(kBitBlt, long{n.bitBltPasses} * n.bitBltsPerPass, ms);
}

// (1, 1)-(w, h) moved by (2, 2), then as often back, within itself.
void run_scroll(const PeerArgs& args, Pixmap bitmap, GC gc) {
    const BENCHPARAMS& n = counts();
    const int s = kScrollStep;
    const unsigned w = static_cast<unsigned>(g_width - 1 - s), h = static_cast<unsigned>(g_height - 1 - s);
    const auto prepare = [&] {
        XClearWindow(g_display, g_window);
        XCopyArea(g_display, bitmap, g_window, gc, 0, 0, kBitmapWidth, kBitmapHeight, 0, 0);
        XSync(g_display, False);
    };
    const double ms = median_ms(args.repeats, prepare, [&] {
        for (int pass = 1; pass <= n.scrollPasses; ++pass) {
            for (int i = 0; i < n.scrollsPerPass; ++i) XCopyArea(g_display, g_window, g_window, gc, 1, 1, w, h, 1 + s, 1 + s);
            for (int i = 0; i < n.scrollsPerPass; ++i) XCopyArea(g_display, g_window, g_window, gc, 1 + s, 1 + s, w, h, 1, 1);
        }
        XSync(g_display, False);
    });
    print_result(kScroll, 2L * n.scrollPasses * n.scrollsPerPass, ms);
}

// (1, 1)-(w, h) filled with a new brush of each ramp colour.
void run_fill(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const auto w = static_cast<unsigned>(g_width - 1), h = static_cast<unsigned>(g_height - 1);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.fillPasses; ++pass) {
            for (int i = 0; i < kFillColours; ++i) {
                GC brush = make_gc(fill_colour(i));
                XFillRectangle(g_display, g_window, brush, 1, 1, w, h);
                XFreeGC(g_display, brush);
            }
        }
        XSync(g_display, False);
    });
    print_result(kFill, long{n.fillPasses} * kFillColours, ms);
}

// Opaque text (the background white) in each colour on the 16 lines.
void run_text(const PeerArgs& args, GC gc) {
    const BENCHPARAMS& n = counts();
    XFontStruct* font = XLoadQueryFont(g_display, "fixed");
    if (font != nullptr) XSetFont(g_display, gc, font->fid);
    const int ascent = font != nullptr ? font->ascent : 10;
    XSetBackground(g_display, gc, pixel(kWhite));
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 0; pass < n.textPasses; ++pass) {
            for (int colour = 0; colour < kTextColours; ++colour) {
                XSetForeground(g_display, gc, pixel(kPaletteColours[colour]));
                for (int line = 0; line < kTextLines; ++line)
                    XDrawImageString(g_display, g_window, gc, kTextLeft, line * kTextLineHeight + ascent, kTestText,
                                     kTestTextLength);
            }
        }
        XSync(g_display, False);
    });
    if (font != nullptr) XFreeFont(g_display, font);
    print_result(kText, long{n.textPasses} * kTextColours * kTextLines, ms);
}

// A popup where the test dialog opens, of its size, with 77 mapped children
// in rows of 7, shown until the server exposes it, then destroyed.
void run_dialogs(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const int screen = DefaultScreen(g_display);
    XSetWindowAttributes a{};
    a.background_pixel = pixel(kWhite);
    a.override_redirect = True;
    const double ms = median_ms(args.repeats, [] {}, [&] {
        for (int k = 0; k < n.dialogBoxCount; ++k) {
            const Window dialog = XCreateWindow(g_display, RootWindow(g_display, screen), kDialogLeft, kDialogTop,
                                                kDialogWidth, kDialogHeight, 1,
                                                CopyFromParent, InputOutput, CopyFromParent,
                                                CWBackPixel | CWOverrideRedirect, &a);
            for (int c = 0; c < kDialogControls; ++c) {
                const Window control = XCreateSimpleWindow(g_display, dialog, (c % 7) * 88 + 4, (c / 7) * 34 + 4, 80,
                                                           24, 1, 0, pixel(kWhite));
                XMapWindow(g_display, control);
            }
            XSelectInput(g_display, dialog, ExposureMask);
            XMapWindow(g_display, dialog);
            XEvent event;
            do XNextEvent(g_display, &event);
            while (event.type != Expose || event.xexpose.window != dialog);
            XDestroyWindow(g_display, dialog);
            XSync(g_display, False);
        }
    });
    print_result(kDialogs, n.dialogBoxCount, ms);
}

}  // namespace

int main(int argc, char** argv) {
    PeerArgs args;
    if (!parse_peer_args(argc, argv, args)) return 2;
    g_width = args.client_width;
    g_height = args.client_height;
    g_display = XOpenDisplay(nullptr);
    if (g_display == nullptr) {
        std::fprintf(stderr, "xlib_peer: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(g_display);
    XSetWindowAttributes a{};
    a.background_pixel = pixel(kWhite);
    a.override_redirect = True;
    g_window = XCreateWindow(g_display, RootWindow(g_display, screen), 0, 0, static_cast<unsigned>(g_width),
                             static_cast<unsigned>(g_height), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWOverrideRedirect, &a);
    XMapWindow(g_display, g_window);
    XSync(g_display, False);
    GC gc = XCreateGC(g_display, g_window, 0, nullptr);
    const Pixmap bitmap = make_bitmap();
    const BENCHPARAMS& n = counts();

    run_lines(args);
    run_filled_shapes(args, kRectangles, n.rectanglePasses, n.rectanglesPerPass, false);
    run_filled_shapes(args, kCurves, n.curvePasses, n.curvesPerPass, true);
    run_bitblt(args, bitmap, gc);
    run_scroll(args, bitmap, gc);
    run_fill(args);
    run_text(args, gc);
    run_dialogs(args);

    XFreePixmap(g_display, bitmap);
    XFreeGC(g_display, gc);
    XDestroyWindow(g_display, g_window);
    XCloseDisplay(g_display);
    return 0;
}
