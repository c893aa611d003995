// The benchmarks' work done by cairo on a 32-bit image surface of the
// client's size with anti-aliasing off: the drawing library a modern Linux
// program would reach for. Each timed stretch ends with a surface flush.
//
// Where it differs from the program: the text is DejaVu Sans at 13 pixels
// through cairo's toy font interface, its background a white rectangle per
// line; there is no scroll and no dialog.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "perf/peers/peer_clock.h"
#include "perf/peers/peer_work.h"

namespace {

using namespace peers;

// The one drawing target and its context, which clear, set_colour and the run functions share.
// main creates both before the first run and releases them after the last.
cairo_surface_t* g_surface = nullptr;
cairo_t* g_cr = nullptr;
int g_width = 0;
int g_height = 0;

// Maps 0..255 channels onto cairo's 0..1, so 51 becomes 0.2. The colour stays the context's source
// for every later fill, stroke and text until the source is set again.
void set_colour(const Colour& c) { cairo_set_source_rgb(g_cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// Handed to median_ms apart from the drawing body. With no clip set, the paint covers the whole
// surface.
void clear() {
    set_colour(kWhite);
    cairo_paint(g_cr);
    cairo_surface_flush(g_surface);
}

// The shapes are made before median_ms is called, so generating them is no part of the drawing
// body. Each pass redraws the same lines in another colour: pass 1 takes palette entry 1, pass 10
// entry 0.
void run_lines(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const Shapes s = make_shapes(n.linesPerPass, g_width, g_height);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.linePasses; ++pass) {
            set_colour(kPaletteColours[pass % 10]);
            for (int i = 0; i < n.linesPerPass; ++i) {
                // Pixel centres, so a one-pixel line covers whole pixels.
                cairo_move_to(g_cr, s.x1[i] + 0.5, s.y1[i] + 0.5);
                cairo_line_to(g_cr, s.x2[i] + 0.5, s.y2[i] + 0.5);
                // Stroking empties the path, so each line is a drawing operation of its own and
                // not one segment of a long path.
                cairo_stroke(g_cr);
            }
        }
        cairo_surface_flush(g_surface);
    });
    print_result(kLines, long{n.linePasses} * n.linesPerPass, ms);
}

void run_rectangles(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const Shapes s = make_shapes(n.rectanglesPerPass, g_width, g_height);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.rectanglePasses; ++pass) {
            for (int i = 0; i < n.rectanglesPerPass; ++i) {
                const Box b = box_of(s, i);
                set_colour((i & 1) ? kLightGrey : kDarkGrey);
                cairo_rectangle(g_cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
                cairo_fill(g_cr);
                set_colour(kBlack);
                // The half-pixel inset keeps the one-pixel outline inside the filled box: for left
                // 10 and right 20 the path runs from 10.5 to 19.5 and covers columns 10 to 19, the
                // same as the fill.
                cairo_rectangle(g_cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
                cairo_stroke(g_cr);
            }
        }
        cairo_surface_flush(g_surface);
    });
    print_result(kRectangles, long{n.rectanglePasses} * n.rectanglesPerPass, ms);
}

void run_curves(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const Shapes s = make_shapes(n.curvesPerPass, g_width, g_height);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.curvePasses; ++pass) {
            for (int i = 0; i < n.curvesPerPass; ++i) {
                const Box b = box_of(s, i);
                // A zero scale factor would make the matrix singular and put the context into an
                // error state, in which cairo ignores later drawing. Skipped boxes still count in
                // the printed total.
                if (b.right - b.left < 1 || b.bottom - b.top < 1) continue;
                // A unit circle is scaled into the ellipse: a 40 x 20 box gives factors 20 and 10.
                // Path points are transformed as they are added, so restoring before the stroke
                // keeps the ellipse but leaves the pen one pixel wide all round.
                cairo_save(g_cr);
                cairo_translate(g_cr, (b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0);
                cairo_scale(g_cr, (b.right - b.left) / 2.0, (b.bottom - b.top) / 2.0);
                cairo_arc(g_cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(g_cr);
                set_colour((i & 1) ? kLightGrey : kDarkGrey);
                // Keeps the path for the outline; the stroke then empties it, so the next arc
                // starts without a joining line.
                cairo_fill_preserve(g_cr);
                set_colour(kBlack);
                cairo_stroke(g_cr);
            }
        }
        cairo_surface_flush(g_surface);
    });
    print_result(kCurves, long{n.curvePasses} * n.curvesPerPass, ms);
}

void run_bitblt(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const Places p = make_blit_places(n.bitBltsPerPass, g_width, g_height);
    cairo_surface_t* bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBitmapWidth, kBitmapHeight);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.bitBltPasses; ++pass) {
            for (int i = 0; i < n.bitBltsPerPass; ++i) {
                // The offset puts the bitmap's origin at the destination corner; otherwise the
                // rectangle would sample the bitmap at surface coordinates.
                cairo_set_source_surface(g_cr, bitmap, p.x[i], p.y[i]);
                cairo_rectangle(g_cr, p.x[i], p.y[i], kBitmapWidth, kBitmapHeight);
                cairo_fill(g_cr);
            }
        }
        cairo_surface_flush(g_surface);
    });
    // Drops this function's reference only; the context keeps its own while the bitmap is its
    // source.
    cairo_surface_destroy(bitmap);
    print_result(kBitBlt, long{n.bitBltPasses} * n.bitBltsPerPass, ms);
}

void run_fill(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 1; pass <= n.fillPasses; ++pass) {
            for (int i = 0; i < kFillColours; ++i) {
                set_colour(fill_colour(i));
                // Leaves the first column and row white: a 632 x 433 client gets 631 x 432 pixels
                // filled.
                cairo_rectangle(g_cr, 1, 1, g_width - 1, g_height - 1);
                cairo_fill(g_cr);
            }
        }
        cairo_surface_flush(g_surface);
    });
    print_result(kFill, long{n.fillPasses} * kFillColours, ms);
}

void run_text(const PeerArgs& args) {
    const BENCHPARAMS& n = counts();
    constexpr double kLineWidth = 440;  // the painted background of one line
    constexpr double kBaseline = 12;
    cairo_select_font_face(g_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(g_cr, 13);
    cairo_font_options_t* options = cairo_font_options_create();
    // Text takes its anti-aliasing from the font options, not from the context setting made in
    // main.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(g_cr, options);
    const double ms = median_ms(args.repeats, clear, [&] {
        for (int pass = 0; pass < n.textPasses; ++pass) {
            for (int colour = 0; colour < kTextColours; ++colour) {
                for (int line = 0; line < kTextLines; ++line) {
                    const int top = line * kTextLineHeight;
                    set_colour(kWhite);
                    cairo_rectangle(g_cr, kTextLeft, top, kLineWidth, kTextLineHeight);
                    cairo_fill(g_cr);
                    set_colour(kPaletteColours[colour]);
                    // cairo places text by its baseline, so the line's top is moved down by 12.
                    // Showing text also advances the current point, so each line needs its own
                    // move.
                    cairo_move_to(g_cr, kTextLeft, top + kBaseline);
                    cairo_show_text(g_cr, kTestText);
                }
            }
        }
        cairo_surface_flush(g_surface);
    });
    cairo_font_options_destroy(options);
    print_result(kText, long{n.textPasses} * kTextColours * kTextLines, ms);
}

}  // namespace

int main(int argc, char** argv) {
    PeerArgs args;
    if (!parse_peer_args(argc, argv, args)) return 2;
    g_width = args.client_width;
    g_height = args.client_height;
    g_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, g_width, g_height);
    g_cr = cairo_create(g_surface);
    // Both settings hold for all the runs below; the save and restore pair in run_curves leaves
    // them unchanged.
    cairo_set_antialias(g_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(g_cr, 1.0);

    run_lines(args);
    run_rectangles(args);
    run_curves(args);
    run_bitblt(args);
    run_fill(args);
    run_text(args);

    cairo_destroy(g_cr);
    cairo_surface_destroy(g_surface);
    return 0;
}
