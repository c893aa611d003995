// What the X11 driver must draw exactly as the software driver does:
// rectangles and fills in every raster operation, regions, pixels, text,
// copies between bitmaps and the screen with ternary raster operations and
// conversions, scrolls, DIBs, ellipses whose raster operation reads the
// screen, and the screen pixels USER saves and moves. Each row draws once
// under each driver; the screens must be equal.
#include <string>

#include "tests/gdi/dib_builder.h"
#include "tests/x11drv/driver_pair.h"

namespace x11drv_test {
namespace {

using gdi_test::sample_dib;
using gdi_test::TestDib;

constexpr DWORD kMergeCopy = 0x00C000CA;  // pattern AND source
constexpr DWORD kPatPaint = 0x00FB0A09;   // pattern OR NOT source OR destination
constexpr DWORD kPsdpxax = 0x00B8074A;    // the source where the pattern is set, else the destination

// Coloured stripes, so that raster operations have something to read.
void stripes(HDC dc) {
    const COLORREF colours[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(30, 60, 200), RGB(240, 220, 20)};
    for (int i = 0; i < 16; ++i) {
        const HBRUSH brush = CreateSolidBrush(colours[i % 4]);
        const RECT r{static_cast<int16_t>(i * 20), 0, static_cast<int16_t>(i * 20 + 20), kHeight};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
}

// A device bitmap of the sample picture at the screen's depth.
HBITMAP sample_bitmap(HDC dc, int width, int height) {
    const TestDib dib = sample_dib(24, width, height);
    return CreateDIBitmap(dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
}

// Calls use(memory DC) with `bitmap` selected.
template <class Use>
void with_bitmap(HDC dc, HBITMAP bitmap, Use&& use) {
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    use(memory);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void rectangles_in_every_rop2(HDC dc) {
    stripes(dc);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 200, 250));
    const HPEN wide = CreatePen(PS_SOLID, 5, RGB(250, 100, 0));
    const HPEN inside = CreatePen(PS_INSIDEFRAME, 4, RGB(0, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(120, 50, 220));
    const HGDIOBJ old_pen = SelectObject(dc, pen);
    const HGDIOBJ old_brush = SelectObject(dc, brush);
    for (int16_t rop = 1; rop <= 16; ++rop) {
        SetROP2(dc, rop);
        const int16_t x = static_cast<int16_t>((rop - 1) % 8 * 40 + 2), y = static_cast<int16_t>((rop - 1) / 8 * 60 + 4);
        SelectObject(dc, pen);
        Rectangle(dc, x, y, static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 25));
        SelectObject(dc, rop % 2 ? wide : inside);
        Rectangle(dc, x, static_cast<int16_t>(y + 30), static_cast<int16_t>(x + 34), static_cast<int16_t>(y + 56));
    }
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 10, 130, 90, 170);  // the brush alone
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 100, 130, 180, 170);  // the pen alone
    // A scaled mapping: GDI hands the driver device rectangles.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 10, 10);
    SetViewportExt(dc, 33, 17);
    SelectObject(dc, brush);
    Rectangle(dc, 60, 110, 90, 130);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(wide);
    DeleteObject(inside);
    DeleteObject(brush);
}

void fills_in_a_clip_with_holes(HDC dc) {
    stripes(dc);
    const HRGN outer = CreateRectRgn(10, 10, 300, 220);
    const HRGN hole = CreateRectRgn(60, 40, 140, 120);
    const HRGN round = CreateEllipticRgn(150, 30, 290, 200);
    CombineRgn(outer, outer, hole, RGN_DIFF);
    CombineRgn(outer, outer, round, RGN_DIFF);
    SelectClipRgn(dc, outer);
    const HBRUSH brush = CreateSolidBrush(RGB(90, 90, 90));
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, brush);
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 100, kWidth, 60, PATINVERT);
    PatBlt(dc, 100, 0, 40, kHeight, DSTINVERT);
    SelectObject(dc, old);
    SelectClipRgn(dc, 0);
    FillRgn(dc, round, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    FrameRgn(dc, hole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 3, 2);
    InvertRgn(dc, round);
    PaintRgn(dc, hole);
    DeleteObject(brush);
    DeleteObject(outer);
    DeleteObject(hole);
    DeleteObject(round);
}

void pixels_set_and_read_back(HDC dc) {
    stripes(dc);
    for (int16_t y = 5; y < 120; y += 7) {
        for (int16_t x = 3; x < 300; x += 11) SetPixel(dc, x, y, RGB(x & 0xFF, y * 2, (x + y) & 0xFF));
    }
    // What GetPixel reads goes down again lower on the screen.
    for (int16_t y = 5; y < 120; y += 7) {
        for (int16_t x = 3; x < 300; x += 11) SetPixel(dc, x, static_cast<int16_t>(y + 120), GetPixel(dc, x, y));
    }
}

void text_in_every_mode(HDC dc) {
    stripes(dc);
    const char line[] = "Ixo Benchmarks f\xFCr Windows 1.00";
    SetTextColor(dc, RGB(250, 250, 250));
    SetBkColor(dc, RGB(20, 20, 120));
    TextOut(dc, 4, 4, line, sizeof line - 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, -7, 26, line, sizeof line - 1);  // off the screen's left edge
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOut(dc, kWidth / 2, 64, line, sizeof line - 1);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, OPAQUE);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    RECT box{10, 80, 310, 150};
    const char tabs[] = "&Datei\tBearbeiten\n&&Optionen\tHilfe && Info\nTab\tstops\tthree";
    DrawText(dc, tabs, -1, &box, DT_EXPANDTABS);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    // Clipped by a region through the middle of the letters.
    const HRGN clip = CreateRectRgn(30, 158, 200, 170);
    SelectClipRgn(dc, clip);
    TextOut(dc, 20, 152, line, sizeof line - 1);
    SelectClipRgn(dc, 0);
    SelectObject(dc, old);
    DeleteObject(clip);
}

void bitblts_in_ternary_raster_operations(HDC dc) {
    stripes(dc);
    const HBITMAP bitmap = sample_bitmap(dc, 36, 28);
    const HBRUSH brush = CreateSolidBrush(RGB(0xA5, 0x5A, 0xF0));
    const HGDIOBJ old = SelectObject(dc, brush);
    const DWORD rops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY,
                          NOTSRCERASE, MERGEPAINT, kMergeCopy, kPatPaint, kPsdpxax};
    with_bitmap(dc, bitmap, [&](HDC memory) {
        for (int i = 0; i < static_cast<int>(std::size(rops)); ++i) {
            const int16_t x = static_cast<int16_t>(i % 6 * 52 + 4), y = static_cast<int16_t>(i / 6 * 60 + 10);
            BitBlt(dc, x, y, 36, 28, memory, 0, 0, rops[i]);
            BitBlt(dc, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 30), 30, 20, memory, 3, 4, rops[i]);
        }
    });
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
}

void drawing_on_bitmaps_and_back(HDC dc) {
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 90);
    with_bitmap(dc, bitmap, [&](HDC memory) {
        PatBlt(memory, 0, 0, 120, 90, WHITENESS);
        stripes(memory);
        SetROP2(memory, R2_XORPEN);
        Ellipse(memory, 5, 5, 110, 80);
        SetROP2(memory, R2_COPYPEN);
        Rectangle(memory, 30, 20, 90, 60);
        TextOut(memory, 2, 60, "Bitmap", 6);
        BitBlt(dc, 10, 10, 120, 90, memory, 0, 0, SRCCOPY);
        // The screen into the bitmap, and the bitmap back elsewhere.
        BitBlt(memory, 0, 0, 60, 45, dc, 50, 30, SRCCOPY);
        BitBlt(dc, 170, 120, 120, 90, memory, 0, 0, SRCINVERT);
    });
    DeleteObject(bitmap);
}

void monochrome_conversions(HDC dc) {
    stripes(dc);
    // A checkerboard of 16 x 16, as the tracking outlines are drawn with.
    uint8_t bits[32];
    for (int y = 0; y < 16; ++y) bits[2 * y] = bits[2 * y + 1] = y % 2 ? 0x55 : 0xAA;
    const HBITMAP mono = CreateBitmap(16, 16, 1, 1, bits);
    with_bitmap(dc, mono, [&](HDC memory) {
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkColor(dc, RGB(0, 0, 255));
        BitBlt(dc, 10, 10, 16, 16, memory, 0, 0, SRCCOPY);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        for (int16_t x = 40; x < 200; x += 16) BitBlt(dc, x, 40, 16, 16, memory, 0, 0, SRCINVERT);
    });
    // Colour into monochrome: white where the screen has its background colour.
    const HBITMAP target = CreateBitmap(60, 40, 1, 1, nullptr);
    with_bitmap(dc, target, [&](HDC memory) {
        SetBkColor(dc, RGB(40, 160, 60));
        BitBlt(memory, 0, 0, 60, 40, dc, 10, 80, SRCCOPY);
        SetTextColor(dc, RGB(250, 0, 250));
        SetBkColor(dc, RGB(0, 250, 250));
        BitBlt(dc, 200, 150, 60, 40, memory, 0, 0, SRCCOPY);
    });
    DeleteObject(mono);
    DeleteObject(target);
}

void overlapping_copies_and_scrolls(HDC dc) {
    stripes(dc);
    const HBITMAP bitmap = sample_bitmap(dc, 100, 80);
    with_bitmap(dc, bitmap, [&](HDC memory) { BitBlt(dc, 20, 20, 100, 80, memory, 0, 0, SRCCOPY); });
    // Onto itself, through a clip of several rectangles.
    const HRGN clip = CreateRectRgn(0, 0, 200, 200);
    const HRGN bar = CreateRectRgn(40, 60, 180, 70);
    CombineRgn(clip, clip, bar, RGN_DIFF);
    SelectClipRgn(dc, clip);
    BitBlt(dc, 35, 30, 100, 80, dc, 20, 20, SRCCOPY);
    SelectClipRgn(dc, 0);
    const RECT scroll{1, 1, 300, 230};
    RECT update{};
    for (int i = 0; i < 5; ++i) ScrollDC(dc, 3, 2, &scroll, &scroll, 0, &update);
    ScrollDC(dc, -20, -9, &scroll, &scroll, 0, &update);
    DeleteObject(clip);
    DeleteObject(bar);
    DeleteObject(bitmap);
}

void dibs_to_the_device(HDC dc) {
    stripes(dc);
    const int depths[] = {1, 4, 8, 24};
    for (int i = 0; i < 4; ++i) {
        const TestDib dib = sample_dib(depths[i], 60, 45);
        const int16_t x = static_cast<int16_t>(i * 75 + 5);
        SetDIBitsToDevice(dc, x, 10, 60, 45, 0, 0, 0, 45, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
        // A part, partly off the screen's bottom.
        SetDIBitsToDevice(dc, x, 210, 50, 40, 5, 0, 0, 45, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
        const HBITMAP bitmap =
            CreateDIBitmap(dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
        with_bitmap(dc, bitmap, [&](HDC memory) { BitBlt(dc, x, 80, 60, 45, memory, 0, 0, SRCCOPY); });
        DeleteObject(bitmap);
    }
}

void ellipses_that_read_the_screen(HDC dc) {
    stripes(dc);
    const HBRUSH brush = CreateSolidBrush(RGB(30, 200, 90));
    const HGDIOBJ old = SelectObject(dc, brush);
    const int16_t rops[] = {R2_XORPEN, R2_NOT, R2_MASKPEN, R2_MERGEPEN};
    for (int i = 0; i < 4; ++i) {
        SetROP2(dc, rops[i]);
        const int16_t x = static_cast<int16_t>(i * 75 + 5);
        Ellipse(dc, x, 10, static_cast<int16_t>(x + 70), 120);
        Ellipse(dc, x, 130, static_cast<int16_t>(x + 30), 150);
        Ellipse(dc, static_cast<int16_t>(x + 10), 160, static_cast<int16_t>(x + 13), 236);
    }
    SelectObject(dc, old);
    DeleteObject(brush);
}

void saved_and_moved_screen_pixels(HDC dc) {
    stripes(dc);
    const HBITMAP bitmap = sample_bitmap(dc, 100, 80);
    with_bitmap(dc, bitmap, [&](HDC memory) { BitBlt(dc, 10, 10, 100, 80, memory, 0, 0, SRCCOPY); });
    DeleteObject(bitmap);
    // USER's saved bits: read, then put back in part at another place.
    const gdi::Rect saved{10, 10, 110, 90};
    std::vector<uint32_t> pixels(static_cast<std::size_t>(saved.width()) * saved.height());
    EXPECT_TRUE(gdi::read_screen_pixels(saved, pixels.data(), saved.width()));
    gdi::Region back(gdi::Rect{20, 20, 100, 80});
    back.subtract(gdi::Region(gdi::Rect{40, 40, 60, 60}));
    const gdi::Rect moved = saved.translated(180, 130);
    back.offset(180, 130);
    gdi::write_screen_pixels(back, pixels.data(), moved);
    // A window moved with its contents: two rectangles, one over the other's source.
    gdi::Region destination(gdi::Rect{30, 100, 130, 140});
    destination.unite(gdi::Region(gdi::Rect{5, 140, 90, 200}));
    gdi::copy_screen_pixels(destination, {20, 70});
}

// Device coordinates past the protocol's 16 bits: a mapping that scales by
// 20 puts shapes far off the screen that still cross it.
void far_coordinates_cut_to_the_screen(HDC dc) {
    stripes(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 20, 20);
    SetViewportOrg(dc, 160, 120);
    const HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    const HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, -3000, -3000, 3000, 2);     // edges at -60000 and 60000
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Ellipse(dc, -2500, -1, 2500, 2800);       // 100000 pixels wide
    const RECT far{-3000, 3, 3000, 4};
    FillRect(dc, &far, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOut(dc, -2000, -4, "far to the left", 15);  // nothing of it on the screen
    TextOut(dc, -9, -3, "across the middle", 17);
    SelectObject(dc, old);
    DeleteObject(brush);
}

const NamedDrawing kSamePixels[] = {
    {"far_coordinates_cut_to_the_screen", far_coordinates_cut_to_the_screen},
    {"rectangles_in_every_rop2", rectangles_in_every_rop2},
    {"fills_in_a_clip_with_holes", fills_in_a_clip_with_holes},
    {"pixels_set_and_read_back", pixels_set_and_read_back},
    {"text_in_every_mode", text_in_every_mode},
    {"bitblts_in_ternary_raster_operations", bitblts_in_ternary_raster_operations},
    {"drawing_on_bitmaps_and_back", drawing_on_bitmaps_and_back},
    {"monochrome_conversions", monochrome_conversions},
    {"overlapping_copies_and_scrolls", overlapping_copies_and_scrolls},
    {"dibs_to_the_device", dibs_to_the_device},
    {"ellipses_that_read_the_screen", ellipses_that_read_the_screen},
    {"saved_and_moved_screen_pixels", saved_and_moved_screen_pixels},
};

using SamePixels = DriverPair;

TEST_F(SamePixels, TheX11DriverDrawsWhatTheSoftwareDriverDraws) {
    for (const auto& c : kSamePixels) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_pixels(c.draw, c.name));
    }
}

}  // namespace
}  // namespace x11drv_test
