// Fuzz target: the GDI blit and DIB calls with fuzzed coordinates, sizes,
// raster operations and mapping modes. The input is a little program: a
// byte picks the size of a memory bitmap, then each further byte picks an
// operation from kOperations, which reads its arguments from the bytes
// after it. The calls work on the window's DC, a colour memory DC and a
// monochrome memory DC; everything made is deleted at the end of the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "fuzz/fuzzed_dib.h"
#include "fuzz/input_reader.h"

namespace {

using fuzz::InputReader;
using fuzz::kFuzzSizes;

constexpr int kMaxOperations = 64;

// What one input works on and what it made.
struct Canvas {
    HWND hwnd = 0;
    HDC window = 0;
    HDC colour = 0;  // a memory DC with a colour bitmap
    HDC mono = 0;    // a memory DC with a monochrome bitmap
    HRGN update = 0;
    std::vector<HGDIOBJ> made;  // bitmaps, regions and palettes, deleted last

    // A DC to draw on or read from: one of the three, none, or any handle.
    HDC dc(InputReader& in) const {
        switch (in.byte() % 6) {
        case 0: case 1: return window;
        case 2: return colour;
        case 3: return mono;
        case 4: return 0;
        default: return in.word();
        }
    }
};

constexpr int16_t kMapModes[] = {MM_TEXT, MM_ISOTROPIC, MM_ANISOTROPIC, MM_LOMETRIC, MM_TWIPS, 0, 9, -1};
constexpr int16_t kStretchModes[] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, 0, 4};
constexpr DWORD kRops[] = {SRCCOPY,   SRCPAINT,  SRCAND,    SRCINVERT,  SRCERASE,  NOTSRCCOPY,
                           NOTSRCERASE, MERGEPAINT, PATCOPY, PATINVERT,  DSTINVERT, BLACKNESS,
                           WHITENESS, 0x00B8074A, 0x00E20746, 0x00000000};

// A coordinate: mostly near the canvas, sometimes anywhere in 16 bits.
int16_t coordinate(InputReader& in) {
    const int16_t raw = in.int16();
    return (raw & 0x4000) ? raw : static_cast<int16_t>(raw % 1024);
}

DWORD rop(InputReader& in) { return (in.byte() & 0x80) ? in.dword() : in.pick(kRops); }

RECT rect(InputReader& in) {
    RECT r;
    r.left = coordinate(in);
    r.top = coordinate(in);
    r.right = coordinate(in);
    r.bottom = coordinate(in);
    return r;
}

void set_map_mode(Canvas& c, InputReader& in) { SetMapMode(c.dc(in), in.pick(kMapModes)); }

void set_window_org(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    SetWindowOrg(dc, coordinate(in), coordinate(in));
}
void set_window_ext(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const int16_t x = in.int16();
    SetWindowExt(dc, x, in.int16());
}
void set_viewport_org(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const int16_t x = coordinate(in);
    SetViewportOrg(dc, x, coordinate(in));
}
void set_viewport_ext(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const int16_t x = in.int16();
    SetViewportExt(dc, x, in.int16());
}

void bit_blt(Canvas& c, InputReader& in) {
    const HDC dst = c.dc(in), src = c.dc(in);
    const RECT r = rect(in);
    const int16_t xs = coordinate(in), ys = coordinate(in);
    BitBlt(dst, r.left, r.top, r.right, r.bottom, src, xs, ys, rop(in));
}

// The extents may be negative: the picture is mirrored.
void stretch_blt(Canvas& c, InputReader& in) {
    const HDC dst = c.dc(in), src = c.dc(in);
    const RECT d = rect(in), s = rect(in);
    StretchBlt(dst, d.left, d.top, d.right, d.bottom, src, s.left, s.top, s.right, s.bottom, rop(in));
}

void pat_blt(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const RECT r = rect(in);
    PatBlt(dc, r.left, r.top, r.right, r.bottom, rop(in));
}

void scroll_dc(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const int16_t dx = coordinate(in), dy = coordinate(in);
    const uint8_t which = in.byte();
    const RECT scroll = rect(in), clip = rect(in);
    RECT update;
    ScrollDC(dc, dx, dy, (which & 1) ? &scroll : nullptr, (which & 2) ? &clip : nullptr,
             (which & 4) ? c.update : 0, (which & 8) ? &update : nullptr);
}

void set_dibits_to_device(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    fuzz::FuzzedDib dib;
    dib.read(in);
    const RECT r = rect(in);
    const int16_t xs = coordinate(in), ys = coordinate(in);
    const UINT start = (in.byte() & 1) ? in.word() : in.byte() % 4;
    const UINT scans = (in.byte() & 1) ? in.word() : static_cast<UINT>(dib.height());
    // The buffer holds the scan lines from `start` on that lie in the
    // picture, as many as were asked for.
    const long rows = start < dib.height() ? std::min<long>(scans, dib.height() - start) : 1;
    const void* bits = dib.bits(in, rows);
    if (bits == nullptr) return;
    SetDIBitsToDevice(dc, r.left, r.top, r.right, r.bottom, xs, ys, start, scans, bits, dib.info(), dib.usage());
}

// A bitmap made from a DIB, then put into the colour memory DC.
void create_dibitmap(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    fuzz::FuzzedDib dib;
    dib.read(in);
    const bool init = in.byte() & 1;
    const void* bits = init ? dib.bits(in, -1) : nullptr;
    if (init && bits == nullptr) return;
    const HBITMAP bitmap = CreateDIBitmap(dc, dib.header(), init ? CBM_INIT : 0, bits, dib.info(), dib.usage());
    if (bitmap == 0) return;
    c.made.push_back(bitmap);
    SelectObject(c.colour, bitmap);
}

void create_bitmap(Canvas& c, InputReader& in) {
    const int16_t w = in.pick(kFuzzSizes), h = in.pick(kFuzzSizes);
    const bool mono = in.byte() & 1;
    HBITMAP bitmap;
    if (in.byte() & 1) {
        bitmap = CreateCompatibleBitmap(mono ? c.mono : c.window, w, h);
    } else {
        // Rows of 16-bit words for one bit a pixel, 4 bytes a pixel otherwise.
        const std::size_t row = mono ? (static_cast<std::size_t>(w > 0 ? w : 0) + 15) / 16 * 2
                                     : static_cast<std::size_t>(w > 0 ? w : 0) * 4;
        const std::size_t size = row * static_cast<std::size_t>(h > 0 ? h : 0);
        if (size > fuzz::FuzzedDib::kMaxBitsBytes) return;
        fuzz::ExactBlock bits;
        bits.reset(size > 0 ? size : 1);
        in.fill(bits.data(), bits.size());
        bitmap = CreateBitmap(w, h, 1, mono ? 1 : 32, (in.byte() & 1) ? bits.data() : nullptr);
    }
    if (bitmap == 0) return;
    c.made.push_back(bitmap);
    SelectObject(mono ? c.mono : c.colour, bitmap);
}

void select_clip_rgn(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    if (in.byte() & 1) {
        SelectClipRgn(dc, 0);
        return;
    }
    const RECT r = rect(in);
    const HRGN region = CreateRectRgnIndirect(&r);
    if (region == 0) return;
    SelectClipRgn(dc, region);
    DeleteObject(region);  // the DC keeps a copy
}

void set_stretch_mode(Canvas& c, InputReader& in) { SetStretchBltMode(c.dc(in), in.pick(kStretchModes)); }

void select_palette(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    const WORD entries = (in.byte() & 1) ? in.word() % 1024 : in.byte();
    fuzz::ExactBlock block;
    block.reset(sizeof(WORD) * 2 + sizeof(PALETTEENTRY) * entries);
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = (in.byte() & 0x0F) ? 0x300 : in.word();
    palette->palNumEntries = entries;
    in.fill(block.data() + sizeof(WORD) * 2, sizeof(PALETTEENTRY) * entries);
    const HPALETTE hpal = CreatePalette(palette);
    if (hpal == 0) return;
    c.made.push_back(hpal);
    SelectPalette(dc, hpal, in.byte() & 1);
    RealizePalette(dc);
}

void map_points(Canvas& c, InputReader& in) {
    const HDC dc = c.dc(in);
    POINT points[4];
    for (POINT& p : points) {
        p.x = in.int16();
        p.y = in.int16();
    }
    const int16_t count = static_cast<int16_t>(in.byte() % 5);
    if (in.byte() & 1) {
        DPtoLP(dc, points, count);
    } else {
        LPtoDP(dc, points, count);
    }
}

struct Operation {
    const char* name;
    void (*run)(Canvas& c, InputReader& in);
};

constexpr Operation kOperations[] = {
    {"SetMapMode", set_map_mode},
    {"SetWindowOrg", set_window_org},
    {"SetWindowExt", set_window_ext},
    {"SetViewportOrg", set_viewport_org},
    {"SetViewportExt", set_viewport_ext},
    {"BitBlt", bit_blt},
    {"StretchBlt", stretch_blt},
    {"PatBlt", pat_blt},
    {"ScrollDC", scroll_dc},
    {"SetDIBitsToDevice", set_dibits_to_device},
    {"CreateDIBitmap", create_dibitmap},
    {"CreateBitmap", create_bitmap},
    {"SelectClipRgn", select_clip_rgn},
    {"SetStretchBltMode", set_stretch_mode},
    {"SelectPalette", select_palette},
    {"DPtoLP/LPtoDP", map_points},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Canvas c;
    c.hwnd = fuzz::drawing_window();
    const fuzz::AliveCheck alive("gdi_blit");
    InputReader in(data, size);

    c.window = GetDC(c.hwnd);
    c.colour = CreateCompatibleDC(c.window);
    c.mono = CreateCompatibleDC(0);
    c.update = CreateRectRgn(0, 0, 0, 0);
    const int16_t side = in.pick(kFuzzSizes);
    const HBITMAP canvas = CreateCompatibleBitmap(c.window, side, side);
    if (canvas != 0) {
        c.made.push_back(canvas);
        SelectObject(c.colour, canvas);
    }
    for (int n = 0; n < kMaxOperations && !in.empty(); ++n) in.pick(kOperations).run(c, in);

    // The memory DCs go first: a bitmap still selected cannot be deleted.
    DeleteDC(c.mono);
    DeleteDC(c.colour);
    ReleaseDC(c.hwnd, c.window);
    DeleteObject(c.update);
    for (HGDIOBJ object : c.made) DeleteObject(object);
    return 0;
}
