// The X11 driver's text: each font face of GDI's cache becomes a Render
// glyph set of one-bit (A1) glyphs, uploaded once from the face's own glyph
// runs, so the server draws our glyphs, not fonts of its own. A line is its
// cell filled with the background (opaque mode), one request compositing
// its glyphs with the text colour over the cell, and its underlines. The
// glyphs go on one by one (no mask format): measured on Xvfb, that is the
// server's fastest way, ahead of an A1 or A8 mask built first.
#include "platform/x11drv/x11_output.h"

#include <unordered_map>
#include <vector>

namespace x11drv {
namespace {

// Glyph images are rows padded to 32 bits, in the server's bit and byte order.
class GlyphImages {
public:
    explicit GlyphImages(Display* display)
        : m_lsb_bits(BitmapBitOrder(display) == LSBFirst), m_lsb_bytes(ImageByteOrder(display) == LSBFirst) {}

    static int row_bytes(int width) { return (width + 31) / 32 * 4; }

    // Sets the bit of column x in a row.
    void set(char* row, int x) const {
        const int bit = m_lsb_bits ? x % 32 : 31 - x % 32;  // within the 32-bit unit, 0 least significant
        const int byte = x / 32 * 4 + (m_lsb_bytes ? bit / 8 : 3 - bit / 8);
        row[byte] = static_cast<char>(static_cast<unsigned char>(row[byte]) | (1u << (bit % 8)));
    }

private:
    bool m_lsb_bits;
    bool m_lsb_bytes;
};

// Every face's glyph set, made on its first line.
std::unordered_map<const gdi::FontFace*, GlyphSet>& glyph_sets() {
    static auto* sets = new std::unordered_map<const gdi::FontFace*, GlyphSet>();  // lives until exit
    return *sets;
}

// Glyph ids are the Windows-1252 bytes; a glyph is its cell (advance x
// height) with its origin at the top-left, so a line's origin is its
// cell's top-left.
GlyphSet glyph_set(const gdi::FontFace& face) {
    auto& sets = glyph_sets();
    Device& d = device();
    if (const auto it = sets.find(&face); it != sets.end()) return it->second;
    Display* display = d.sending();
    const GlyphSet set = XRenderCreateGlyphSet(display, d.a1());
    const GlyphImages images(display);
    const int height = face.height();
    std::vector<Glyph> ids;
    std::vector<XGlyphInfo> infos;
    std::vector<char> bits;
    for (int byte = 0; byte < 256; ++byte) {
        const gdi::Glyph& glyph = face.glyph(static_cast<uint8_t>(byte));
        // An empty image still needs a width: one blank column.
        const int width = std::max(glyph.advance, 1);
        const int stride = GlyphImages::row_bytes(width);
        const std::size_t start = bits.size();
        bits.resize(start + static_cast<std::size_t>(stride) * height, 0);
        for (const gdi::GlyphRun& run : glyph.runs) {
            char* row = bits.data() + start + static_cast<std::size_t>(run.y) * stride;
            for (int x = run.x0; x < run.x1; ++x) images.set(row, x);
        }
        ids.push_back(static_cast<Glyph>(byte));
        infos.push_back(XGlyphInfo{static_cast<unsigned short>(width), static_cast<unsigned short>(height), 0, 0,
                                   static_cast<short>(glyph.advance), 0});
    }
    XRenderAddGlyphs(display, set, ids.data(), infos.data(), static_cast<int>(ids.size()), bits.data(),
                     static_cast<int>(bits.size()));
    sets[&face] = set;
    return set;
}

}  // namespace

void release_glyph_sets() {
    for (const auto& [face, set] : glyph_sets()) XRenderFreeGlyphSet(device().sending(), set);
    glyph_sets().clear();
}

void text_line(const gdi::DrawTarget& t, const gdi::FontFace& face, const gdi::Rect& cell, const gdi::TextLine& line,
               const gdi::TextColours& colours) {
    if (t.clip.is_empty() || t.clip.bounds().intersected(cell).is_empty()) return;
    if (colours.opaque) fill_rect(t, cell, colours.background);
    Device& d = device();
    // The glyphs in runs between tabs and past the clip's sides (so that
    // the positions sent fit the protocol's 16 bits): a run starts where its
    // first glyph is, each glyph moves the pen by its advance.
    std::vector<XGlyphElt8> runs;
    const GlyphSet set = glyph_set(face);
    const gdi::Rect bounds = t.clip.bounds();
    int pen = 0;
    gdi::walk_text_line(face, line, [&](std::size_t i, int x, int advance) {
        if (!gdi::draws_glyph(line, i)) return;
        if (cell.left + x >= bounds.right || cell.left + x + advance <= bounds.left) return;
        if (runs.empty() || x != pen) {
            runs.push_back(XGlyphElt8{set, line.text.data() + i, 0, x - pen, 0});
            if (runs.size() == 1) runs.back().xOff = cell.left + x;
        }
        ++runs.back().nchars;
        pen = x + advance;
    });
    if (!runs.empty()) {
        runs.front().yOff = cell.top;
        const Picture source = d.solid(colours.text.pixel);
        const Picture target = d.destination_picture(t.surface, t.clip);
        XRenderCompositeText8(d.sending(), PictOpOver, source, target, nullptr, 0, 0, runs.front().xOff,
                              runs.front().yOff, runs.data(), static_cast<int>(runs.size()));
    }
    const int underline_y = cell.top + gdi::underline_row(face);
    gdi::walk_text_line(face, line, [&](std::size_t i, int x, int advance) {
        if (gdi::is_underlined(line, i)) {
            fill_rect(t, {cell.left + x, underline_y, cell.left + x + advance, underline_y + 1}, colours.text);
        }
    });
}

}  // namespace x11drv
