// A drawing done once by each display driver on a screen of its own: the
// software driver's in memory, the X11 driver's in the pixmap of an x11
// display on a virtual X server (read back from the server). One Xvfb for
// the suite; the test is skipped when Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win16.h"
#include "tests/e2e/xvfb_test_base.h"
#include "tests/gdi/gdi_fixture.h"

namespace x11drv_test {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Draws on a DC of the whole (white) screen; everything it makes it deletes.
using Drawing = std::function<void(HDC)>;

// A row of a table of drawings; its name names the images written when it fails.
struct NamedDrawing {
    const char* name;
    void (*draw)(HDC);
};

class DriverPair : public e2e::XvfbTest<kWidth, kHeight> {
protected:
    void SetUp() override;
    void TearDown() override;

    gdi_test::Image draw_soft(const Drawing& draw);
    gdi_test::Image draw_x11(const Drawing& draw);

    // Both drivers gave the same pixels (the images of both written when not).
    ::testing::AssertionResult same_pixels(const Drawing& draw, const std::string& name);
    // The X11 driver's pixels differ in at most 1 % of the screen.
    ::testing::AssertionResult nearly_same_pixels(const Drawing& draw, const std::string& name);

private:
    gdi_test::Image draw_on_screen(const Drawing& draw, bool x11);
};

// The x11 display on the suite's Xvfb, the screen kept in the server, and
// the fonts: what both drivers need. Closed by close_screens().
::testing::AssertionResult open_x11_display(const std::string& display_name, int width, int height);
void close_screens();
// Makes GDI draw on `memory` (width x height, row by row) through the
// software driver, or on the server's screen through the X11 driver; and
// gives GDI back no screen.
::testing::AssertionResult use_driver(bool x11, uint32_t* memory, int width, int height);
void drop_driver(bool x11);

// Pixels that differ, and those the drawing changed from white.
int differing_pixels(const gdi_test::Image& a, const gdi_test::Image& b);
int drawn_pixels(const gdi_test::Image& image);

}  // namespace x11drv_test
