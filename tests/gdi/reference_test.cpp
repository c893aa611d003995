// The fast paths draw exactly what the reference rasterizer draws, on seeded
// random shapes, regions, text, bitmap copies, stretches and scrolls, pens,
// brushes, raster operations and clip regions, on surfaces whose rows start
// at different alignments.
#include <random>
#include <vector>

#include "platform/gdi/target.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

enum class Kind { Lines, Rectangles, Ellipses, Regions, Fills, Text, Blits };

struct KindName {
    Kind kind;
    const char* name;
};

// The test loops over this table, so a kind added to the enum is drawn only once it has a row
// here; the name ends up in the failure message.
constexpr KindName kKinds[] = {
    {Kind::Lines, "lines"},          {Kind::Rectangles, "rectangles"}, {Kind::Ellipses, "ellipses"},
    {Kind::Regions, "regions"},      {Kind::Fills, "fills"},           {Kind::Text, "text"},
    {Kind::Blits, "blits"},
};

// Ternary operations for the copies: the ones with loops of their own, ones
// that read the pattern, and a few without names.
constexpr DWORD kRop3s[] = {SRCCOPY,    NOTSRCCOPY, SRCAND,     SRCPAINT,   SRCINVERT,  MERGEPAINT,
                            SRCERASE,   NOTSRCERASE, 0x00B8074AUL, 0x00E20746UL, 0x001D0000UL, 0x00960000UL};

constexpr int16_t kStockFonts[] = {SYSTEM_FONT, SYSTEM_FIXED_FONT, ANSI_VAR_FONT};

// draw_text indexes this table with `% 6` and the font table above with `% 3`, so those divisors
// have to change along with the number of entries.
constexpr WORD kTextFormats[] = {
    DT_LEFT,  DT_CENTER | DT_WORDBREAK, DT_RIGHT | DT_EXPANDTABS, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
    DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP, DT_NOPREFIX | DT_WORDBREAK | DT_EXTERNALLEADING,
};

class FastEqualsReference : public Screen {
protected:
    // draw() switches the reference mode through a global setter, so the mode found here is kept
    // and put back in TearDown, which runs even when an ASSERT has ended the test early.
    void SetUp() override {
        Screen::SetUp();
        m_mode_before = gdi::reference_mode();  // VISTRUM_GDI_REFERENCE may have set it
    }
    void TearDown() override {
        gdi::set_reference_mode(m_mode_before);
        Screen::TearDown();
    }
    bool m_mode_before = false;

    // A bitmap of random pixels in a memory DC (deleted by the caller).
    struct MemoryBitmap {
        HDC dc;
        HBITMAP bitmap;
        // The bitmap the DC held before; release() selects it back so that `bitmap` is free to be
        // deleted.
        HGDIOBJ old;
    };
    MemoryBitmap random_bitmap(std::mt19937& rng, bool monochrome) {
        std::uniform_int_distribution<int> size(1, 24), byte(0, 255);
        const int16_t w = static_cast<int16_t>(size(rng)), h = static_cast<int16_t>(size(rng));
        // Monochrome rows are padded to 16-bit words: a width of 17 gives (32 / 16) * 2 = 4 bytes.
        // At 32 bits a pixel a row is w * 4 bytes and needs no padding.
        const int row_bytes = monochrome ? ((w + 15) / 16) * 2 : w * 4;
        std::vector<uint8_t> bits(static_cast<std::size_t>(row_bytes * h));
        for (uint8_t& b : bits) b = static_cast<uint8_t>(byte(rng));
        const HBITMAP bitmap = CreateBitmap(w, h, 1, monochrome ? 1 : 32, bits.data());
        const HDC dc = CreateCompatibleDC(m_dc);
        return {dc, bitmap, SelectObject(dc, bitmap)};
    }
    // The order matters: the bitmap must be out of the DC before it is deleted, because GDI does
    // not delete a bitmap that is still selected.
    void release(const MemoryBitmap& m) {
        SelectObject(m.dc, m.old);
        DeleteDC(m.dc);
        DeleteObject(m.bitmap);
    }

    void draw_text(HDC dc, std::mt19937& rng, int16_t a, int16_t b, int16_t c, int16_t d) {
        std::uniform_int_distribution<int> pick(0, 1000), byte(0x20, 0xFF), length(0, 14);
        SelectObject(dc, GetStockObject(kStockFonts[pick(rng) % 3]));
        SetBkMode(dc, static_cast<int16_t>(pick(rng) % 2 ? OPAQUE : TRANSPARENT));
        // The factors spread 0..1000 over the colour range without leaving 24 bits: 1000 * 16411 =
        // 16411000, below 0xFFFFFF = 16777215.
        SetTextColor(dc, static_cast<COLORREF>(pick(rng) * 16411));
        SetBkColor(dc, static_cast<COLORREF>(pick(rng) * 9973));
        // Printable bytes, with tabs and mnemonic marks mixed in.
        char text[16];
        // At most 14 characters, so they fit in `text`. No terminator is written, which is why
        // both calls below are given the length; 0 tests the empty string.
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            // Of the 1001 possible rolls 80 give a tab and 80 an ampersand, so expansion and
            // prefix handling come up often under the formats that use them.
            const int roll = pick(rng);
            text[k] = static_cast<char>(roll < 80 ? '\t' : roll < 160 ? '&' : byte(rng));
        }
        TextOut(dc, a, b, text, static_cast<int16_t>(n));
        // The corners are random and may come in either order, so they are sorted into a proper
        // box for DrawText.
        RECT box{std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)};
        DrawText(dc, text, static_cast<int16_t>(n), &box, kTextFormats[pick(rng) % 6]);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }

    void draw_blits(HDC dc, std::mt19937& rng, int16_t a, int16_t b, int16_t c, int16_t d) {
        std::uniform_int_distribution<int> pick(0, 1000), shift(-6, 6);
        // BLACKONWHITE is 1, so this selects one of the three stretch modes 1, 2 and 3.
        SetStretchBltMode(dc, static_cast<int16_t>(BLACKONWHITE + pick(rng) % 3));
        SetTextColor(dc, static_cast<COLORREF>(pick(rng) * 16411));
        // About one source in four is monochrome. Its pixels take the destination DC's text and
        // background colours when copied, so the text colour set above affects the result.
        const MemoryBitmap m = random_bitmap(rng, pick(rng) % 4 == 0);
        BITMAP info{};
        GetObject(m.bitmap, sizeof(info), &info);
        const DWORD rop = kRop3s[pick(rng) % 12];
        // Offsets from -6 to 6 let the source rectangle begin before the bitmap's edge or run past
        // its end, so copies also have to deal with pixels the source does not have.
        const auto source_x = static_cast<int16_t>(shift(rng)), source_y = static_cast<int16_t>(shift(rng));
        BitBlt(dc, a, b, info.bmWidth, info.bmHeight, m.dc, source_x, source_y, rop);
        // Either sign on either side: mirrored, shrunk and stretched copies.
        const auto sw = static_cast<int16_t>(pick(rng) % 2 ? info.bmWidth : -info.bmWidth);
        const auto sh = static_cast<int16_t>(pick(rng) % 2 ? info.bmHeight : -info.bmHeight);
        StretchBlt(dc, a, b, static_cast<int16_t>(c - a), static_cast<int16_t>(d - b), m.dc, source_x, source_y, sw,
                   sh, kRop3s[pick(rng) % 12]);
        release(m);
        // The screen onto itself, overlapping, and scrolled within a clip.
        BitBlt(dc, c, d, static_cast<int16_t>(shift(rng) * 3), 9, dc, a, b, pick(rng) % 2 ? SRCCOPY : SRCINVERT);
        // The clip is cut by two columns on the left and three rows at the bottom. With c at or
        // left of a + 2, or d - 3 at or above b, it is empty or inverted, and both modes must
        // agree on that as well.
        const RECT scroll{a, b, c, d}, clip{static_cast<int16_t>(a + 2), b, c, static_cast<int16_t>(d - 3)};
        RECT update;
        ScrollDC(dc, static_cast<int16_t>(shift(rng)), static_cast<int16_t>(shift(rng)), &scroll,
                 pick(rng) % 2 ? &clip : nullptr, 0, &update);
    }

    // Draws 60 random primitives of one kind with a seeded generator into a
    // fresh white screen, through a DC clipped to `visible`.
    Image draw(bool reference, uint32_t seed, Kind kind, const gdi::Region& visible) {
        gdi::set_reference_mode(reference);
        fill_white();
        const HDC dc = make_dc({3, -2}, &visible);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(-20, m_width + 20), width(0, 6), rop(R2_BLACK, R2_WHITE),
            colour(0, 0xFFFFFF), style(0, 9);
        for (int i = 0; i < 60; ++i) {
            SetROP2(dc, static_cast<int16_t>(i % 3 == 0 ? R2_COPYPEN : rop(rng)));
            const int s = style(rng);
            const HPEN pen = CreatePen(s == 0 ? PS_NULL : s == 1 ? PS_INSIDEFRAME : PS_SOLID,
                                       static_cast<int16_t>(width(rng)), static_cast<COLORREF>(colour(rng)));
            const HBRUSH brush = s == 2 ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                        : CreateSolidBrush(static_cast<COLORREF>(colour(rng)));
            const HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
            const auto a = static_cast<int16_t>(coord(rng)), b = static_cast<int16_t>(coord(rng));
            auto c = static_cast<int16_t>(coord(rng)), d = static_cast<int16_t>(coord(rng));
            // Every fourth shape very flat or very thin, where ellipses lean on their middle lines.
            if (i % 8 == 1) d = static_cast<int16_t>(b + width(rng) - 3);
            if (i % 8 == 5) c = static_cast<int16_t>(a + width(rng) - 3);
            switch (kind) {
            case Kind::Lines:
                MoveTo(dc, a, b);
                LineTo(dc, c, d);
                break;
            case Kind::Rectangles: Rectangle(dc, a, b, c, d); break;
            case Kind::Ellipses: Ellipse(dc, a, b, c, d); break;
            case Kind::Regions: {
                // An ellipse joined with a rectangle, through every region painter.
                const HRGN region = CreateEllipticRgn(a, b, c, d);
                const HRGN box = CreateRectRgn(c, b, static_cast<int16_t>(c + 12), static_cast<int16_t>(d + 3));
                CombineRgn(region, region, box, i % 2 ? RGN_XOR : RGN_OR);
                FillRgn(dc, region, brush);
                PaintRgn(dc, box);
                FrameRgn(dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), static_cast<int16_t>(width(rng)),
                         static_cast<int16_t>(width(rng)));
                if (i % 5 == 0) InvertRgn(dc, region);
                DeleteObject(region);
                DeleteObject(box);
                break;
            }
            case Kind::Fills: {
                const RECT r{a, b, c, d};
                FillRect(dc, &r, brush);
                // A column of each width from 1 to 8: the narrow fills' stores and the first width past them.
                const RECT column{a, b, static_cast<int16_t>(a + 1 + i % 8), d};
                FillRect(dc, &column, brush);
                PatBlt(dc, c, d, static_cast<int16_t>(a - c), static_cast<int16_t>(b - d), PATINVERT);
                break;
            }
            case Kind::Text: draw_text(dc, rng, a, b, c, d); break;
            case Kind::Blits: draw_blits(dc, rng, a, b, c, d); break;
            }
            SelectObject(dc, old_pen);
            SelectObject(dc, old_brush);
            DeleteObject(pen);
            DeleteObject(brush);  // refused for the stock null brush, which is right
        }
        return capture();
    }
};

TEST_F(FastEqualsReference, OnRandomDrawingClipRegionsAndRowAlignments) {
    struct Placement {
        // Row y starts at pixel first + y * stride. Each stride below is larger than its width,
        // which leaves spare pixels between one row and the next.
        int first;   // pixels from the buffer's start to the surface's
        int stride;  // pixels a row
        int width;
        const char* what;
    };
    const Placement placements[] = {
        {0, kWidth + 16, kWidth, "rows on one alignment"},
        {3, kWidth + 13, kWidth, "rows starting at every alignment in turn"},
        // Masks and runs of several words a row.
        {5, 3 * kWidth + 7, 3 * kWidth, "a wide surface"},
    };
    for (const Placement& placement : placements) {
        place_surface(placement.first, placement.stride, placement.width);
        const gdi::Region whole(gdi::Rect{0, 0, placement.width, kHeight});
        // Two cuts give rows with several visible spans: row 12 keeps columns 0..9, 30..39 and
        // those from 45 on, so one shape may have to be drawn in pieces.
        const gdi::Region holed = whole.subtracted(gdi::Region(gdi::Rect{10, 10, 30, 25}))
                                      .subtracted(gdi::Region(gdi::Rect{40, 0, 45, 48}));
        const gdi::Region small(gdi::Rect{5, 5, 20, 40});
        for (const KindName& kind : kKinds) {
            for (uint32_t seed = 1; seed <= 8; ++seed) {
                for (const gdi::Region* clip : {&whole, &holed, &small}) {
                    // Both calls start from a white screen, so their order does not matter.
                    const Image fast = draw(false, seed, kind.kind, *clip);
                    const Image reference = draw(true, seed, kind.kind, *clip);
                    ASSERT_TRUE(images_equal(fast, reference,
                                             std::string("fast vs reference ") + kind.name + " seed " +
                                                 std::to_string(seed) + ", " + placement.what));
                }
            }
        }
    }
}

}  // namespace
}  // namespace gdi_test
