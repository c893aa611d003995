// System cursor and icon images. Shapes are drawn into a 32 x 32 grid of
// pixel codes (the codes of the compiled icon format) and then given an edge.
#include "platform/user/system_images.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/api/user.h"

namespace user {
namespace {

// Builds cursor and icon images from small drawing routines instead of stored bitmaps. Each
// routine fills a Canvas with pixel codes, from text art or simple geometry, and adds its edge
// once the shape is complete. Details that must not get an edge, such as the glyph in a bubble,
// are drawn after that step. Canvas::image then turns the codes into mask and colour values and
// attaches the hot spot. The two lookup functions at the end choose the routine by id, and a new
// image is drawn at every call.
constexpr int kSide = 32;
constexpr uint8_t kClear = kernel::kImageTransparent;
constexpr uint8_t kBlack = kernel::kImageBlack;
constexpr uint8_t kWhite = kernel::kImageWhite;
constexpr uint8_t kInverted = kernel::kImageInverted;
// Unlike the special codes above, these are used directly as positions in kImageColours.
constexpr uint8_t kNavy = 4;
constexpr uint8_t kRed = 9;
constexpr uint8_t kBlue = 12;

// A grid of codes that starts out clear. Drawing outside it is ignored and reading outside it
// gives clear, so the routines need no bounds checks of their own.
class Canvas {
public:
    Canvas() { m_codes.fill(kClear); }
    // Because outside counts as clear, outline also puts an edge on a shape that touches the
    // border of the grid.
    uint8_t at(int x, int y) const { return inside(x, y) ? m_codes[y * kSide + x] : kClear; }
    void set(int x, int y, uint8_t code) {
        if (inside(x, y)) m_codes[y * kSide + x] = code;
    }
    // Text art: 'X' black, '.' white, 'o' the given colour, ' ' unchanged.
    void art(int left, int top, std::initializer_list<std::string_view> rows, uint8_t colour = kBlack) {
        // Rows may differ in length; a short row leaves the pixels to its right as they were.
        int y = top;
        for (std::string_view row : rows) {
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                char c = row[x];
                if (c == 'X') set(left + x, y, kBlack);
                if (c == '.') set(left + x, y, kWhite);
                if (c == 'o') set(left + x, y, colour);
            }
            ++y;
        }
    }
    // Every clear pixel next to (8 ways) a pixel of `code` becomes `edge`.
    void edge_around(uint8_t code, uint8_t edge) {
        // Neighbours are read from a copy, so the edge stays one pixel wide even if `edge` equals
        // `code`; read in place, it would spread along the scan.
        Canvas before = *this;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (before.at(x, y) != kClear) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (before.at(x + dx, y + dy) == code) set(x, y, edge);
                    }
                }
            }
        }
    }
    // Every pixel of `code` with a clear 4-neighbour becomes `edge`.
    void outline(uint8_t code, uint8_t edge) {
        // Tests the unmodified copy, so only the outermost layer changes, whatever code `edge` is.
        // The shape keeps its size, whereas edge_around makes it one pixel larger.
        Canvas before = *this;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (before.at(x, y) != code) continue;
                if (before.at(x - 1, y) == kClear || before.at(x + 1, y) == kClear || before.at(x, y - 1) == kClear ||
                    before.at(x, y + 1) == kClear) {
                    set(x, y, edge);
                }
            }
        }
    }
    kernel::IconImage image(int hot_x, int hot_y) const {
        kernel::IconImage image;
        image.width = image.height = kSide;
        image.hot_x = hot_x;
        image.hot_y = hot_y;
        for (uint8_t code : m_codes) {
            // Mask and colour work as the usual AND and XOR pair. Clear is all ones with 0 and
            // keeps the screen, inverted is all ones with all ones and flips it, and a palette
            // colour has mask 0 and replaces it.
            bool clear = code == kClear || code == kInverted;
            image.masks.push_back(clear ? 0xFFFFFFu : 0u);
            // The special codes are sorted out before the palette lookup, so neither is used as an
            // index.
            image.colours.push_back(code == kInverted ? 0xFFFFFFu : clear ? 0u : kernel::kImageColours[code].xrgb);
        }
        return image;
    }

private:
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
    // Stored row by row from the top: pixel (3, 2) is at 2 * 32 + 3 = 67. The image gets its
    // pixels in the same order.
    std::array<uint8_t, kSide * kSide> m_codes;
};

Canvas arrow_cursor() {
    Canvas c;
    // The tip is in the grid's top left corner, which matches the hot spot (0, 0). The art holds
    // its own white inside, so no edge is added afterwards.
    c.art(0, 0, {"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X", "X........X",
                 "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     X..X", "      X..X",
                 "      X..X", "       XX"});
    return c;
}

Canvas wait_cursor() {
    Canvas c;
    // The 15 by 22 drawing covers x 8 to 22 and y 5 to 26, which puts the hot spot (15, 16) at its
    // middle.
    c.art(8, 5, {"XXXXXXXXXXXXXXX", "X.............X", "XXXXXXXXXXXXXXX", " X...........X ", " X...........X ",
                 " X...........X ", "  X.........X  ", "   X.......X   ", "    X.....X    ", "     X...X     ",
                 "      X.X      ", "      X.X      ", "     X...X     ", "    X..X..X    ", "   X...X...X   ",
                 "  X...XXX...X  ", " X..XXXXXXX..X ", " X.XXXXXXXXX.X ", " X.XXXXXXXXX.X ", "XXXXXXXXXXXXXXX",
                 "X.............X", "XXXXXXXXXXXXXXX"});
    return c;
}

// A double arrow along one axis, or both: a shaft with a head at each end.
void double_arrow(Canvas& c, bool vertical) {
    // Running from 4 to 26 centres the shaft on 15, the hot spot of the sizing cursors.
    for (int i = 4; i <= 26; ++i) vertical ? c.set(15, i, kBlack) : c.set(i, 15, kBlack);
    // Each head grows from one pixel at the tip to seven: row 3 covers 12 to 18 across the shaft.
    for (int row = 0; row < 4; ++row) {
        for (int d = -row; d <= row; ++d) {
            if (vertical) {
                c.set(15 + d, 4 + row, kBlack);
                c.set(15 + d, 26 - row, kBlack);
            } else {
                c.set(4 + row, 15 + d, kBlack);
                c.set(26 - row, 15 + d, kBlack);
            }
        }
    }
}

void diagonal_arrow(Canvas& c, bool mirrored) {
    // Mirroring with 30 - x keeps column 15 in place, so both diagonals share the same centre.
    auto put = [&](int x, int y) { c.set(mirrored ? 30 - x : x, y, kBlack); };
    for (int i = 5; i <= 25; ++i) put(i, i);
    for (int y = 5; y <= 10; ++y) {
        for (int x = 5; x <= 10; ++x) {
            // Keeps the corner triangle of the 6 by 6 square: six pixels in row 5, one in row 10.
            // The second put turns it half round about (15, 15) for the other end.
            if (x + y <= 15) {
                put(x, y);
                put(30 - x, 30 - y);
            }
        }
    }
}

Canvas sizing_cursor(uint16_t id) {
    Canvas c;
    switch (id) {
        case 32645: double_arrow(c, true); break;  // IDC_SIZENS
        case 32644: double_arrow(c, false); break;  // IDC_SIZEWE
        case 32642: diagonal_arrow(c, false); break;  // IDC_SIZENWSE
        case 32643: diagonal_arrow(c, true); break;  // IDC_SIZENESW
        // Reached with 32640, the four-way cursor: both double arrows cross at (15, 15).
        default:
            double_arrow(c, true);
            double_arrow(c, false);
            break;
    }
    // Comes after all black parts are drawn, so crossing arrows get one common edge and no white
    // line between them.
    c.edge_around(kBlack, kWhite);
    return c;
}

Canvas cross_cursor() {
    Canvas c;
    for (int i = 4; i <= 26; ++i) {
        c.set(15, i, kBlack);
        c.set(i, 15, kBlack);
    }
    c.edge_around(kBlack, kWhite);
    return c;
}

Canvas ibeam_cursor() {
    Canvas c;
    // Inverted pixels show on light and dark backgrounds alike, so this cursor gets no edge.
    for (int y = 9; y <= 23; ++y) c.set(15, y, kInverted);
    for (int x = 12; x <= 18; ++x) {
        // Leaves a gap in the middle of the top and bottom strokes; the stem ends one row short of
        // each.
        if (x == 15) continue;
        c.set(x, 8, kInverted);
        c.set(x, 24, kInverted);
    }
    return c;
}

Canvas up_arrow_cursor() {
    Canvas c;
    // The head widens from 1 pixel at y 4 to 11 at y 9, and the three-pixel shaft follows from y
    // 10. The tip (15, 4) is the hot spot.
    for (int row = 0; row < 6; ++row) {
        for (int d = -row; d <= row; ++d) c.set(15 + d, 4 + row, kBlack);
    }
    for (int y = 10; y <= 24; ++y) {
        c.set(14, y, kBlack);
        c.set(15, y, kBlack);
        c.set(16, y, kBlack);
    }
    c.edge_around(kBlack, kWhite);
    return c;
}

Canvas icon_cursor() {
    Canvas c;
    // The four sides of a 16 by 16 square. The inside stays clear, so the screen shows through.
    for (int i = 8; i <= 23; ++i) {
        c.set(i, 8, kBlack);
        c.set(i, 23, kBlack);
        c.set(8, i, kBlack);
        c.set(23, i, kBlack);
    }
    return c;
}

// A white speech bubble with a black edge and a tail to the lower left.
Canvas speech_bubble() {
    Canvas c;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // An ellipse centred at (15.5, 12) with radii 14 and 10.5; a pixel belongs to it when
            // the sum of squares is at most 1.
            double dx = (x - 15.5) / 14.0, dy = (y - 12.0) / 10.5;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, kWhite);
        }
    }
    for (int y = 19; y <= 29; ++y) {
        // The tail drifts left and narrows in integer steps: x 9 to 14 at y 19, 7 to 9 at y 24,
        // and 5 alone at y 29, where max keeps the computed width 0 at 1.
        int left = 9 - (y - 19) * 4 / 10;
        int width = std::max(1, 6 - (y - 19) * 6 / 10);
        for (int x = left; x < left + width; ++x) c.set(x, y, kWhite);
    }
    // Outlining after the tail is joined on leaves no black line between it and the bubble.
    c.outline(kWhite, kBlack);
    return c;
}

Canvas bubble_with(std::initializer_list<std::string_view> glyph, uint8_t colour) {
    Canvas c = speech_bubble();
    // A 9 by 11 glyph covers x 11 to 19 and y 6 to 16, inside the bubble. A space in the art
    // leaves the white beneath it.
    c.art(11, 6, glyph, colour);
    return c;
}

Canvas application_icon() {
    Canvas c;
    for (int y = 4; y <= 27; ++y) {
        for (int x = 2; x <= 29; ++x) c.set(x, y, y <= 9 ? kNavy : kWhite);
    }
    // Only pixels next to clear ones turn black, so no line appears where the navy band meets the
    // white area.
    c.outline(kWhite, kBlack);
    c.outline(kNavy, kBlack);
    return c;
}

Canvas stop_icon() {
    Canvas c;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            double dx = (x - 15.5) / 14.0, dy = (y - 15.5) / 14.0;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, kRed);
        }
    }
    c.outline(kRed, kBlack);
    // The bar is drawn after the outline and lies wholly inside the disc, so the black rim stays
    // intact.
    for (int y = 13; y <= 18; ++y) {
        for (int x = 7; x <= 24; ++x) c.set(x, y, kWhite);
    }
    return c;
}

}  // namespace

std::optional<SystemImage> system_cursor_image(uint16_t id) {
    switch (id) {
        case 32512: return SystemImage{"arrow", arrow_cursor().image(0, 0)};
        case 32513: return SystemImage{"ibeam", ibeam_cursor().image(15, 16)};
        case 32514: return SystemImage{"wait", wait_cursor().image(15, 16)};
        case 32515: return SystemImage{"cross", cross_cursor().image(15, 15)};
        case 32516: return SystemImage{"uparrow", up_arrow_cursor().image(15, 4)};
        case 32640: return SystemImage{"size", sizing_cursor(id).image(15, 15)};
        case 32641: return SystemImage{"icon", icon_cursor().image(15, 15)};
        case 32642: return SystemImage{"sizenwse", sizing_cursor(id).image(15, 15)};
        case 32643: return SystemImage{"sizenesw", sizing_cursor(id).image(15, 15)};
        case 32644: return SystemImage{"sizewe", sizing_cursor(id).image(15, 15)};
        case 32645: return SystemImage{"sizens", sizing_cursor(id).image(15, 15)};
        default: return std::nullopt;
    }
}

// Icon ids reuse the cursor numbers: 32512 is the arrow there and the application icon here.
// Unknown ids give nullopt in both functions.
std::optional<SystemImage> system_icon_image(uint16_t id) {
    switch (id) {
        case 32512: return SystemImage{"application", application_icon().image(16, 16)};
        case 32513: return SystemImage{"hand", stop_icon().image(16, 16)};
        case 32514:
            return SystemImage{"question", bubble_with({"  ooooo  ", " oo   oo ", " oo   oo ", "      oo ", "     oo  ",
                                                        "    oo   ", "    oo   ", "    oo   ", "         ", "    oo   ",
                                                        "    oo   "},
                                                       kBlue)
                                               .image(16, 16)};
        case 32515:
            return SystemImage{"exclamation", bubble_with({"   ooo   ", "   ooo   ", "   ooo   ", "   ooo   ", "   ooo   ",
                                                           "   ooo   ", "    o    ", "    o    ", "         ", "   ooo   ",
                                                           "   ooo   "},
                                                          kBlack)
                                                  .image(16, 16)};
        case 32516:
            return SystemImage{"asterisk", bubble_with({"   ooo   ", "   ooo   ", "         ", " ooooo   ", "   ooo   ",
                                                        "   ooo   ", "   ooo   ", "   ooo   ", "   ooo   ", "   ooo   ",
                                                        " ooooooo "},
                                                       kBlue)
                                               .image(16, 16)};
        default: return std::nullopt;
    }
}

}  // namespace user
