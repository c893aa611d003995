// A fixture that starts the program's shell inside the test process: the
// platform on a headless screen in memory, the program's own resources and
// fonts, a temporary drive C: and Windows directory, then InitApplication,
// which creates and shows the main window. Tests call the program's
// procedures directly and read the pixels back through a DC.
#pragma once

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win16.h"

namespace program_test {

class ProgramTest : public ::testing::Test {
protected:
    // The screen size; a test sets it in its constructor to change it.
    int m_screen_width = 1280;
    int m_screen_height = 1024;

    void SetUp() override;
    void TearDown() override;

    // Gives the main window a client area of exactly width x height.
    void set_client_size(int16_t width, int16_t height);
    // The colour (0x00RRGGBB) of a client-area pixel of the main window.
    uint32_t client_pixel(int16_t x, int16_t y);
    RECT window_rect();

    std::filesystem::path m_dir;

private:
    std::vector<uint32_t> m_screen;
};

}  // namespace program_test
