// Writes the test bitmap VISTRUM.DIB: a 100 x 80 picture, 8 bits per pixel
// with a 256-entry colour table, in a "BM" file. The picture is drawn from
// code, so every build writes the same bytes (the program checks their sum).
//
//   vistrum_mkdib <output file>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr int kRowBytes = (kWidth * 8 + 31) / 32 * 4;
constexpr int kColours = 256;

// Colour table: a 6 x 6 x 6 cube in entries 0..215, then 40 greys.
struct Rgb {
    uint8_t r, g, b;
};

Rgb palette_entry(int i) {
    if (i < 216) return {uint8_t(i / 36 * 51), uint8_t(i / 6 % 6 * 51), uint8_t(i % 6 * 51)};
    const uint8_t grey = uint8_t((i - 216) * 255 / 39);
    return {grey, grey, grey};
}

constexpr uint8_t cube(int r, int g, int b) { return uint8_t(r * 36 + g * 6 + b); }

// The letters "Ixo", 5 x 7 each, drawn at three times their size.
constexpr const char* kGlyphs[3][7] = {
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"},
    {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."},
};

class Picture {
public:
    Picture() : m_pixels(size_t(kWidth) * kHeight, 0) {}
    void set(int x, int y, uint8_t colour) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) m_pixels[size_t(y) * kWidth + x] = colour;
    }
    uint8_t at(int x, int y) const { return m_pixels[size_t(y) * kWidth + x]; }

private:
    std::vector<uint8_t> m_pixels;  // top row first
};

Picture draw() {
    Picture p;
    // A sky-to-sea gradient over the whole picture.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) p.set(x, y, cube(0, (y * 5) / kHeight, 5 - (x * 3) / kWidth));
    // A yellow sun, a red square and a green triangle.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int dx = x - 78, dy = y - 18;
            if (dx * dx + dy * dy <= 13 * 13) p.set(x, y, cube(5, 5, 0));
            if (x >= 6 && x < 30 && y >= 48 && y < 74) p.set(x, y, cube(5, 0, 0));
            if (y >= 44 && y < 76 && x >= 60 - (y - 44) / 2 && x <= 60 + (y - 44) / 2) p.set(x, y, cube(0, 4, 0));
        }
    // "Ixo" in white with a black shadow, top left.
    for (int shadow = 1; shadow >= 0; --shadow)
        for (int letter = 0; letter < 3; ++letter)
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col) {
                    if (kGlyphs[letter][row][col] != '#') continue;
                    for (int sy = 0; sy < 3; ++sy)
                        for (int sx = 0; sx < 3; ++sx)
                            p.set(4 + letter * 18 + col * 3 + sx + shadow, 6 + row * 3 + sy + shadow,
                                  shadow ? uint8_t(216) : uint8_t(255));
                }
    // A grey frame.
    for (int x = 0; x < kWidth; ++x) {
        p.set(x, 0, 235);
        p.set(x, kHeight - 1, 235);
    }
    for (int y = 0; y < kHeight; ++y) {
        p.set(0, y, 235);
        p.set(kWidth - 1, y, 235);
    }
    return p;
}

void put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string encode(const Picture& p) {
    const uint32_t header_bytes = 14 + 40 + kColours * 4;
    const uint32_t image_bytes = uint32_t(kRowBytes) * kHeight;
    std::string out;
    out += "BM";
    put32(out, header_bytes + image_bytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, header_bytes);
    put32(out, 40);
    put32(out, kWidth);
    put32(out, kHeight);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // uncompressed
    put32(out, image_bytes);
    put32(out, 3780);  // 96 dots per inch
    put32(out, 3780);
    put32(out, kColours);
    put32(out, 0);
    for (int i = 0; i < kColours; ++i) {
        const Rgb c = palette_entry(i);
        out += char(c.b);
        out += char(c.g);
        out += char(c.r);
        out += char(0);
    }
    for (int y = kHeight - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < kWidth; ++x) out += char(p.at(x, y));
        out.append(size_t(kRowBytes - kWidth), '\0');
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vistrum_mkdib <output file>\n");
        return 2;
    }
    const std::string bytes = encode(draw());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "vistrum_mkdib: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
