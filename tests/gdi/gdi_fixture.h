// A small screen for pixel tests: a surface GDI draws into, a DC on it, and
// image comparison that writes the actual and the expected image as PPM
// files into the test's temporary folder when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/win16.h"

namespace gdi_test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// An XRGB image.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Sets every pixel for which `inside` holds.
    void paint(uint32_t colour, const std::function<bool(int, int)>& inside);
    void fill_rect(int left, int top, int right, int bottom, uint32_t colour);
    // The smallest rectangle holding all pixels different from `background`.
    RECT bounds_of_not(uint32_t background) const;
    int count(uint32_t colour) const;
};

// Writes a binary PPM; returns false when the file cannot be written.
bool write_ppm(const Image& image, const std::string& path);

// Compares and, on a difference, writes <name>.actual.ppm and
// <name>.expected.ppm and says where they are and the first difference.
::testing::AssertionResult images_equal(const Image& actual, const Image& expected, const std::string& name);

class Screen : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // The surface as an image (the area outside is checked untouched via
    // the padding of the buffer).
    Image capture() const;
    // Puts a surface `width` pixels wide (kWidth unless given) `first`
    // pixels into a fresh buffer, rows `stride` pixels apart (odd values
    // start rows at other alignments), all white.
    void place_surface(int first, int stride, int width = kWidth);
    void fill_white();
    // A DC whose origin and visible region are given (default: whole screen).
    HDC make_dc(gdi::Point origin = {0, 0}, const gdi::Region* visible = nullptr);

    int m_stride = kWidth + 16;  // padding past the right edge catches overruns
    int m_first = 0;             // where the surface starts in m_memory
    int m_width = kWidth;
    std::vector<uint32_t> m_memory;
    HDC m_dc = 0;
    std::vector<HDC> m_extra_dcs;
    std::size_t m_objects_before = 0;
};

}  // namespace gdi_test
