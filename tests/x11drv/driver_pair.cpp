// The pair of drivers, and the comparison of what they drew.
#include "tests/x11drv/driver_pair.h"

#include <cstdlib>
#include <vector>

#include "platform/display/display.h"
#include "platform/gdi/dc_seam.h"
#include "platform/x11drv/x11drv.h"

namespace x11drv_test {

using gdi_test::Image;

void DriverPair::SetUp() {
    XvfbTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before s_server is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(open_x11_display(s_server->display_name(), kWidth, kHeight));
}

void DriverPair::TearDown() {
    close_screens();
    XvfbTest::TearDown();
}

::testing::AssertionResult open_x11_display(const std::string& display_name, int width, int height) {
    // The final 1 replaces a DISPLAY already in the environment; display::open below is given no
    // display name.
    setenv("DISPLAY", display_name.c_str(), 1);
    std::string error;
    if (!gdi::init_fonts(error)) return ::testing::AssertionFailure() << error;
    if (!display::open(display::Kind::X11, width, height, nullptr, error, display::Store::Server)) {
        return ::testing::AssertionFailure() << error;
    }
    return ::testing::AssertionSuccess();
}

void close_screens() {
    // The driver goes before the display it was opened on, the reverse of the order in which they
    // were opened.
    x11drv::close();
    display::close();
}

::testing::AssertionResult use_driver(bool x11, uint32_t* memory, int width, int height) {
    if (!x11) {
        // GDI keeps drawing on `memory` after this returns, so the caller must keep the buffer
        // alive until drop_driver(false). The X11 branch below uses neither the buffer nor the
        // size.
        x11drv::close();
        gdi::set_screen_surface(memory, width, height, width);
        return ::testing::AssertionSuccess();
    }
    std::string error;
    if (!x11drv::open(error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

void drop_driver(bool x11) {
    if (x11) {
        x11drv::close();
    } else {
        gdi::set_screen_surface(nullptr, 0, 0, 0);
    }
}

Image DriverPair::draw_on_screen(const Drawing& draw, bool x11) {
    Image image(kWidth, kHeight, gdi_test::kWhite);
    std::vector<uint32_t> memory(image.pixels);
    EXPECT_TRUE(use_driver(x11, memory.data(), kWidth, kHeight));
    // Counted before the DC is made and compared after it is deleted, so whatever the drawing
    // leaves behind shows as a difference.
    const std::size_t objects = gdi::live_object_count();
    gdi::DcTarget target;
    target.visible = gdi::Region(gdi::Rect{0, 0, kWidth, kHeight});
    const HDC dc = gdi::create_dc(target);
    EXPECT_NE(dc, 0);
    // `memory` starts white only for the software driver; this gives the X11 screen the same white
    // start, on which drawn_pixels relies.
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    draw(dc);
    EXPECT_TRUE(gdi::delete_dc(dc));
    EXPECT_EQ(gdi::live_object_count(), objects) << "the drawing left GDI objects alive";
    // The pixels must be read while the driver still has its screen, and the driver dropped before
    // `memory` goes out of scope.
    EXPECT_TRUE(gdi::read_screen_pixels({0, 0, kWidth, kHeight}, image.pixels.data(), kWidth));
    drop_driver(x11);
    return image;
}

Image DriverPair::draw_soft(const Drawing& draw) { return draw_on_screen(draw, false); }
Image DriverPair::draw_x11(const Drawing& draw) { return draw_on_screen(draw, true); }

::testing::AssertionResult DriverPair::same_pixels(const Drawing& draw, const std::string& name) {
    const Image soft = draw_soft(draw);
    const Image x11 = draw_x11(draw);
    // Two blank screens would compare equal. Checking the software image is enough, since a blank
    // X11 image then fails the comparison.
    if (drawn_pixels(soft) == 0) return ::testing::AssertionFailure() << name << ": nothing was drawn";
    return gdi_test::images_equal(x11, soft, name);
}

::testing::AssertionResult DriverPair::nearly_same_pixels(const Drawing& draw, const std::string& name) {
    const Image soft = draw_soft(draw);
    const Image x11 = draw_x11(draw);
    const int drawn = drawn_pixels(soft), differing = differing_pixels(soft, x11);
    if (drawn == 0) return ::testing::AssertionFailure() << name << ": nothing was drawn";
    // The share is of the whole screen, not of the drawn pixels: of 320 x 240 = 76800 pixels, 767
    // may differ (76700 < 76800), while 768 fail.
    if (differing * 100 < kWidth * kHeight) return ::testing::AssertionSuccess();
    // Written out for a look, with the first difference.
    return gdi_test::images_equal(x11, soft, name) << " (" << differing << " of " << drawn << " drawn pixels differ)";
}

int differing_pixels(const Image& a, const Image& b) {
    int n = 0;
    // Each unequal pair adds one; with images of unequal size, the pixels beyond the shorter one
    // are not counted.
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

// White drawn on the white screen counts as not drawn.
int drawn_pixels(const Image& image) { return static_cast<int>(image.pixels.size()) - image.count(gdi_test::kWhite); }

}  // namespace x11drv_test
