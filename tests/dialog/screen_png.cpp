// The dialog tests' screen written as a PNG file.
#include <string>

#include "platform/display/png_file.h"
#include "tests/dialog/dialog_fixture.h"

namespace dialog_test {

std::string DialogTest::save_screen(const std::string& name) const {
    const std::string path = ::testing::TempDir() + name + ".png";
    std::string error;
    const int w = m_screen_width, h = m_screen_height;
    if (!display::write_png_file(path.c_str(), m_screen.data(), w, h, w, error)) {
        ADD_FAILURE() << "cannot write " << path << ": " << error;
        return {};
    }
    return path;
}

}  // namespace dialog_test
