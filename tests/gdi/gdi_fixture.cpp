// The pixel-test screen and the PPM writer.
#include "tests/gdi/gdi_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace gdi_test {

// A stray write of exactly this value would go unnoticed, so keep it out of the colours tests draw
// with.
constexpr uint32_t kPadding = 0x00ABCDEF;  // never drawn by the tests

// The coordinates come from the image itself, so `inside` may describe a shape that reaches past
// the edges without any write outside `pixels`.
void Image::paint(uint32_t colour, const std::function<bool(int, int)>& inside) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inside(x, y)) at(x, y) = colour;
        }
    }
}

void Image::fill_rect(int left, int top, int right, int bottom, uint32_t colour) {
    // Right and bottom are exclusive. An empty or inverted rectangle matches no pixel.
    paint(colour, [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; });
}

RECT Image::bounds_of_not(uint32_t background) const {
    // The start values are inverted so that the first match replaces all four. One match at (3, 4)
    // gives left 3, top 4, right 4, bottom 5.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == background) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Any match makes right at least 1, so 0 means the whole image is background.
    if (right == 0) return RECT{0, 0, 0, 0};
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

int Image::count(uint32_t colour) const {
    int n = 0;
    for (uint32_t p : pixels) n += p == colour;
    return n;
}

bool write_ppm(const Image& image, const std::string& path) {
    // Binary mode matters: text mode on Windows would expand each byte of value 10 and shift the
    // pixels after it.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    // PPM wants red, green, blue in that order, three bytes a pixel; the top byte of the XRGB
    // value is dropped.
    for (uint32_t p : image.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    // Buffered output may reach the disk only here, so a failing close counts as a failed write.
    return std::fclose(f) == 0;
}

::testing::AssertionResult images_equal(const Image& actual, const Image& expected, const std::string& name) {
    // The sizes are compared as well because a 2 x 8 and a 4 x 4 image can hold equal pixel
    // vectors.
    if (actual.width == expected.width && actual.height == expected.height && actual.pixels == expected.pixels) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream why;
    if (actual.width != expected.width || actual.height != expected.height) {
        why << "size " << actual.width << "x" << actual.height << " vs " << expected.width << "x" << expected.height;
    } else {
        int differing = 0;
        for (int y = 0; y < actual.height; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                if (actual.at(x, y) == expected.at(x, y)) continue;
                if (differing++ == 0) {
                    // The hex setting sticks to the stream, so it is reset to decimal before the
                    // count of differing pixels is added.
                    why << "first difference at (" << x << ", " << y << "): actual " << std::hex
                        << actual.at(x, y) << ", expected " << expected.at(x, y) << std::dec;
                }
            }
        }
        why << "; " << differing << " pixels differ";
    }
    std::string safe = name;
    // The name becomes part of a file name: "line steep" turns into "line_steep". The cast is
    // needed because isalnum is undefined for negative char values.
    for (char& c : safe) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    // Comparisons under the same name share their files, so in a loop the last failing pass is the
    // one left on disk.
    const std::string base = ::testing::TempDir() + safe;
    if (write_ppm(actual, base + ".actual.ppm") && write_ppm(expected, base + ".expected.ppm")) {
        why << "; images written to " << base << ".actual.ppm and " << base << ".expected.ppm";
    }
    return ::testing::AssertionFailure() << name << ": " << why.str();
}

void Screen::SetUp() {
    std::string error;
    ASSERT_TRUE(gdi::init_fonts(error)) << error;
    place_surface(0, kWidth + 16);
    gdi::take_screen_dirty_rect();
    // Counted after the fonts are ready and before the test makes anything, so TearDown can expect
    // exactly this number again.
    m_objects_before = gdi::live_object_count();
    m_dc = make_dc();
}

void Screen::place_surface(int first, int stride, int width) {
    m_first = first;
    m_stride = stride;
    m_width = width;
    // By default this is 80 x 48 = 3840 pixels, with padding after the last row as well. Assigning
    // may move the buffer, so the surface pointer is handed over only afterwards.
    m_memory.assign(static_cast<std::size_t>(first + m_stride * kHeight), kPadding);
    fill_white();
    gdi::set_screen_surface(m_memory.data() + first, m_width, kHeight, m_stride);
}

void Screen::fill_white() {
    // Only the m_width pixels of a row are written, which leaves the padding between rows intact.
    for (int y = 0; y < kHeight; ++y) std::fill_n(m_memory.begin() + m_first + y * m_stride, m_width, kWhite);
}

void Screen::TearDown() {
    for (HDC dc : m_extra_dcs) EXPECT_TRUE(gdi::delete_dc(dc));
    // Cleared so that a repeated TearDown, as in tests that loop over cases, does not delete the
    // same DCs again.
    m_extra_dcs.clear();
    EXPECT_EQ(gdi::live_object_count(), m_objects_before) << "a test left GDI objects alive";
    // Nothing is drawn before the surface or past the right edge of its rows.
    for (int i = 0; i < m_first; ++i) ASSERT_EQ(m_memory[static_cast<std::size_t>(i)], kPadding) << "underrun at " << i;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = m_width; x < m_stride; ++x) {
            ASSERT_EQ(m_memory[static_cast<std::size_t>(m_first + y * m_stride + x)], kPadding)
                << "overrun at " << x << "," << y;
        }
    }
    // GDI holds a raw pointer into m_memory, which is destroyed with the fixture, so the surface
    // is detached first.
    gdi::set_screen_surface(nullptr, 0, 0, 0);
}

Image Screen::capture() const {
    // The copy leaves out the padding and does not change with later drawing.
    Image image(m_width, kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < m_width; ++x) {
            image.at(x, y) = m_memory[static_cast<std::size_t>(m_first + y * m_stride + x)];
        }
    }
    return image;
}

HDC Screen::make_dc(gdi::Point origin, const gdi::Region* visible) {
    gdi::DcTarget target;
    target.origin = origin;
    target.visible = visible ? *visible : gdi::Region(gdi::Rect{0, 0, kWidth, kHeight});
    const HDC dc = gdi::create_dc(target);
    EXPECT_NE(dc, 0);
    // TearDown expects to delete each DC listed here, so a test that deletes one itself has to
    // remove it from the list.
    m_extra_dcs.push_back(dc);
    return dc;
}

}  // namespace gdi_test
