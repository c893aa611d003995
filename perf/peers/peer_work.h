// The work of Vistrum's drawing benchmarks, for the peers that do the same
// work through other drawing systems: the program's own generator (seeded
// with 1), its counts (BenchParams as set at start-up), at the client size
// the program drew into.
#pragma once

#include <cstdint>
#include <vector>

#include "timing/bench_params.h"

namespace peers {

struct Colour {
    int red, green, blue;
};

// The benchmarks' command ids: the key of every result line.
enum Command {
    kLines = 2100,
    kRectangles = 2200,
    kCurves = 2300,
    kBitBlt = 2400,
    kZoom = 2500,
    kScroll = 2600,
    kFill = 2700,
    kText = 2800,
    kDialogs = 2900,
};

// Entries 0 to 9 of the default palette: the line pens' and the text's colours.
extern const Colour kPaletteColours[10];
// The stock light-grey and dark-grey brushes and the black pen of the
// rectangle and ellipse benchmarks.
constexpr Colour kLightGrey{0xC0, 0xC0, 0xC0};
constexpr Colour kDarkGrey{0x40, 0x40, 0x40};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{0xFF, 0xFF, 0xFF};

// The text benchmark's line, written at x 10 on 16 lines 16 pixels apart, in
// 10 colours a pass.
extern const char kTestText[];
constexpr int kTestTextLength = 64;
constexpr int kTextLeft = 10;
constexpr int kTextLines = 16;
constexpr int kTextLineHeight = 16;
constexpr int kTextColours = 10;

constexpr int kFillColours = 256;
// The controls of the dialog benchmark's test dialog.
constexpr int kDialogControls = 77;
// The test bitmap (VISTRUM.DIB) that BitBlt and scroll put on the screen.
constexpr int kBitmapWidth = 100;
constexpr int kBitmapHeight = 80;
// Scrolls move the client area less its top row and left column by this.
constexpr int kScrollStep = 2;

// BenchParams with the program's defaults.
const BENCHPARAMS& counts();

// The four coordinate arrays of the line, rectangle, ellipse and zoom
// benchmarks: x1, x2, y1, y2 of each element, in the generator's order.
struct Shapes {
    std::vector<int16_t> x1, x2, y1, y2;
};
Shapes make_shapes(int count, int client_width, int client_height);

// Element i of the shapes with left <= right and top <= bottom, as
// Rectangle and Ellipse take their corners.
struct Box {
    int left, top, right, bottom;
};
Box box_of(const Shapes& shapes, int i);

// Where the BitBlt benchmark puts the bitmap: the free space beside it,
// scaled in unsigned arithmetic.
struct Places {
    std::vector<int16_t> x, y;
};
Places make_blit_places(int count, int client_width, int client_height);

// The brush colour of fill i: the fill benchmark's palette ramp.
Colour fill_colour(int i);

// The destination pixels the zoom benchmark's StretchBlt calls write: the
// rectangle between the two random corners of each copy, every pass.
long long zoom_destination_pixels(int client_width, int client_height);

}  // namespace peers
